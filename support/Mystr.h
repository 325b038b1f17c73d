#pragma once

#include <cstdint>
#include <string>

// Field and case helpers on Windows-1251 texts. Positions and field numbers
// count from 1.

// Field FieldNo of Text split at Separator; the end of the text also ends a
// field. Missing fields (FieldNo < 1 or beyond the last) give "".
std::string GetField(const std::string& Text, char Separator, int32_t FieldNo);
// Comma-separated field FieldNo of Text with every space removed, as an
// integer; 0 when the field is missing or no integer.
int32_t GetIntField(const std::string& Text, int32_t FieldNo);
// An optional sign and decimal digits, or a sign and '$' with hexadecimal
// digits, within the signed 32-bit range; anything else gives Default.
int32_t StrToIntDef(const std::string& Text, int32_t Default);
// Only the Latin letters a..z change; Cyrillic letters stay as they are.
void UpCaseStr(std::string& Text);
// Removes the space character (32) only; tabs and other blanks stay.
void RemoveSpaces(std::string& Text);
// Equal after a..z are turned into A..Z; every other byte must match.
bool EqualNoCase(const std::string& A, const std::string& B);
