/*
 * Converts text between Windows-1251 bytes and UTF-16 units. Decode and Encode divide the code
 * page alike: ASCII as it stands, the main Cyrillic letters by a fixed offset, the rest through
 * UpperHalf. FromCp1251 and ToCp1251 run them over whole strings, and Cp1251 goes through
 * ToCp1251.
 */
#include "platform/CodePage.h"

namespace {

// Qt's ICU encoder writes 0x1A for characters that have no Windows-1251 form,
// where the files want '?', so the one code page is tabled here (0x80-0xBF).
constexpr char16_t UpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

char16_t Decode(unsigned char Byte) {
  if (Byte < 0x80)
    return Byte;
  // Bytes 0xC0 to 0xFF run parallel to U+0410 to U+044F: 0xE0 gives 0x0410 + 0x20 = U+0430.
  if (Byte >= 0xC0)
    return static_cast<char16_t>(0x0410 + (Byte - 0xC0));
  return UpperHalf[Byte - 0x80];
}

char Encode(char16_t Code) {
  if (Code < 0x80)
    return static_cast<char>(Code);
  if (Code >= 0x0410 && Code <= 0x044F)
    return static_cast<char>(0xC0 + (Code - 0x0410));
  // The table holds 0xFFFD at index 24, for byte 0x98. It is kept from matching, so U+FFFD in a
  // text becomes '?' and not 0x98.
  for (int i = 0; i < 64; ++i)
    if (UpperHalf[i] == Code && Code != 0xFFFD)
      return static_cast<char>(0x80 + i);
  return '?';
}

} // namespace

QString FromCp1251(const std::string& Text) {
  QString Result;
  Result.reserve(static_cast<qsizetype>(Text.size()));
  for (const char Byte : Text)
    Result.append(QChar(Decode(static_cast<unsigned char>(Byte))));
  return Result;
}

std::string ToCp1251(const QString& Text) {
  std::string Result;
  Result.reserve(static_cast<size_t>(Text.size()));
  for (qsizetype i = 0; i < Text.size(); ++i) {
    const QChar C = Text.at(i);
    if (C.isHighSurrogate() && i + 1 < Text.size() && Text.at(i + 1).isLowSurrogate())
      ++i; // one character outside the basic plane: one '?'
    Result.push_back(C.isSurrogate() ? '?' : Encode(C.unicode()));
  }
  return Result;
}

std::string Cp1251(const char* Utf8Literal) { return ToCp1251(QString::fromUtf8(Utf8Literal)); }
