/*
 * Splits separated texts into fields, parses integers, and changes or compares case byte by byte
 * without the locale. GetIntField chains the others: it strips the spaces from a copy, cuts out
 * one comma field and parses it, so "1, 2 5" has 25 as field 2. Text that does not parse gives the
 * caller's default, not an exception.
 */
#include "support/Mystr.h"

#include <algorithm>
#include <limits>

namespace {

int DigitValue(char C, int Base) {
  // Base stands for "no digit": 'a' is worth 10, which is not below 10, so it fails in decimal and
  // passes in base 16.
  int Value = Base;
  if (C >= '0' && C <= '9')
    Value = C - '0';
  else if (C >= 'a' && C <= 'f')
    Value = C - 'a' + 10;
  else if (C >= 'A' && C <= 'F')
    Value = C - 'A' + 10;
  return Value < Base ? Value : -1;
}

char UpCase(char C) { return (C >= 'a' && C <= 'z') ? char(C - 'a' + 'A') : C; }

} // namespace

std::string GetField(const std::string& Text, char Separator, int32_t FieldNo) {
  if (Text.empty())
    return std::string();
  std::string Field;
  int32_t Count = 0;
  // Runs one step past the last character so that the final field is closed too; "a," has an empty
  // field 2.
  for (size_t Pos = 0; Pos <= Text.size(); ++Pos) {
    if (Pos < Text.size() && Text[Pos] != Separator) {
      Field += Text[Pos];
      continue;
    }
    if (++Count == FieldNo)
      return Field;
    Field.clear();
  }
  return std::string();
}

int32_t GetIntField(const std::string& Text, int32_t FieldNo) {
  std::string Copy = Text;
  RemoveSpaces(Copy);
  return StrToIntDef(GetField(Copy, ',', FieldNo), 0);
}

int32_t StrToIntDef(const std::string& Text, int32_t Default) {
  size_t Pos = 0;
  const bool Negative = Pos < Text.size() && Text[Pos] == '-';
  if (Pos < Text.size() && (Text[Pos] == '-' || Text[Pos] == '+'))
    ++Pos;
  int Base = 10;
  if (Pos < Text.size() && Text[Pos] == '$') {
    Base = 16;
    ++Pos;
  }
  if (Pos == Text.size())
    return Default;
  // The magnitude may reach 2^31 for the most negative value.
  const int64_t Limit = int64_t(std::numeric_limits<int32_t>::max()) + (Negative ? 1 : 0);
  int64_t Magnitude = 0;
  for (; Pos < Text.size(); ++Pos) {
    const int Digit = DigitValue(Text[Pos], Base);
    if (Digit < 0)
      return Default;
    Magnitude = Magnitude * Base + Digit;
    // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
    // "-2147483648" passes; "2147483648" and "$FFFFFFFF" give Default.
    if (Magnitude > Limit)
      return Default;
  }
  return static_cast<int32_t>(Negative ? -Magnitude : Magnitude);
}

void UpCaseStr(std::string& Text) { std::transform(Text.begin(), Text.end(), Text.begin(), UpCase); }

void RemoveSpaces(std::string& Text) { std::erase(Text, ' '); }

bool EqualNoCase(const std::string& A, const std::string& B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end(),
                    [](char X, char Y) { return UpCase(X) == UpCase(Y); });
}
