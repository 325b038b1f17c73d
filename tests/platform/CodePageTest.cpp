/*
 * Checks the conversion between QString and Windows-1251 bytes in both directions.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePageTest, CyrillicRoundTripsThroughWindows1251) {
  const std::string Bytes = Cp1251("Ляво Ёё №");
  EXPECT_EQ(Bytes, std::string("\xCB\xFF\xE2\xEE \xA8\xB8 \xB9"));
  EXPECT_EQ(FromCp1251(Bytes), QString::fromUtf8("Ляво Ёё №"));
}

TEST(CodePageTest, EveryByteDecodesAndEncodesBack) {
  for (int Byte = 0; Byte < 256; ++Byte) {
    if (Byte == 0x98) // unassigned in the code page
      continue;
    const std::string One(1, static_cast<char>(Byte));
    EXPECT_EQ(ToCp1251(FromCp1251(One)), One) << Byte;
  }
}

TEST(CodePageTest, CharactersWithoutAFormBecomeQuestionMarks) {
  // The emoji takes two UTF-16 units in a QString but must give one question mark, so four
  // characters become four bytes.
  EXPECT_EQ(ToCp1251(QString::fromUtf8("a日😀b")), "a??b");
}

} // namespace
