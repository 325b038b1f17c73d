/*
 * Checks how a filled bar and a line with two draggable ends paint, resize, move, save and scroll.
 * Tests that need pixels put a shape on a TDrawingBench, then send mouse input through its
 * dispatcher or straight to the shape or its handle. Results are read from the shape's fields and
 * from the bench's screen. Two conventions for edges meet here: SetBounds counts the last column
 * and row as part of the shape, while GetRect returns edges one past them.
 */
#include "drawing/Lines.h"

#include "ShapeTestSupport.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

// What the main window's "SatoLine" button places.
TSatoLine* PlaceSatoLine(TDrawingBench& Scene) {
  auto* Bar = new TSatoLine;
  Bar->SetPosition(10, 10);
  Bar->Dispatcher = &Scene.Dispatcher;
  Bar->Clickable = true;
  Bar->Selectable = true;
  Bar->TransparentColor = Scene.Dispatcher.BackColor;
  Bar->Color = clGreen;
  // Both edges count, so 10 to 110 gives a width of 101 and 10 to 40 a height of 31; GetRect then
  // ends at 111 and 41.
  Bar->SetBounds(TRect{10, 10, 110, 40});
  return Scene.Add(Bar);
}

TEST(TSatoLine, ConstructedAsABlackHundredByThirtyBar) {
  TSatoLine Bar;
  EXPECT_EQ(Bar.GetRect(), (TRect{50, 30, 150, 60}));
  EXPECT_EQ(Bar.Color, clBlack);
}

TEST(TSatoLine, FillsItsRectangleWithoutTheLastColumnAndRow) {
  TDrawingBench Scene;
  TSatoLine* Bar = PlaceSatoLine(Scene);
  EXPECT_EQ(Bar->Width(), 101);
  EXPECT_EQ(Bar->Height(), 31);
  for (int32_t Y = 0; Y < 300; ++Y)
    for (int32_t X = 0; X < 300; ++X) {
      const bool Inside = X >= 10 && X <= 110 && Y >= 10 && Y <= 40;
      ASSERT_EQ(PixelAt(Scene, X, Y), Inside ? clGreen : clWhite) << X << "," << Y;
    }
}

struct TBarDragCase {
  // Where the corner is dragged to, written as the GetRect edges expected when the resize is
  // accepted.
  TRect Target;
  bool Accepted;
};

class TSatoLineHandleDrag : public ::testing::TestWithParam<TBarDragCase> {};

// No side may come down to four units or less, counted with both edges.
TEST_P(TSatoLineHandleDrag, BottomRightHandleResizesWithinTheLimit) {
  TDrawingBench Scene;
  TSatoLine* Bar = PlaceSatoLine(Scene);
  Bar->Select();
  TResizePoint* Handle = Bar->Handles[5];
  ASSERT_NE(Handle, nullptr);
  const TPoint Press{Handle->Left(), Handle->Top()};
  Handle->MouseDown(Press);
  // Read after the press, which is what records the offset for this drag.
  const TPoint Offset = Handle->GrabOffset;
  const TRect& Target = GetParam().Target;
  // Adding the offset makes the bar's edges land on Target itself instead of beside it.
  Handle->MouseMove(TPoint{Target.Right + Offset.X, Target.Bottom + Offset.Y});
  Handle->MouseUp(TPoint{Target.Right, Target.Bottom});

  // A refused drag leaves the bar at its starting rectangle; it does not stop at the smallest
  // accepted size.
  if (GetParam().Accepted)
    EXPECT_EQ(Bar->GetRect(), Target);
  else
    EXPECT_EQ(Bar->GetRect(), (TRect{10, 10, 111, 41}));
}

// With the top at 10, a bottom of 14 counts five units and passes, while 13 counts four and is
// refused. The right edge gets the same pair.
INSTANTIATE_TEST_SUITE_P(Targets, TSatoLineHandleDrag,
                         ::testing::Values(TBarDragCase{{10, 10, 110, 14}, true},
                                           TBarDragCase{{10, 10, 110, 13}, false},
                                           TBarDragCase{{10, 10, 14, 40}, true},
                                           TBarDragCase{{10, 10, 13, 40}, false}));

TEST(TSatoLine, ParametersAddSizeAndColour) {
  TSatoLine Bar;
  const std::vector<TParamRow> Rows = OwnParamsOf(Bar);
  ASSERT_EQ(Rows.size(), 4U);
  // The two size rows are given their own Value pointers, so this comparison cannot tell where
  // they point; the SetExtent check below does.
  EXPECT_EQ(Rows,
            (std::vector<TParamRow>{{Cp1251("Прозрачен цвят"), vtColor, &Bar.TransparentColor, ""},
                                    {Cp1251("Ширина"), vtInteger, Rows[1].Value, "2;400"},
                                    {Cp1251("Височина"), vtInteger, Rows[2].Value, "2;400"},
                                    {Cp1251("Цвят"), vtColor, &Bar.Color, ""}}));
  // The size rows edit the bar's own width and height.
  Bar.SetExtent(12, 34);
  EXPECT_EQ(*static_cast<const int32_t*>(Rows[1].Value), 12);
  EXPECT_EQ(*static_cast<const int32_t*>(Rows[2].Value), 34);
}

// A body drag through the dispatcher repaints the bar at its new place.
TEST(TSatoLine, BodyDragThroughTheDispatcher) {
  TDrawingBench Scene;
  TSatoLine* Bar = PlaceSatoLine(Scene);
  // Four moves of (9, 6) add up to (36, 24), taking the corner from (10, 10) to (46, 34). The last
  // green pixel is then 46 + 101 - 1 = 146 across and 34 + 31 - 1 = 64 down.
  DragBy(Scene, {30, 30}, {9, 6}, 4);
  EXPECT_EQ(Bar->Left(), 46);
  EXPECT_EQ(Bar->Top(), 34);
  EXPECT_TRUE(Bar->Selected);
  EXPECT_EQ(PixelAt(Scene, 12, 12), clWhite);
  EXPECT_EQ(PixelAt(Scene, 146, 64), clGreen);
  EXPECT_EQ(PixelAt(Scene, 147, 64), clWhite);
}

struct TLineHitCase {
  TPoint P1;
  TPoint P2;
  TPoint At;
  int Grabbed; // 0 none, 1 P1, 2 P2
};

class TLineHit : public ::testing::TestWithParam<TLineHitCase> {};

TEST_P(TLineHit, GrabsTheEndWithinFiveUnits) {
  TLine Line;
  Line.P1 = GetParam().P1;
  Line.P2 = GetParam().P2;
  // Indexed by the case's Grabbed number. Addresses are compared, so the ends stay distinct even
  // when their coordinates are equal.
  const TPoint* Expected[] = {nullptr, &Line.P1, &Line.P2};
  EXPECT_EQ(Line.IsPointIn(GetParam().At), GetParam().Grabbed != 0);
  EXPECT_EQ(Line.Grabbed, Expected[GetParam().Grabbed]);
}

// Five units off on both axes still grabs, six on one axis does not, and the middle of the line is
// no hit. When both ends share a point, P1 wins.
INSTANTIATE_TEST_SUITE_P(Points, TLineHit,
                         ::testing::Values(TLineHitCase{{100, 100}, {200, 200}, {105, 95}, 1},
                                           TLineHitCase{{100, 100}, {200, 200}, {106, 100}, 0},
                                           TLineHitCase{{100, 100}, {200, 200}, {150, 150}, 0},
                                           TLineHitCase{{100, 100}, {200, 200}, {195, 205}, 2},
                                           TLineHitCase{{50, 50}, {50, 50}, {52, 48}, 1}));

TEST(TLine, DraggingAGrabbedEndSeparatesCoincidentEnds) {
  TDrawingBench Scene;
  auto* Line = Scene.Add(new TLine);
  Line->P1 = Line->P2 = TPoint{51, 51};
  Scene.Dispatcher.MouseDown(mbLeft, 0, TPoint{51, 51});
  Scene.Dispatcher.MouseMove(TPoint{90, 51});
  Scene.Dispatcher.MouseUp(TPoint{90, 51});
  EXPECT_EQ(Line->P1, (TPoint{90, 51}));
  EXPECT_EQ(Line->P2, (TPoint{51, 51}));
  EXPECT_EQ(PixelAt(Scene, 70, 51), LineColor);

  // MouseMove is called on the line directly, with no press to choose an end, so the end is set by
  // hand.
  Line->Grabbed = &Line->P2;
  Line->MouseMove(TPoint{51, 90});
  Scene.Screen.Update();
  EXPECT_EQ(PixelAt(Scene, 70, 51), clWhite);
  // The line now runs from (90, 51) to (51, 90), where X + Y is 141, so (70, 71) lies on it and
  // (70, 51) no longer does.
  EXPECT_EQ(PixelAt(Scene, 70, 71), LineColor);
}

TEST(TLine, RecordIsTheBaseRecordOnly) {
  TLine Line;
  Line.P1 = TPoint{1, 2};
  Line.P2 = TPoint{3, 4};
  const std::vector<uint8_t> Record = SaveRecord(Line);
  // The ends are not part of the record, which is why the loaded line has them at zero.
  EXPECT_EQ(Record.size(), BaseRecordSize);
  TLine Loaded;
  EXPECT_EQ(LoadRecord(Loaded, Record), 0);
  EXPECT_EQ(Loaded.P1, (TPoint{0, 0}));
  EXPECT_EQ(Loaded.P2, (TPoint{0, 0}));
}

TEST(TLine, EndsFollowAScroll) {
  TLine Line;
  Line.P1 = TPoint{10, 20};
  Line.P2 = TPoint{30, 40};
  // The new origin is subtracted: 10 - 5 = 5 and 20 + 5 = 25.
  Line.ShiftOrigin(TPoint{5, -5});
  EXPECT_EQ(Line.P1, (TPoint{5, 25}));
  EXPECT_EQ(Line.P2, (TPoint{25, 45}));
  EXPECT_EQ(Line.Left(), -5);
}

} // namespace
