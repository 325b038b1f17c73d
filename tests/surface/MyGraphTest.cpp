/*
 * Checks rectangle and point arithmetic, bitmap rotation and the drawing of text into a bitmap.
 * Rectangles count their right and bottom edges as inside, which sets the expected overlaps,
 * widths and heights. Rotation is first tested on single points and then on small bitmaps whose
 * pixels all differ in colour, so each pixel can be followed to its new place. The last tests
 * cover a font or bitmap passed as both input and output, and null bitmaps.
 */
#include "surface/MyGraph.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Rectangles that share only the corner (10, 10) do intersect, in a rectangle whose edges are all
// 10. A gap of one, as between 10 and 11, is no intersection.
TEST(MyGraph, IntersectRectsIncludesTouchingEdges) {
  struct TCase {
    TRect A;
    TRect B;
    bool Expected;
    TRect R;
  };
  const std::vector<TCase> Cases = {
      {{0, 0, 10, 10}, {10, 10, 20, 20}, true, {10, 10, 10, 10}},
      {{0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},
      {{0, 0, 10, 10}, {-5, 5, 5, 15}, true, {0, 5, 5, 10}},
      {{0, 0, 10, 10}, {11, 0, 20, 10}, false, {0, 0, 0, 0}},
      {{0, 0, 10, 10}, {-9, 0, -1, 10}, false, {0, 0, 0, 0}},
      {{0, 0, 10, 10}, {0, 11, 10, 20}, false, {0, 0, 0, 0}},
      {{0, 0, 10, 10}, {0, -9, 10, -1}, false, {0, 0, 0, 0}},
  };
  for (const TCase& Case : Cases) {
    // The starting value of 9 shows that a failed intersection sets R to zeros instead of leaving
    // it untouched.
    TRect R{9, 9, 9, 9};
    EXPECT_EQ(IntersectRects(Case.A, Case.B, R), Case.Expected);
    EXPECT_EQ(R, Case.R);
  }
}

TEST(MyGraph, NormalizeRectOrdersEachAxis) {
  const std::vector<std::pair<TRect, TRect>> Cases = {
      {{10, 5, 0, 0}, {0, 0, 10, 5}},
      {{10, 0, 0, 5}, {0, 0, 10, 5}},
      {{0, 5, 10, 0}, {0, 0, 10, 5}},
      {{0, 0, 10, 5}, {0, 0, 10, 5}},
  };
  // The binding copies each pair, so NormalizeRect may change Given although the table is const.
  for (auto [Given, Expected] : Cases) {
    NormalizeRect(Given);
    EXPECT_EQ(Given, Expected);
  }
}

TEST(MyGraph, PointInRectIncludesAllFourEdges) {
  const TRect R{0, 0, 10, 10};
  for (const TPoint& P : {TPoint{0, 0}, TPoint{10, 10}, TPoint{10, 0}, TPoint{0, 10}, TPoint{5, 5}})
    EXPECT_TRUE(PointInRect(P, R)) << P.X << "," << P.Y;
  for (const TPoint& P : {TPoint{-1, 5}, TPoint{11, 5}, TPoint{5, -1}, TPoint{5, 11}})
    EXPECT_FALSE(PointInRect(P, R)) << P.X << "," << P.Y;
  // Both edges count, so 0 to 10 is 11 wide and 2 to 4 is 3 high.
  EXPECT_EQ(RectWidth(R), 11);
  EXPECT_EQ(RectHeight(TRect{0, 2, 0, 4}), 3);
}

// Y grows downwards, so a counter-clockwise quarter turn takes (10, 0) up to (0, -10). The
// expected values follow X * Cos + Y * Sin for the new X and Y * Cos - X * Sin for the new Y. For
// the halves, 3 * 0.5 = 1.5 goes to 2, and 5 * 0.5 = 2.5 also goes to 2.
TEST(MyGraph, RotatePointTurnsCounterClockwiseOnScreen) {
  struct TCase {
    TPoint P;
    long double Sin;
    long double Cos;
    TPoint Expected;
  };
  const std::vector<TCase> Cases = {
      {{10, 0}, 1, 0, {0, -10}},
      {{10, 0}, 0, -1, {-10, 0}},
      {{0, 10}, 1, 0, {10, 0}},
      {{3, 4}, 0, 1, {3, 4}},
      // Exact halves go to the even neighbour.
      {{1, 0}, 0, 0.5L, {0, 0}},
      {{3, 0}, 0, 0.5L, {2, 0}},
      {{5, 0}, 0, 0.5L, {2, 0}},
      {{-1, 0}, 0, 0.5L, {0, 0}},
      {{-3, 0}, 0, 0.5L, {-2, 0}},
      {{0, 3}, 0.5L, 0, {2, 0}},
  };
  for (const TCase& Case : Cases) {
    TPoint Q{99, 99};
    RotatePoint(Case.P, Q, Case.Sin, Case.Cos);
    EXPECT_EQ(Q, Case.Expected) << Case.P.X << "," << Case.P.Y;
  }
}

// The column goes into the bits from 4 up and the row into those from 12 up: (0, 0) gives 0x1010
// and (3, 1) gives 0x2040. Colours stay unique while I + 1 is below 256.
TColor Distinct(int32_t I, int32_t J) { return 0x10 * (I + 1) + 0x1000 * (J + 1); }

// A bitmap whose every pixel has its own colour.
void FillDistinct(TBitmap& Bitmap, int32_t Width, int32_t Height) {
  Bitmap.SetSize(Width, Height);
  for (int32_t I = 0; I < Width; ++I)
    for (int32_t J = 0; J < Height; ++J)
      Bitmap.Canvas().SetPixels(I, J, Distinct(I, J));
}

TEST(MyGraph, RotateBitmapByZeroCopies) {
  TBitmap Source;
  FillDistinct(Source, 3, 2);
  TBitmap Dest;
  // The target starts with another size, so equal images also prove that it was resized to 3 x 2.
  Dest.SetSize(7, 7);
  RotateBitmap(Source, Dest, clRed, 0);
  EXPECT_EQ(Dest.Image(), Source.Image());
}

struct TTurnCase {
  double Angle;
  int32_t Width;
  int32_t Height;
  // Where source pixel (I, J) of the 4 x 2 source lands.
  std::function<TPoint(int32_t I, int32_t J)> Place;
};

void PrintTo(const TTurnCase& Case, std::ostream* Out) { *Out << Case.Angle << " degrees"; }

class RotateBitmapTurn : public ::testing::TestWithParam<TTurnCase> {};

// Quarter turns must lose no pixel and shift none by one. The target size is asserted first
// because the pixel lookups depend on it.
TEST_P(RotateBitmapTurn, EverySourcePixelLandsInsideAtItsTurnedPlace) {
  const TTurnCase& Case = GetParam();
  TBitmap Source;
  FillDistinct(Source, 4, 2);
  TBitmap Dest;
  RotateBitmap(Source, Dest, clRed, Case.Angle);
  ASSERT_EQ(Dest.Width(), Case.Width);
  ASSERT_EQ(Dest.Height(), Case.Height);
  for (int32_t I = 0; I < 4; ++I)
    for (int32_t J = 0; J < 2; ++J) {
      const TPoint At = Case.Place(I, J);
      EXPECT_EQ(Dest.Canvas().Pixels(At.X, At.Y), Distinct(I, J)) << I << "," << J;
    }
}

// At 90 degrees the 4 x 2 source becomes 2 x 4, and its top left pixel (0, 0) lands at the bottom
// left, (0, 3). Turning by -90 must match 270, so those two cases share one mapping.
INSTANTIATE_TEST_SUITE_P(
    Angles, RotateBitmapTurn,
    ::testing::Values(TTurnCase{90, 2, 4, [](int32_t I, int32_t J) { return TPoint{J, 3 - I}; }},
                      TTurnCase{180, 4, 2, [](int32_t I, int32_t J) { return TPoint{3 - I, 1 - J}; }},
                      TTurnCase{270, 2, 4, [](int32_t I, int32_t J) { return TPoint{1 - J, I}; }},
                      TTurnCase{-90, 2, 4, [](int32_t I, int32_t J) { return TPoint{1 - J, I}; }}),
    [](const ::testing::TestParamInfo<TTurnCase>& Info) {
      // Test names may not contain a minus sign, so -90 becomes "Minus90".
      const int Angle = static_cast<int>(Info.param.Angle);
      return (Angle < 0 ? "Minus" : "") + std::to_string(std::abs(Angle));
    });

TEST(MyGraph, RotateBitmapStartsFromBackgroundAndMayTurnInPlace) {
  TBitmap Picture;
  FillDistinct(Picture, 4, 2);
  // Source and target are the same object, so the source pixels must still be readable after the
  // target takes its new size.
  RotateBitmap(Picture, Picture, clRed, 45);
  // The box around the turned corners is larger than the 8 source pixels.
  ASSERT_GT(Picture.Width() * Picture.Height(), 8);
  int32_t Background = 0;
  for (int32_t X = 0; X < Picture.Width(); ++X)
    for (int32_t Y = 0; Y < Picture.Height(); ++Y)
      Background += Picture.Canvas().Pixels(X, Y) == clRed ? 1 : 0;
  EXPECT_GT(Background, 0);
  // Some background shows that the corners were filled, and less than the whole area shows that
  // the picture was drawn too.
  EXPECT_LT(Background, Picture.Width() * Picture.Height());
}

TEST(MyGraph, TextToBitmapAddsABackgroundColumnAndRow) {
  TBitmap Bitmap;
  TFont Font;
  // A colour different from the one passed to the call, to show that the parameter wins over the
  // font's own colour.
  Font.Color = clGreen;
  TextToBitmap("Wg", &Bitmap, clBlack, clYellow, Font);
  TCanvas& Canvas = Bitmap.Canvas();
  // Measured on the bitmap's canvas after the call, because that canvas then holds the font the
  // text was drawn with.
  ASSERT_EQ(Bitmap.Width(), Canvas.TextWidth("Wg") + 1);
  ASSERT_EQ(Bitmap.Height(), Canvas.TextHeight("Wg") + 1);
  EXPECT_EQ(Canvas.Font.Color, clBlack);
  bool Ink = false;
  for (int32_t X = 0; X < Bitmap.Width(); ++X)
    for (int32_t Y = 0; Y < Bitmap.Height(); ++Y) {
      // The added last column and last row must hold pure background, so no glyph may reach into
      // them.
      const bool Extra = X == Bitmap.Width() - 1 || Y == Bitmap.Height() - 1;
      if (Extra) {
        EXPECT_EQ(Canvas.Pixels(X, Y), clYellow) << X << "," << Y;
      }
      Ink = Ink || Canvas.Pixels(X, Y) == clBlack;
    }
  EXPECT_TRUE(Ink);
}

TEST(MyGraph, TextToBitmapAcceptsTheBitmapsOwnFont) {
  TBitmap Bitmap;
  Bitmap.Canvas().Font.Height = -20;
  // The font argument refers to the font of the very canvas being drawn on. Its height of -20 must
  // survive any resizing and assignment inside the call.
  TextToBitmap("x", &Bitmap, clRed, clWhite, Bitmap.Canvas().Font);
  EXPECT_EQ(Bitmap.Canvas().Font.Height, -20);
  EXPECT_EQ(Bitmap.Canvas().Font.Color, clRed);
  EXPECT_EQ(Bitmap.Height(), Bitmap.Canvas().TextHeight("x") + 1);
}

TEST(MyGraph, MissingBitmapsAreIgnored) {
  // A null target makes the call do nothing, and a null source below leaves the target canvas
  // white.
  TextToBitmap("x", nullptr, clBlack, clWhite, TFont());
  TBitmap Target;
  Target.SetSize(2, 2);
  DrawRotatedBitmap(nullptr, TPoint{}, Target.Canvas(), 90);
  EXPECT_EQ(Target.Canvas().Pixels(0, 0), clWhite);
}

} // namespace
