#pragma once

#include <string>
#include <vector>

class TDrawDispecherPro;
class TDrawAbstract;

// The objects whose words hold Text, ignoring case, in list order: a block
// by its type name, caption or pin names (its labels are found as the
// block), a free text label or scalable text by its text. Text is
// Windows-1251; an empty Text finds nothing.
std::vector<TDrawAbstract*> FindObjects(TDrawDispecherPro& Drawing, const std::string& Text);
