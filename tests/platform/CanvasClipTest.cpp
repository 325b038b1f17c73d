#include "platform/Canvas.h"

#include "platform/Bitmap.h"
#include "platform/Color.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int Side = 60;

QImage Scribbled() {
  QImage Image(Side, Side, QImage::Format_RGB32);
  for (int Y = 0; Y < Side; ++Y)
    for (int X = 0; X < Side; ++X)
      Image.setPixel(X, Y, 0xFF000000 | static_cast<QRgb>((X * 5 + Y * 11) % 199 * 0x010101));
  return Image;
}

// A bitmap with a different colour in every pixel, so a copy shows which
// pixel went where.
void FillDistinct(TBitmap& Bitmap, int Width, int Height) {
  QImage Image(Width, Height, QImage::Format_RGB32);
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X)
      Image.setPixel(X, Y, qRgb(40 + X * 7, 30 + Y * 9, (X + Y) * 3));
  Bitmap.SetImage(Image);
}

struct RDrawCase {
  std::string Name;
  std::function<void(TCanvas&, const TBitmap&)> Draw;
};

std::vector<RDrawCase> DrawCases() {
  return {
      {"line", [](TCanvas& C, const TBitmap&) { C.MoveTo(5, 50); C.LineTo(40, 12); }},
      {"wide line",
       [](TCanvas& C, const TBitmap&) { C.Pen.Width = 5; C.MoveTo(8, 8); C.LineTo(30, 30); }},
      {"polyline",
       [](TCanvas& C, const TBitmap&) { C.Pen.Width = 3; C.Polyline({{2, 2}, {50, 10}, {20, 40}}); }},
      {"fill", [](TCanvas& C, const TBitmap&) { C.Brush.Color = clRed; C.FillRect({12, 14, 31, 27}); }},
      {"copy", [](TCanvas& C, const TBitmap& B) { C.CopyRect({20, 20, 36, 30}, B.Canvas(), {1, 2, 17, 12}); }},
      {"copy from an edge",
       [](TCanvas& C, const TBitmap& B) { C.CopyRect({40, 40, 52, 50}, B.Canvas(), {14, 6, 26, 16}); }},
      {"stretched copy",
       [](TCanvas& C, const TBitmap& B) { C.CopyRect({10, 30, 50, 45}, B.Canvas(), {0, 0, 20, 12}); }},
      {"shrunk copy",
       [](TCanvas& C, const TBitmap& B) { C.CopyRect({7, 9, 27, 22}, B.Canvas(), {0, 0, 24, 16}); }},
      {"copy shrunk to 83 %",
       [](TCanvas& C, const TBitmap& B) { C.CopyRect({31, 33, 45, 43}, B.Canvas(), {3, 2, 20, 14}); }},
      {"mirrored copy",
       [](TCanvas& C, const TBitmap& B) { C.CopyRect({30, 5, 14, 17}, B.Canvas(), {0, 0, 16, 12}); }},
      {"copy within the canvas",
       [](TCanvas& C, const TBitmap&) { C.CopyRect({30, 30, 50, 40}, C, {0, 0, 20, 10}); }},
      {"transparent copy",
       [](TCanvas& C, const TBitmap& B) { C.BrushCopy({5, 5, 21, 15}, B, {0, 0, 16, 10}, qRgb(40, 30, 0)); }},
  };
}

// The outermost pixels that the drawing changed, each as a region of its own:
// a clip that holds nothing else of the drawing.
std::vector<QRegion> OutermostChanged(const QImage& Before, const QImage& After) {
  QPoint Extremes[4] = {{Side, 0}, {-1, 0}, {0, Side}, {0, -1}};
  for (int Y = 0; Y < Side; ++Y)
    for (int X = 0; X < Side; ++X) {
      if (Before.pixel(X, Y) == After.pixel(X, Y))
        continue;
      if (X < Extremes[0].x())
        Extremes[0] = {X, Y};
      if (X > Extremes[1].x())
        Extremes[1] = {X, Y};
      if (Y < Extremes[2].y())
        Extremes[2] = {X, Y};
      if (Y > Extremes[3].y())
        Extremes[3] = {X, Y};
    }
  std::vector<QRegion> Regions;
  for (const QPoint& P : Extremes)
    if (QRect(0, 0, Side, Side).contains(P))
      Regions.emplace_back(P.x(), P.y(), 1, 1);
  return Regions;
}

// Drawing on a canvas clipped to a region changes exactly the pixels of the
// region that the same drawing changes unclipped, also when the region lies
// wholly beside what is drawn, or holds only its outermost pixels, and the
// canvas may leave the drawing out.
TEST(CanvasClipTest, ClippedDrawingChangesOnlyTheRegionAndAllOfIt) {
  TBitmap Source;
  FillDistinct(Source, 24, 16);
  const std::vector<QRegion> Fixed = {
      QRegion(0, 0, Side, Side),
      QRegion(18, 18, 4, 30) + QRegion(0, 44, 60, 3),
      QRegion(52, 0, 8, 8),
      QRegion(31, 27, 2, 2) + QRegion(36, 30, 3, 1) + QRegion(11, 13, 1, 1),
  };
  for (const RDrawCase& Case : DrawCases()) {
    QImage Plain = Scribbled();
    TCanvas Unclipped(&Plain);
    Case.Draw(Unclipped, Source);
    std::vector<QRegion> Regions = OutermostChanged(Scribbled(), Plain);
    ASSERT_EQ(Regions.size(), 4U) << Case.Name;
    Regions.insert(Regions.end(), Fixed.begin(), Fixed.end());
    for (size_t R = 0; R < Regions.size(); ++R) {
      QImage Expected = Scribbled();
      {
        QPainter Painter(&Expected);
        Painter.setClipRegion(Regions[R]);
        Painter.drawImage(0, 0, Plain);
      }
      for (const bool Batched : {false, true}) {
        QImage Clipped = Scribbled();
        TCanvas Canvas(&Clipped);
        Canvas.SetClip(Regions[R]);
        if (Batched)
          Canvas.BeginBatch();
        Case.Draw(Canvas, Source);
        if (Batched)
          Canvas.EndBatch();
        EXPECT_TRUE(Clipped == Expected) << Case.Name << ", region " << R
                                         << (Batched ? ", batched" : "");
      }
    }
  }
}

// A plain copy puts every pixel of the source part at the same place of the
// target.
TEST(CanvasClipTest, PlainCopyMovesEveryPixelOfThePart) {
  TBitmap Source;
  FillDistinct(Source, 24, 16);
  const QImage Before = Scribbled();
  QImage Target = Before;
  TCanvas Canvas(&Target);
  Canvas.CopyRect({20, 25, 33, 34}, Source.Canvas(), {4, 3, 17, 12});
  for (int Y = 0; Y < Side; ++Y)
    for (int X = 0; X < Side; ++X) {
      const bool Inside = X >= 20 && X < 33 && Y >= 25 && Y < 34;
      const QRgb Want = Inside ? Source.Image().pixel(X - 16, Y - 22) : Before.pixel(X, Y);
      ASSERT_EQ(Target.pixel(X, Y), Want) << X << "," << Y;
    }
}

} // namespace
