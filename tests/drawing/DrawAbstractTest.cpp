/*
 * Checks the base drawing object and its rectangle variant: selection, grab offset, bounds,
 * parameters, saved record, list membership, deletion and outline. Simple properties are tested on
 * loose objects; whatever depends on a list, the dispatcher or the screen uses a bench. Index,
 * lookup and deletion go through the object's Dispatcher, so the tests also cover objects that
 * have none or are not in its list.
 */
#include "drawing/DrawAbstract.h"

#include "tests/drawing/DrawingTestSupport.h"
#include "tests/common/TestServices.h"

#include "platform/CodePage.h"
#include "platform/Streams.h"
#include "support/NParams.h"
#include "support/NStream.h"

#include <gtest/gtest.h>

namespace {

TEST(DrawAbstractTest, SelectNeedsSelectableUnselectAlwaysClears) {
  TDrawAbstract Object;
  Object.Select();
  EXPECT_FALSE(Object.Selected);
  Object.Selectable = true;
  Object.Select();
  EXPECT_TRUE(Object.Selected);
  // Turning Selectable off does not clear the selection, so Unselect() has to work on an object
  // that could no longer be selected.
  Object.Selectable = false;
  Object.Unselect();
  EXPECT_FALSE(Object.Selected);
}

TEST(DrawAbstractTest, MouseDownRecordsTheSnappedGrabOffset) {
  TDrawAbstract Object;
  Object.MouseDown({-4, 7});
  // Snapping to multiples of 3 goes toward zero, so -4 gives -3 and not -6.
  EXPECT_EQ(Object.GrabOffset, (TPoint{-3, 6}));
  Object.SetPosition(10, 20);
  Object.MouseDown({17, 25});
  // 17 and 25 snap to 15 and 24; less the origin (10, 20) that leaves (5, 4).
  EXPECT_EQ(Object.GrabOffset, (TPoint{5, 4}));
}

TEST(DrawAbstractTest, RectObjBoundsAreInclusiveAndHitTestTakesEdges) {
  TRectObj Object;
  Object.SetBounds({10, 10, 19, 19});
  // Both bounds belong to the object, so the width is 19 - 10 + 1 = 10 and GetRect ends at 20.
  EXPECT_EQ(Object.Width(), 10);
  EXPECT_EQ(Object.GetRect(), (TRect{10, 10, 20, 20}));
  EXPECT_FALSE(Object.IsPointIn({20, 20})); // not clickable
  Object.Clickable = true;
  // The hit test works on GetRect and includes its far edge, so 20 is a hit although the bounds
  // end at 19.
  EXPECT_TRUE(Object.IsPointIn({20, 20}));
  EXPECT_TRUE(Object.IsPointIn({10, 10}));
  EXPECT_FALSE(Object.IsPointIn({21, 20}));
  EXPECT_FALSE(Object.IsPointIn({9, 15}));
}

TEST(DrawAbstractTest, ShiftOriginMovesAgainstTheDelta) {
  TDrawAbstract Object;
  Object.SetPosition(100, 100);
  Object.ShiftOrigin({10, -3});
  // The delta is subtracted: 100 - 10 = 90 and 100 - (-3) = 103.
  EXPECT_EQ(Object.Left(), 90);
  EXPECT_EQ(Object.Top(), 103);
}

TEST(DrawAbstractTest, GetParamsReplacesTheListWithTheLiveOrigin) {
  TDrawAbstract Other;
  TDrawAbstract Object;
  TParamList List;
  Other.GetParams(List);
  Other.GetParams(List);
  ASSERT_EQ(List.size(), 2U);
  Object.GetParams(List);
  // The size stays 2 after three calls, so each call replaces the earlier entries instead of
  // adding to them.
  ASSERT_EQ(List.size(), 2U);
  const auto* Left = dynamic_cast<TParam*>(List[0]);
  const auto* Top = dynamic_cast<TParam*>(List[1]);
  ASSERT_NE(Left, nullptr);
  ASSERT_NE(Top, nullptr);
  EXPECT_EQ(Left->Name, Cp1251("Ляво"));
  EXPECT_EQ(Top->Name, Cp1251("Горе"));
  EXPECT_EQ(Left->Range, "-700;700");
  EXPECT_EQ(Left->ValueType, vtInteger);
  Object.SetLeft(42);
  // Value points into the object, so a later SetLeft shows through it. The object must therefore
  // outlive any use of the list.
  EXPECT_EQ(*static_cast<int32_t*>(Left->Value), 42);
  Object.SetTop(-7);
  EXPECT_EQ(*static_cast<int32_t*>(Top->Value), -7);
  ClearParams(List);
}

TEST(DrawAbstractTest, BaseRecordIsIndexOriginAndClickable) {
  TDrawingBench Bench;
  Bench.Add(new TDrawAbstract);
  auto* Object = Bench.Add(new TDrawAbstract);
  Object->SetPosition(30, -2);
  Object->Clickable = true;
  TMemoryStream Stream;
  TStreamAttach Writer(&Stream);
  Object->SaveToStream(Writer);
  // Three 32-bit numbers, lowest byte first, then one byte for Clickable. The first is the
  // object's place in the list, 1 for the second object; -2 is stored as FE FF FF FF.
  const std::vector<uint8_t> Expected = {1, 0, 0, 0, 30, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1};
  EXPECT_EQ(Stream.Data(), Expected);

  Stream.SetPosition(0);
  TDrawAbstract Copy;
  Copy.LoadFromStream(Writer);
  EXPECT_EQ(Copy.SavedIndex, 1);
  EXPECT_EQ(Copy.Left(), 30);
  EXPECT_EQ(Copy.Top(), -2);
  EXPECT_TRUE(Copy.Clickable);
}

TEST(DrawAbstractTest, IndexInListAndFindBySavedIndex) {
  TDrawingBench Bench;
  auto* First = Bench.Add(new TDrawAbstract);
  auto* Second = Bench.Add(new TDrawAbstract);
  First->SavedIndex = 7;
  Second->SavedIndex = 7;
  EXPECT_EQ(Second->IndexInList(), 1);
  // Saved indices may repeat, and the first match in list order wins.
  EXPECT_EQ(Second->FindBySavedIndex(7), First);
  EXPECT_EQ(First->FindBySavedIndex(3), nullptr);
  TDrawAbstract Loose;
  // An object without a dispatcher has no list to search, so both calls answer with "not found"
  // values.
  EXPECT_EQ(Loose.IndexInList(), -1);
  EXPECT_EQ(Loose.FindBySavedIndex(0), nullptr);
}

TEST(DrawAbstractTest, DeleteTakesTheObjectOutAndEndsItsDrag) {
  TDrawingBench Bench;
  auto* Object = Bench.Add(new TDrawAbstract);
  Bench.Add(new TDrawAbstract);
  Bench.Dispatcher.DragObject = Object;
  Bench.Dispatcher.Dragging = true;
  {
    TDrawDispecherPro::TEventScope Scope(Bench.Dispatcher);
    Object->Delete();
    // Still readable until the event ends.
    EXPECT_EQ(Object->IndexInList(), -1);
  }
  EXPECT_EQ(Bench.Dispatcher.Count(), 1);
  EXPECT_EQ(Bench.Dispatcher.DragObject, nullptr);
  EXPECT_FALSE(Bench.Dispatcher.Dragging);
}

TEST(DrawAbstractTest, DeleteOfAnObjectOutsideTheListFreesNothing) {
  TMessageRecorder Messages;
  TDrawingBench Bench;
  Bench.Add(new TDrawAbstract);
  TDrawAbstract Stray;
  Stray.Dispatcher = &Bench.Dispatcher;
  // Stray lives on the stack, so freeing it would be an error. Both failed lookups are reported
  // and the object is left alone.
  Stray.Delete();
  EXPECT_EQ(Messages.Messages,
            (std::vector<std::string>{Cp1251("Неоткрит Обект!"), "Obj not Found ?!!!, DeleteGrObj"}));
}

TEST(DrawAbstractTest, DrawOutlineFramesTheRectangleShortenedByOne) {
  TDrawingBench Bench;
  auto* Object = Bench.Add(new TRectObj);
  Object->SetBounds({10, 10, 19, 14}); // GetRect (10, 10, 20, 15)
  Object->DrawOutline();
  TCanvas& Canvas = Bench.Screen.Canvas();
  EXPECT_EQ(Canvas.Pixels(10, 10), clBlack);
  // The frame's last pixels are column 19 and row 14. Column 20 and row 15, the far edges of
  // GetRect, stay white, as does the inside.
  EXPECT_EQ(Canvas.Pixels(19, 14), clBlack);
  EXPECT_EQ(Canvas.Pixels(19, 10), clBlack);
  EXPECT_EQ(Canvas.Pixels(20, 10), clWhite);
  EXPECT_EQ(Canvas.Pixels(10, 15), clWhite);
  EXPECT_EQ(Canvas.Pixels(15, 12), clWhite);
}

} // namespace
