#pragma once

#include <string>

class TDrawAbstract;

// A line that the main window's hover hint shows below Object's own hint
// (GetHint): how to use the object where its look does not tell. "" for none.
std::string HintNote(const TDrawAbstract& Object);
