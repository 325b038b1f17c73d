/*
 * Checks the names of value types and the life of a parameter list, from adding descriptors to
 * clearing them. The list holds pointers to descriptors, which in turn point to the caller's
 * variables.
 */
#include "support/NParams.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(NParams, ValueTypeNames) {
  const std::vector<std::pair<int, std::string>> Cases = {
      {0, "vtError"},   {1, "vtString"},        {2, "vtByte"},        {3, "vtReal"},
      {4, "vtInteger"}, {5, "vtWord"},          {6, "vtBoolean"},     {7, "vtStringList"},
      {8, "UnKnown Type"}, {9, "UnKnown Type"}, {10, "UnKnown Type"}, {255, "UnKnown Type"},
  };
  // Ordinals from 8 up to the byte's maximum of 255 must give the fallback name, not read past the
  // known names.
  for (const auto& [Ordinal, Name] : Cases)
    EXPECT_EQ(ValueTypeName(uint8_t(Ordinal)), Name) << Ordinal;
}

TEST(NParams, AddParamAppendsDescriptorsThatClearParamsFrees) {
  int32_t Left = 5;
  std::string Text;
  TParamList List;
  AddParam(List, vtInteger, "Left", &Left, "-700;700");
  AddParam(List, vtString, "Text", &Text);
  ASSERT_EQ(List.size(), 2u);
  // The cast gives null unless the entry really is a TParam, and the assertions stop the test
  // before a null is used.
  const auto* First = dynamic_cast<const TParam*>(List[0]);
  const auto* Second = dynamic_cast<const TParam*>(List[1]);
  ASSERT_NE(First, nullptr);
  ASSERT_NE(Second, nullptr);
  EXPECT_EQ(First->ValueType, vtInteger);
  EXPECT_EQ(First->Name, "Left");
  EXPECT_EQ(First->Range, "-700;700");
  // The descriptor keeps the variable's address, not a copy of its value.
  EXPECT_EQ(First->Value, &Left);
  EXPECT_EQ(Second->ValueType, vtString);
  EXPECT_EQ(Second->Range, "");
  EXPECT_EQ(Second->Value, &Text);

  ClearParams(List);
  EXPECT_TRUE(List.empty());
  // Clearing an already empty list must be harmless.
  ClearParams(List);
  EXPECT_TRUE(List.empty());
}

} // namespace
