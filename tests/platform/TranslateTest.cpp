// Translated patterns and their arguments.
#include "platform/Translate.h"

#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

// A translation may put the arguments in another order; an argument that
// holds a placeholder itself is not read again, and one not given stays.
TEST(TranslateTest, ArgumentsTakeTheirPlacesInOnePass) {
  const struct {
    const char* Pattern;
    std::initializer_list<std::string> Args;
    const char* Expected;
  } Cases[] = {
      {"%1 does not match %2", {"vtReal", "vtInteger"}, "vtReal does not match vtInteger"},
      {"%2 / %1", {"a", "b"}, "b / a"},
      {"%1 and %2", {"%2", "x"}, "%2 and x"},
      {"%1 of %3", {"1"}, "1 of %3"},
      {"100 %", {"a"}, "100 %"},
      {"%", {}, "%"},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(ArgsCp1251(Case.Pattern, Case.Args), Case.Expected) << Case.Pattern;
}

TEST(TranslateTest, WithoutATranslatorTheSourceIsTheText) {
  EXPECT_EQ(TrCp1251("Refusal", "Not connected"), "Not connected");
  EXPECT_EQ(ArgsCp1251(Cp1251("Не е свързано: %1"), {Cp1251("пин")}), Cp1251("Не е свързано: пин"));
}

} // namespace
