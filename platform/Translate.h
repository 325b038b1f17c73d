#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// A text of our own in the language the application speaks, as the
// Windows-1251 bytes the code below the windows keeps its texts in. Context
// and Source are what QCoreApplication::translate takes (Source is English,
// ASCII); without an installed translator the result is Source itself.
std::string TrCp1251(const char* Context, const char* Source);

// Pattern with %1 to %9 replaced by Args in one pass (an argument holding
// "%2" stays as it is); all Windows-1251. A translation may put the
// arguments in another order than the English.
std::string ArgsCp1251(const std::string& Pattern, std::initializer_list<std::string> Args);
std::string ArgsCp1251(const std::string& Pattern, const std::vector<std::string>& Args);
