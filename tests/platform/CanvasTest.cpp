/*
 * Pins down to the pixel what TCanvas paints on a small QImage: edges, pens, fills, copies, text
 * and clipping. The fixture pairs a white picture with a canvas that draws straight into it, so a
 * test paints through Canvas and then probes single pixels or counts a colour over the whole
 * picture. The counts catch stray pixels that a few probes would miss. A last test covers the
 * colour conversions.
 */
#include "platform/Canvas.h"

#include "platform/Bitmap.h"
#include "platform/Color.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// A white 40 x 40 picture and a canvas on it.
class CanvasTest : public ::testing::Test {
protected:
  // A new QImage has undefined pixels, so the fill is what makes the white background that the
  // tests compare with.
  CanvasTest() : Picture(40, 40, QImage::Format_RGB32), Canvas(&Picture) { Picture.fill(Qt::white); }

  // Only exact matches count, so a blended shade at an edge would be missing from the totals.
  int CountPixels(TColor Color) const {
    int Count = 0;
    for (int Y = 0; Y < Picture.height(); ++Y)
      for (int X = 0; X < Picture.width(); ++X)
        Count += Canvas.Pixels(X, Y) == Color ? 1 : 0;
    return Count;
  }

  // Must stay declared before Canvas: members are built in this order, and the canvas is given the
  // picture's address.
  QImage Picture;
  TCanvas Canvas;
};

TEST_F(CanvasTest, FillRectLeavesOutRightAndBottomEdge) {
  Canvas.Brush.Color = clRed;
  Canvas.FillRect(TRect{10, 10, 20, 15});
  EXPECT_EQ(Canvas.Pixels(10, 10), clRed);
  EXPECT_EQ(Canvas.Pixels(19, 14), clRed);
  EXPECT_EQ(Canvas.Pixels(20, 14), clWhite);
  EXPECT_EQ(Canvas.Pixels(19, 15), clWhite);
  // Right and bottom are exclusive: 20 - 10 = 10 columns and 15 - 10 = 5 rows.
  EXPECT_EQ(CountPixels(clRed), 10 * 5);
}

TEST_F(CanvasTest, RectangleOutlineEndsOnePixelBeforeRightAndBottom) {
  Canvas.Pen.Color = clBlue;
  Canvas.Brush.Color = clYellow;
  Canvas.Rectangle(5, 5, 15, 12);
  EXPECT_EQ(Canvas.Pixels(5, 5), clBlue);
  EXPECT_EQ(Canvas.Pixels(14, 11), clBlue);
  EXPECT_EQ(Canvas.Pixels(15, 11), clWhite);
  EXPECT_EQ(Canvas.Pixels(14, 12), clWhite);
  EXPECT_EQ(Canvas.Pixels(6, 6), clYellow);
  // Outline and inside together fill 15 - 5 = 10 by 12 - 5 = 7 pixels, with no gap between them.
  EXPECT_EQ(CountPixels(clBlue) + CountPixels(clYellow), 10 * 7);
}

TEST_F(CanvasTest, LineToLeavesOutItsEndPixel) {
  Canvas.Pen.Color = clBlack;
  Canvas.MoveTo(2, 3);
  Canvas.LineTo(12, 3);
  EXPECT_EQ(Canvas.Pixels(2, 3), clBlack);
  EXPECT_EQ(Canvas.Pixels(11, 3), clBlack);
  EXPECT_EQ(Canvas.Pixels(12, 3), clWhite);
  EXPECT_EQ(CountPixels(clBlack), 10);
  // The pen still moves to the end point, so a following LineTo would start with the pixel left
  // out here.
  EXPECT_EQ(Canvas.PenPos, (TPoint{12, 3}));
}

TEST_F(CanvasTest, DottedPenAlternatesSinglePixels) {
  Canvas.Pen.Style = psDot;
  Canvas.MoveTo(0, 0);
  Canvas.LineTo(10, 0);
  for (int X = 0; X < 10; ++X)
    EXPECT_EQ(Canvas.Pixels(X, 0), X % 2 == 0 ? clBlack : clWhite) << X;
}

TEST_F(CanvasTest, NotXorTwiceRestoresThePicture) {
  Canvas.Brush.Color = clGreen;
  Canvas.FillRect(TRect{0, 0, 20, 40});
  const QImage Before = Picture.copy();
  // The mode stores not (pen xor picture), which undoes itself: for pen bit 0 and picture bit 0
  // the first pass gives 1 and the second gives 0 again.
  Canvas.Pen.Mode = pmNotXor;
  Canvas.Pen.Style = psDot;
  Canvas.Pen.Color = clBlue;
  // Both passes draw the same lines from the same starts, so the dots fall on the same pixels and
  // cancel out.
  for (int Pass = 0; Pass < 2; ++Pass) {
    Canvas.MoveTo(5, 5);
    Canvas.LineTo(30, 5);
    Canvas.MoveTo(5, 5);
    Canvas.LineTo(5, 30);
    Canvas.MoveTo(30, 30);
    Canvas.LineTo(5, 30);
    Canvas.MoveTo(30, 30);
    Canvas.LineTo(30, 5);
    if (Pass == 0) {
      // Without this check the test would also pass if nothing were drawn at all.
      EXPECT_NE(Picture, Before);
    }
  }
  EXPECT_EQ(Picture, Before);
}

TEST_F(CanvasTest, BorderFloodFillFillsTriangleAndNothingOutside) {
  Canvas.Pen.Color = clBlack;
  // A clear brush leaves only the outline, so the inside is still white when the flood fill
  // starts.
  Canvas.Brush.Style = bsClear;
  Canvas.Polygon({TPoint{5, 5}, TPoint{30, 5}, TPoint{5, 30}});
  // Counted before the fill, so that an equal count afterwards shows the border was not painted
  // over.
  const int Border = CountPixels(clBlack);
  Canvas.Brush.Style = bsSolid;
  Canvas.Brush.Color = clRed;
  Canvas.FloodFill(8, 8, clBlack, fsBorder);
  EXPECT_EQ(Canvas.Pixels(8, 8), clRed);
  EXPECT_EQ(Canvas.Pixels(1, 1), clWhite);
  EXPECT_EQ(Canvas.Pixels(25, 25), clWhite);
  EXPECT_EQ(CountPixels(clBlack), Border);
  // The legs are 25 long, so the area is about 25 * 25 / 2 = 312; the limits are loose because the
  // slanted edge takes its share of pixels.
  EXPECT_GT(CountPixels(clRed), 150);
  EXPECT_LT(CountPixels(clRed), 25 * 25 / 2);
}

TEST_F(CanvasTest, SurfaceFloodFillReplacesOneConnectedColour) {
  Canvas.Brush.Color = clBlue;
  Canvas.FillRect(TRect{0, 0, 10, 10});
  Canvas.FillRect(TRect{20, 20, 30, 30});
  Canvas.Brush.Color = clRed;
  Canvas.FloodFill(3, 3, clBlue, fsSurface);
  // The two blue squares do not touch, so the fill recolours the 10 * 10 pixels of the first and
  // leaves the second.
  EXPECT_EQ(CountPixels(clRed), 100);
  EXPECT_EQ(CountPixels(clBlue), 100);
}

TEST_F(CanvasTest, BrushCopyLeavesKeyColourPixelsUntouched) {
  TBitmap Source;
  Source.SetSize(4, 4);
  Source.Canvas().Brush.Color = clRed;
  Source.Canvas().FillRect(TRect{0, 0, 4, 4});
  Source.Canvas().SetPixels(1, 1, clLime);
  Canvas.Brush.Color = clNavy;
  Canvas.FillRect(TRect{0, 0, 40, 40});
  Canvas.BrushCopy(TRect{10, 10, 14, 14}, Source, TRect{0, 0, 4, 4}, clLime);
  EXPECT_EQ(Canvas.Pixels(10, 10), clRed);
  EXPECT_EQ(Canvas.Pixels(11, 11), clNavy);
  // 4 * 4 = 16 pixels less the one in the key colour.
  EXPECT_EQ(CountPixels(clRed), 15);
}

TEST_F(CanvasTest, CopyRectStretchesAndMirrors) {
  TBitmap Source;
  Source.SetSize(2, 1);
  Source.Canvas().SetPixels(0, 0, clRed);
  Source.Canvas().SetPixels(1, 0, clBlue);
  // Each source pixel becomes two columns wide: red at 0 and 1, blue at 2 and 3.
  Canvas.CopyRect(TRect{0, 0, 4, 2}, Source.Canvas(), TRect{0, 0, 2, 1});
  EXPECT_EQ(Canvas.Pixels(1, 1), clRed);
  EXPECT_EQ(Canvas.Pixels(2, 0), clBlue);
  EXPECT_EQ(Canvas.Pixels(4, 0), clWhite);
  // Left is greater than right, which mirrors the copy: columns 10 and 11 are painted, with blue
  // now first.
  Canvas.CopyRect(TRect{12, 10, 10, 11}, Source.Canvas(), TRect{0, 0, 2, 1});
  EXPECT_EQ(Canvas.Pixels(10, 10), clBlue);
  EXPECT_EQ(Canvas.Pixels(11, 10), clRed);
}

TEST_F(CanvasTest, TextOutPaintsOpaqueBackgroundOfMeasuredSize) {
  Canvas.Brush.Color = clYellow;
  Canvas.Font.Color = clBlack;
  const std::string Text = "Abc";
  const int W = Canvas.TextWidth(Text);
  const int H = Canvas.TextHeight(Text);
  ASSERT_GT(W, 5);
  ASSERT_GT(H, 5);
  Canvas.TextOut(2, 2, Text);
  // Each pixel of the text box is exactly yellow or black, so smoothed glyph edges would break
  // this sum.
  EXPECT_EQ(CountPixels(clYellow) + CountPixels(clBlack), W * H);
  EXPECT_GT(CountPixels(clBlack), 0);
  EXPECT_EQ(Canvas.Pixels(2 + W, 2), clWhite);
}

TEST_F(CanvasTest, ClipRegionLimitsPainting) {
  Canvas.SetClip(QRegion(0, 0, 10, 10));
  Canvas.Brush.Color = clRed;
  Canvas.FillRect(TRect{0, 0, 40, 40});
  Canvas.SetPixels(20, 20, clRed);
  EXPECT_EQ(CountPixels(clRed), 100);
  Canvas.ClearClip();
  Canvas.SetPixels(20, 20, clRed);
  EXPECT_EQ(Canvas.Pixels(20, 20), clRed);
}

TEST_F(CanvasTest, PixelsOutsideTheImageAreIgnored) {
  Canvas.SetPixels(-1, 5, clRed);
  Canvas.SetPixels(40, 5, clRed);
  EXPECT_EQ(CountPixels(clRed), 0);
  // Reading outside the picture gives black, not the white background.
  EXPECT_EQ(Canvas.Pixels(100, 100), clBlack);
}

TEST_F(CanvasTest, ExtremeCoordinatesDrawWithoutOverflow) {
  constexpr int32_t Max = INT32_MAX;
  constexpr int32_t Min = INT32_MIN;
  Canvas.MoveTo(Min, Min);
  Canvas.LineTo(Max, Max);
  Canvas.Polyline({TPoint{Max, 0}, TPoint{Min, 5}, TPoint{0, Max}});
  Canvas.Polygon({TPoint{Max, Max}, TPoint{Min, 0}, TPoint{0, Min}});
  Canvas.Rectangle(Min, Min, Max, Max);
  Canvas.FillRect(TRect{Max, Max, Min, Min});
  Canvas.TextOut(Max, Max, "x");
  Canvas.Pen.Width = Max;
  Canvas.Rectangle(0, 0, 10, 10);
  // Only the LineTo above moves the pen; the shapes and the text after it must leave it there. The
  // other calls just have to return.
  EXPECT_EQ(Canvas.PenPos.X, Max);
}

TEST(ColorTest, ConvertsBetweenBgrIntegersAndQtColours) {
  EXPECT_EQ(ToQColor(clBlue), QColor(0, 0, 255));
  // Red sits in the lowest byte: 0x00FFFF has red FF, green FF and blue 00, which is yellow.
  EXPECT_EQ(ToQColor(0x00FFFF), QColor(255, 255, 0));
  EXPECT_EQ(FromQColor(QColor(0x12, 0x34, 0x56)), 0x563412);
}

} // namespace
