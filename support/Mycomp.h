#pragma once

#include <string>

class QListWidget;

// The Windows-1251 text of the list's current item; "" when there is no list,
// no current item, or the current item is not selected.
std::string GetSelectedItem(const QListWidget* ListBox);
