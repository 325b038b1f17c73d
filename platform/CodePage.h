#pragma once

#include <QString>
#include <string>

// Inside the system every text is a std::string of Windows-1251 bytes, as the
// files store it. These are the only conversions to and from the screen's
// Unicode. Characters without a Windows-1251 form become '?'.
QString FromCp1251(const std::string& Text);
std::string ToCp1251(const QString& Text);

// A literal written readable (UTF-8) in the source, as Windows-1251 bytes.
std::string Cp1251(const char* Utf8Literal);
