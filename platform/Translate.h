#pragma once

#include <string>

// A text of our own in the language the application speaks, as the
// Windows-1251 bytes the code below the windows keeps its texts in. Context
// and Source are what QCoreApplication::translate takes (Source is English,
// ASCII); without an installed translator the result is Source itself.
std::string TrCp1251(const char* Context, const char* Source);
