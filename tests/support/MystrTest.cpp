/*
 * Checks the text helpers with tables of inputs and expected results, then the reading of a list
 * widget's selection. The texts are byte strings in Windows-1251, so Cyrillic samples pass through
 * Cp1251 before they are compared. Failed lookups and conversions are expected to give an empty
 * string or zero, not an exception.
 */
#include "support/Mystr.h"

#include "platform/CodePage.h"
#include "support/Mycomp.h"

#include <QListWidget>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

struct TFieldCase {
  std::string Text;
  char Separator;
  int32_t FieldNo;
  std::string Expected;
};

// Fields count from 1. A number below 1 or past the last field gives an empty string, so the
// result alone cannot tell a missing field from an empty one, as with fields 3 and 4 of "3,4,".
TEST(Mystr, GetFieldSplitsAtSeparatorAndEnd) {
  const std::vector<TFieldCase> Cases = {
      {"3,4", ',', 1, "3"},      {"3,4", ',', 2, "4"},      {"3,4", ',', 3, ""},
      {"3,4,", ',', 3, ""},      {"3,4,", ',', 4, ""},      {",4", ',', 1, ""},
      {",4", ',', 2, "4"},       {"a,,b", ',', 2, ""},      {"a,,b", ',', 3, "b"},
      {"abc", ',', 1, "abc"},    {"abc", ',', 2, ""},       {"3,4", ',', 0, ""},
      {"3,4", ',', -1, ""},      {"", ',', 1, ""},          {"", ',', 0, ""},
      {"a;b", ';', 2, "b"},      {"a;b", ',', 1, "a;b"},
  };
  for (const TFieldCase& Case : Cases)
    EXPECT_EQ(GetField(Case.Text, Case.Separator, Case.FieldNo), Case.Expected)
        << '"' << Case.Text << "\" field " << Case.FieldNo;
}

// A counter of one byte would wrap 256 to 0, so the test asks for a field beyond that range.
TEST(Mystr, GetFieldCountsBeyondTwoHundredFiftyFiveFields) {
  std::string Text;
  for (int I = 1; I <= 300; ++I)
    Text += std::to_string(I) + ",";
  EXPECT_EQ(GetField(Text, ',', 256), "256");
  EXPECT_EQ(GetField(Text, ',', 1), "1");
}

struct TIntFieldCase {
  std::string Text;
  int32_t FieldNo;
  int32_t Expected;
};

// Spaces are dropped even between digits, so "1 2" reads as 12, but a tab makes the field invalid.
// A dollar sign starts a hexadecimal number: "$1F" is 16 + 15 = 31. Values outside int32_t give 0
// instead of wrapping, and "$80000000" is one above the maximum.
TEST(Mystr, GetIntFieldReadsIntegersOrZero) {
  const std::vector<TIntFieldCase> Cases = {
      {"12 , 7", 1, 12},
      {"12 , 7", 2, 7},
      {"3,x", 2, 0},
      {"3", 2, 0},
      {"-5,2", 1, -5},
      {"+5", 1, 5},
      {"1 2", 1, 12},
      {"$1F", 1, 31},
      {"$1f,-$10", 2, -16},
      {"2147483647", 1, std::numeric_limits<int32_t>::max()},
      {"-2147483648", 1, std::numeric_limits<int32_t>::min()},
      {"2147483648", 1, 0},
      {"-2147483649", 1, 0},
      {"$80000000", 1, 0},
      {"99999999999999999999", 1, 0},
      {"", 1, 0},
      {"-", 1, 0},
      {"$", 1, 0},
      {"1F", 1, 0},
      {"1.5", 1, 0},
      {"\t5", 1, 0},
      {"3,4", 0, 0},
  };
  for (const TIntFieldCase& Case : Cases)
    EXPECT_EQ(GetIntField(Case.Text, Case.FieldNo), Case.Expected)
        << '"' << Case.Text << "\" field " << Case.FieldNo;
}

TEST(Mystr, UpCaseStrChangesLatinLettersOnly) {
  std::string Text = Cp1251("abz AZ 09 блок Ё_");
  UpCaseStr(Text);
  EXPECT_EQ(Text, Cp1251("ABZ AZ 09 блок Ё_"));
}

TEST(Mystr, RemoveSpacesKeepsOtherBlanks) {
  const std::vector<std::pair<std::string, std::string>> Cases = {
      {"   ", ""}, {" a b\tc ", "ab\tc"}, {"", ""}, {std::string(300, ' ') + "x", "x"}};
  for (const auto& [Text, Expected] : Cases) {
    std::string Changed = Text;
    RemoveSpaces(Changed);
    EXPECT_EQ(Changed, Expected);
  }
}

// The codes of "[" and "{" differ only in bit 0x20, just as those of "A" and "a" do. Folding case
// by masking that bit without checking for a letter would wrongly match them.
TEST(Mystr, EqualNoCaseIgnoresLatinCaseOnly) {
  struct TCase {
    std::string A;
    std::string B;
    bool Expected;
  };
  const std::vector<TCase> Cases = {
      {"TBlockPro", "tblockpro", true},
      {"", "", true},
      {Cp1251("Блок"), Cp1251("блок"), false},
      {Cp1251("блок"), Cp1251("блок"), true},
      {"TLine", "TLine ", false},
      {"abc", "abd", false},
      {"a", "", false},
      {"[", "{", false},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(EqualNoCase(Case.A, Case.B), Case.Expected) << Case.A << " / " << Case.B;
}

TEST(Mycomp, GetSelectedItemGivesWindows1251TextOfSelection) {
  QListWidget List;
  EXPECT_EQ(GetSelectedItem(&List), "");
  // Adding items selects none of them, so the result stays empty until a row is made current.
  List.addItems({QStringLiteral("TAnd"), FromCp1251(Cp1251("Блок"))});
  EXPECT_EQ(GetSelectedItem(&List), "");
  List.setCurrentRow(1);
  EXPECT_EQ(GetSelectedItem(&List), Cp1251("Блок"));
  // Clearing the selection leaves row 1 current in Qt, so this shows that the selection decides
  // the result, not the current row.
  List.clearSelection();
  EXPECT_EQ(GetSelectedItem(&List), "");
  EXPECT_EQ(GetSelectedItem(nullptr), "");
}

} // namespace
