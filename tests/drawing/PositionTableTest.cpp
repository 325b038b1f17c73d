#include "drawing/PositionTable.h"

#include "drawing/Lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Many objects so that probes run past taken slots; each is found where the
// list first holds it, and an address the list never held is not found.
TEST(PositionTable, FindsTheFirstPositionOfEveryListedObject) {
  std::vector<std::unique_ptr<TLine>> Owned(3000);
  std::vector<TDrawAbstract*> List;
  for (auto& Object : Owned) {
    Object = std::make_unique<TLine>();
    List.push_back(Object.get());
  }
  List.push_back(Owned[5].get()); // listed twice
  List.insert(List.begin() + 7, nullptr);
  const TLine Unlisted;
  const TPositionTable Table(List);
  for (size_t Position = 0; Position < List.size(); ++Position) {
    const auto First = std::find(List.begin(), List.end(), List[Position]) - List.begin();
    ASSERT_EQ(Table.Find(List[Position]), First) << Position;
  }
  EXPECT_EQ(Table.Find(&Unlisted), -1);
  EXPECT_EQ(TPositionTable({}).Find(&Unlisted), -1);
  EXPECT_EQ(TPositionTable({}).Find(nullptr), -1);
}

} // namespace
