#include "drawing/Selection.h"

#include "tests/common/TestServices.h"
#include "tests/drawing/ShapeTestSupport.h"

#include "drawing/ResizeRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A resizable rectangle at (100, 100) of 50 x 20, selected, its eight handles
// listed after it.
class SelectionTest : public ::testing::Test {
protected:
  SelectionTest() {
    Owner = Bench.Add(NewResizeRect());
    Owner->Select();
  }

  TMessageRecorder Messages;
  TDrawingBench Bench;
  TResizeRectObj* Owner = nullptr;
};

// Commands on the selection act on the rectangle alone: its handles are
// part of its selection, not objects of their own.
TEST_F(SelectionTest, CommandsActOnTheRectangleNotOnItsHandles) {
  ASSERT_EQ(Bench.Dispatcher.Count(), 1 + TResizeRectObj::HandleCount);
  EXPECT_EQ(ActedOnBySelection(Bench.Dispatcher.Objects()), std::vector<TDrawAbstract*>{Owner});
  for (TResizePoint* Handle : Owner->Handles) {
    EXPECT_TRUE(IsHandle(*Handle));
    EXPECT_FALSE(ShowsSelection(*Handle));
  }
  EXPECT_FALSE(IsHandle(*Owner));
  EXPECT_TRUE(ShowsSelection(*Owner));
}

// A rectangle that is not selectable still shows its handles: a press on one
// of them keeps it as on a selected one, a press beside them does not.
TEST_F(SelectionTest, APressOnAHandleKeepsARectangleThatOnlyShowsHandles) {
  Owner->Unselect();
  Owner->Selectable = false;
  Owner->Select();
  ASSERT_FALSE(Owner->Selected);
  ASSERT_TRUE(ShowsSelection(*Owner));
  const TResizePoint* Corner = Owner->Handles[0];
  const TPoint OnHandle{Corner->Left() + 1, Corner->Top() + 1};
  EXPECT_TRUE(PressKeepsSelection(*Owner, OnHandle));
  EXPECT_FALSE(PressKeepsSelection(*Owner, {120, 110}));
  EXPECT_FALSE(PressKeepsSelection(*Owner, {20, 20}));
}

TEST_F(SelectionTest, APressOnTheBodyKeepsASelectedRectangleAndDropAllEndsIt) {
  EXPECT_TRUE(PressKeepsSelection(*Owner, {120, 110}));
  EXPECT_EQ(Bench.Dispatcher.SelectedCount(), 1);
  Bench.Dispatcher.UnselectAll();
  EXPECT_FALSE(ShowsSelection(*Owner));
  EXPECT_EQ(Bench.Dispatcher.Count(), 1);
  EXPECT_EQ(Bench.Dispatcher.SelectedCount(), 0);
}

} // namespace
