#include "drawing/ResizeRect.h"

#include "tests/common/TestServices.h"
#include "tests/drawing/ShapeTestSupport.h"

#include "platform/CodePage.h"
#include "support/NParams.h"

#include <gtest/gtest.h>

namespace {

class ResizeRectTest : public ::testing::Test {
protected:
  ResizeRectTest() { Owner = Bench.Add(NewResizeRect()); }

  // Selects the owner with a click on its body.
  void ClickOwner() {
    Bench.Press(120, 110);
    Bench.Release(120, 110);
  }

  // Ask again after each step that may free the handles; a pointer kept from before a body drag or
  // an Unselect is stale.
  TResizePoint* Handle(int Index) const { return Owner->Handles[static_cast<size_t>(Index)]; }
  TColor Pixel(int32_t X, int32_t Y) { return Bench.Screen.Canvas().Pixels(X, Y); }

  TDrawingBench Bench;
  // Points at an object listed in the scene, so it must not be used once a test has deleted that
  // object or cleared the scene.
  TResizeRectObj* Owner = nullptr;
};

TEST_F(ResizeRectTest, HandlesStandAroundTheOwner) {
  ClickOwner();
  ASSERT_TRUE(Owner->Selected);
  ASSERT_EQ(Bench.Dispatcher.Count(), 9);
  // The order is top row, bottom row, then left and right middle. Left handles start at 100 - 7 =
  // 93, right ones at 150 + 1 = 151, and middle ones at 100 + 25 - 3 = 122.
  const TPoint Expected[] = {{93, 93},   {122, 93},  {151, 93},  {93, 121},
                             {122, 121}, {151, 121}, {93, 107},  {151, 107}};
  for (int I = 0; I < TResizeRectObj::HandleCount; ++I) {
    ASSERT_NE(Handle(I), nullptr);
    EXPECT_EQ((TPoint{Handle(I)->Left(), Handle(I)->Top()}), Expected[I]) << I;
    EXPECT_EQ(Handle(I)->Width(), 7);
    EXPECT_EQ(Handle(I)->Owner, Owner);
    EXPECT_EQ(Handle(I)->Index, I);
    EXPECT_FALSE(Handle(I)->Hidden);
  }
  // Painted as filled squares without their right and bottom edge.
  EXPECT_EQ(Pixel(93, 93), clBlack);
  EXPECT_EQ(Pixel(99, 99), clBlack);
  // Handle 5 starts at (151, 121), so its last painted pixel is (151 + 6, 121 + 6).
  EXPECT_EQ(Pixel(157, 127), clBlack);
  EXPECT_EQ(Pixel(158, 128), clWhite);
}

TEST_F(ResizeRectTest, CheckSizeNeedsMoreThanFourUnitsCountedWithBothEdges) {
  const struct {
    TRect R;
    // A side counts as right - left + 1: 0 to 3 gives 4 and is refused, 0 to 4 gives 5 and passes.
    // Reversed edges give a negative count and are refused as well.
    bool Expected;
  } Cases[] = {{{0, 0, 3, 10}, false}, {{0, 0, 4, 10}, true},  {{0, 0, 10, 3}, false},
               {{0, 0, 10, 4}, true},  {{10, 0, 0, 10}, false}, {{0, 0, 4, 4}, true}};
  for (const auto& Case : Cases)
    EXPECT_EQ(Owner->CheckSize(Case.R), Case.Expected)
        << Case.R.Left << "," << Case.R.Top << "," << Case.R.Right << "," << Case.R.Bottom;
}

TEST_F(ResizeRectTest, DragRectMovesOnlyTheHandlesSides) {
  // O = (100, 100, 150, 120); a handle at (10, 20) covers H = (10, 20, 17, 27).
  const TRect Expected[] = {{17, 27, 150, 120}, {100, 27, 150, 120}, {100, 27, 10, 120},
                            {17, 100, 150, 20}, {100, 100, 150, 20}, {100, 100, 10, 20},
                            {17, 100, 150, 120}, {100, 100, 10, 120}};
  TResizePoint Probe;
  for (uint8_t I = 0; I < TResizeRectObj::HandleCount; ++I) {
    Probe.Place(Owner, I);
    EXPECT_EQ(Probe.DragRect({10, 20}), Expected[I]) << int(I);
  }
}

TEST_F(ResizeRectTest, HandleDragRefusesAWidthOfFourAndTakesFive) {
  ClickOwner();
  TResizePoint* Right = Handle(2); // at (151, 93)
  Bench.Press(153, 96);
  ASSERT_EQ(Bench.Dispatcher.DragObject, Right);
  EXPECT_TRUE(Owner->Selected);
  EXPECT_EQ(Right->GrabOffset, (TPoint{2, 3}));

  // The y of 96 keeps the handle's top at 93. Its bottom then stays at the owner's top of 100, so
  // this corner handle changes the width alone.
  Right->MouseMove({105, 96}); // right edge 103: width 4 with both edges
  EXPECT_EQ(Owner->Width(), 50);
  EXPECT_FALSE(Owner->SizeSet);
  Right->MouseMove({106, 96}); // right edge 104: width 5
  // Width is the plain difference 104 - 100, one less than the five units that CheckSize counts.
  EXPECT_EQ(Owner->Width(), 4);
  EXPECT_EQ(Owner->Height(), 20);
  EXPECT_EQ(Owner->Left(), 100);
  EXPECT_TRUE(Owner->SizeSet);
  EXPECT_EQ(Right->Left(), 105); // handles follow the new bounds
  Bench.Release(106, 96);
  EXPECT_EQ(Owner->Width(), 4);
  EXPECT_TRUE(Owner->Selected);
  EXPECT_EQ(Bench.Dispatcher.Count(), 9);
}

TEST_F(ResizeRectTest, HandleFiveReleasedInPlaceKeepsTheSize) {
  ClickOwner();
  Bench.Press(153, 123);
  ASSERT_EQ(Bench.Dispatcher.DragObject, Handle(5));
  // Without a move between press and release the bounds stay as they are; the second round differs
  // only in that move.
  Bench.Release(153, 123);
  EXPECT_EQ(Owner->GetRect(), (TRect{100, 100, 150, 120}));

  // Back at the press point the handle's own square is where it was, and
  // the owner's edges move to the handle's top-left corner, one unit out.
  Bench.Press(153, 123);
  Bench.Move(153, 123);
  Bench.Release(153, 123);
  EXPECT_EQ(Owner->GetRect(), (TRect{100, 100, 151, 121}));
}

TEST_F(ResizeRectTest, CornerHandleTakesTheRectangleAsItComes) {
  ClickOwner();
  Bench.Press(96, 96); // handle 0 at (93, 93), grabbed at (3, 3)
  ASSERT_EQ(Bench.Dispatcher.DragObject, Handle(0));
  Bench.Move(141, 111); // handle at (138, 108): edges at its bottom-right (145, 115)
  Bench.Release(141, 111);
  // Six units are left on each side, 145 to 150 and 115 to 120, which is enough to be accepted.
  EXPECT_EQ(Owner->GetRect(), (TRect{145, 115, 150, 120}));
  Bench.Press(141, 111);
  // The handle would stand at 147 and put the left edge at 147 + 7 = 154, beyond 150. The whole
  // rectangle is refused, and the last accepted one stays.
  Bench.Move(150, 111); // the left edge would pass the right one: refused
  Bench.Release(150, 111);
  EXPECT_EQ(Owner->GetRect(), (TRect{145, 115, 150, 120}));
}

TEST_F(ResizeRectTest, BodyDragMovesAnOutlineAndBringsTheHandlesBack) {
  ClickOwner();
  Bench.Press(120, 111);
  EXPECT_EQ(Bench.Dispatcher.Count(), 1); // handles freed for the drag
  EXPECT_EQ(Pixel(100, 100), clBlack);   // outline at the old place
  Bench.Move(150, 141);
  EXPECT_EQ(Owner->Left(), 130);
  EXPECT_EQ(Owner->Top(), 130);
  EXPECT_EQ(Pixel(100, 100), clWhite); // old outline repainted at once
  EXPECT_EQ(Pixel(130, 130), clBlack);
  // The outline stops one unit short of the right and bottom edges, which are now 180 and 150.
  EXPECT_EQ(Pixel(179, 149), clBlack);
  Bench.Release(150, 141);
  EXPECT_EQ(Bench.Dispatcher.Count(), 9);
  // The new handles stand at the new place: 130 - 7 = 123.
  EXPECT_EQ(Handle(0)->Left(), 123);
  EXPECT_TRUE(Owner->Selected);
  EXPECT_TRUE(Bench.Memo.Lines.empty());
}

TEST_F(ResizeRectTest, GroupDragPressesEachOwnerOnceAndRestoresTheHandles) {
  TResizeRectObj* Second = Bench.Add(NewResizeRect());
  Second->SetLeft(200);
  ClickOwner();
  Bench.Press(220, 110, ssShift);
  ASSERT_EQ(Bench.Dispatcher.Count(), 18);
  Bench.Press(120, 111); // each press frees eight handles: the scan restarts
  EXPECT_TRUE(Bench.Dispatcher.GroupDragging);
  EXPECT_EQ(Bench.Dispatcher.Count(), 2);
  Bench.Move(129, 120);
  Bench.Release(129, 120);
  EXPECT_EQ((TPoint{Owner->Left(), Owner->Top()}), (TPoint{109, 109}));
  EXPECT_EQ((TPoint{Second->Left(), Second->Top()}), (TPoint{209, 109}));
  EXPECT_EQ(Bench.Dispatcher.Count(), 18);
  EXPECT_TRUE(Owner->Selected);
  EXPECT_TRUE(Second->Selected);
}

TEST_F(ResizeRectTest, PressElsewhereFreesTheHandles) {
  ClickOwner();
  Bench.Press(250, 250);
  Bench.Release(250, 250);
  EXPECT_FALSE(Owner->Selected);
  EXPECT_FALSE(Owner->HasHandles());
  EXPECT_EQ(Bench.Dispatcher.Count(), 1);
}

TEST_F(ResizeRectTest, UnselectableOwnerShowsHandlesUntilThePressElsewhere) {
  Owner->Selectable = false;
  Owner->Select();
  // Select shows handles even here, so whatever clears them at the next press has to go by the
  // handles and not by Selected.
  EXPECT_FALSE(Owner->Selected);
  EXPECT_EQ(Bench.Dispatcher.Count(), 9);
  EXPECT_EQ(Pixel(100, 100), clBlack); // outline
  Bench.Press(250, 250);
  Bench.Release(250, 250);
  EXPECT_FALSE(Owner->HasHandles());
  EXPECT_EQ(Bench.Dispatcher.Count(), 1);
}

TEST_F(ResizeRectTest, CreateHandlesTwiceAddsEightOnce) {
  Owner->CreateHandles();
  Owner->CreateHandles();
  EXPECT_EQ(Bench.Dispatcher.Count(), 9);
  // CreateHandles alone leaves the handles hidden; selecting the owner shows them.
  EXPECT_TRUE(Handle(7)->Hidden);
  ClickOwner(); // Select at the press and again at the release
  EXPECT_EQ(Bench.Dispatcher.Count(), 9);
}

TEST_F(ResizeRectTest, NewHandlesTakeTheHandleSizeOfTheirTime) {
  Owner->Select();
  HandleSize = 10;
  // Handles that already exist keep their size of 7. HandleSize is read when handles are made, so
  // it takes an Unselect and a new Select to get 10, with the left one at 100 - 10 = 90.
  Owner->Select();
  EXPECT_EQ(Handle(0)->Width(), 7);
  Owner->Unselect();
  Owner->Select();
  EXPECT_EQ(Handle(0)->Width(), 10);
  EXPECT_EQ(Handle(0)->Left(), 90);
}

TEST_F(ResizeRectTest, DeletingASelectedOwnerTakesItsHandlesAlong) {
  TMessageRecorder Messages;
  ClickOwner();
  {
    TDrawDispecherPro::TEventScope Scope(Bench.Dispatcher);
    Owner->Delete();
  }
  EXPECT_EQ(Bench.Dispatcher.Count(), 0);
  EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(ResizeRectTest, ClearingASelectedOwnerFreesEverythingOnce) {
  TMessageRecorder Messages;
  ClickOwner();
  Bench.Dispatcher.Clear();
  Bench.Dispatcher.FlushPendingFree();
  {
    TDrawingBench Other;
    Owner = Other.Add(NewResizeRect());
    Other.Press(120, 110);
    Other.Release(120, 110);
    ASSERT_EQ(Other.Dispatcher.Count(), 9);
  } // destroyed while selected
  EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(ResizeRectTest, CursorsFollowTheHandleTable) {
  ClickOwner();
  const TCursor Expected[] = {crSizeNWSE, crSizeNS,   crSizeNESW, crSizeNESW,
                              crSizeNS,   crSizeNWSE, crSizeWE,   crSizeWE};
  for (int I = 0; I < TResizeRectObj::HandleCount; ++I) {
    // Three units in is the middle of a handle 7 units wide.
    Bench.Move(Handle(I)->Left() + 3, Handle(I)->Top() + 3);
    EXPECT_EQ(Bench.Screen.Cursor(), Expected[I]) << I;
  }
  Bench.Move(120, 111);
  EXPECT_EQ(Bench.Screen.Cursor(), crHandPoint);
  Owner->Unselect();
  // The hand cursor is reset first, so that the next move shows whether an unselected body sets a
  // cursor at all.
  Bench.Screen.SetCursor(crDefault);
  Bench.Move(121, 111);
  EXPECT_EQ(Bench.Screen.Cursor(), crDefault);
}

TEST_F(ResizeRectTest, ParametersAddTheTransparentColour) {
  TParamList List;
  Owner->GetParams(List);
  ASSERT_EQ(List.size(), 3U);
  // The first two entries are the inherited ones for the origin.
  const auto* Colour = dynamic_cast<TParam*>(List[2]);
  ASSERT_NE(Colour, nullptr);
  EXPECT_EQ(Colour->Name, Cp1251("Прозрачен цвят"));
  EXPECT_EQ(Colour->ValueType, vtColor);
  EXPECT_EQ(Colour->Value, &Owner->TransparentColor);

  TResizePoint Handle;
  Handle.GetParams(List);
  // A handle adds no parameters, so the count stays at the owner's three.
  EXPECT_EQ(List.size(), 3U);
  ClearParams(List);
}

TEST_F(ResizeRectTest, SetSizeTakesTheExtentOnly) {
  Owner->SetSize({0, 0, 30, 12});
  // Only the differences 30 and 12 are taken; the owner stays at (100, 100) although the given
  // rectangle starts at (0, 0).
  EXPECT_EQ(Owner->GetRect(), (TRect{100, 100, 130, 112}));
  EXPECT_TRUE(Owner->SizeSet);
}

} // namespace
