// The canvas draws runs of lines with one painter and one pen: they must
// leave the pixels and the changed areas of drawing every line on its own.
#include "platform/Canvas.h"

#include "platform/Color.h"

#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int Side = 90;

QImage Scribbled() {
  QImage Image(Side, Side, QImage::Format_RGB32);
  for (int Y = 0; Y < Side; ++Y)
    for (int X = 0; X < Side; ++X)
      Image.setPixel(X, Y, 0xFF000000 | static_cast<QRgb>((X * 7 + Y * 13) % 251 * 0x010101));
  return Image;
}

class TAreaLog final : public TCanvasObserver {
public:
  void CanvasChanged(const TRect& Area) override { Areas.push_back(Area); }
  std::vector<TRect> Areas;
};

// A connector's run: shared ends, a repeated point, steep and flat lines,
// lines leaving the picture and lines far off it.
std::vector<TRect> ConnectorRun() {
  const std::vector<TPoint> Points{{3, 4},    {40, 9},   {40, 9},   {41, 60},  {12, 61},
                                   {88, 88},  {95, 20},  {60, 2},   {-30, 45}, {20, 47},
                                   {21, 48},  {-500, -400}, {-400, -500}, {70, 30}, {30, 70},
                                   {31, 70},  {31, 71},  {5, 85},   {86, 5}};
  std::vector<TRect> Segments;
  for (size_t I = 1; I < Points.size(); ++I)
    Segments.push_back({Points[I - 1].X, Points[I - 1].Y, Points[I].X, Points[I].Y});
  return Segments;
}

struct RLineCase {
  std::string Name;
  TPen Pen;
  QRegion Clip;
  bool Batch;
};

void PrintTo(const RLineCase& Case, std::ostream* Out) { *Out << Case.Name; }

std::vector<RLineCase> LineCases() {
  const QRegion Band(10, 0, 30, Side);
  const QRegion Pieces = QRegion(0, 0, 25, 25) + QRegion(30, 35, 40, 12) + QRegion(60, 60, 30, 30);
  const TPen Hair{clRed, 1, pmCopy, psSolid};
  const TPen Dotted{clBlue, 1, pmCopy, psDot};
  const TPen XorHair{clBlue, 1, pmNotXor, psSolid};
  const TPen XorDotted{clBlack, 1, pmNotXor, psDot};
  const TPen Wide{clGreen, 3, pmCopy, psSolid};
  const TPen WideXor{clRed, 4, pmNotXor, psSolid};
  const TPen WideDotted{clNavy, 2, pmCopy, psDot};
  const TPen Zero{clRed, 0, pmCopy, psSolid};
  return {
      {"hairline", Hair, {}, false},
      {"hairline in a batch", Hair, {}, true},
      {"hairline in a band", Hair, Band, true},
      {"hairline in pieces", Hair, Pieces, true},
      {"zero width", Zero, Pieces, false},
      {"dotted", Dotted, {}, true},
      {"dotted in pieces", Dotted, Pieces, false},
      {"not-xor hairline", XorHair, {}, true},
      {"not-xor hairline in pieces", XorHair, Pieces, true},
      {"not-xor dotted", XorDotted, Band, true},
      {"wide", Wide, {}, true},
      {"wide in pieces", Wide, Pieces, true},
      {"wide not-xor", WideXor, Band, false},
      {"wide dotted", WideDotted, Pieces, true},
  };
}

void Prepare(TCanvas& Canvas, const RLineCase& Case) {
  Canvas.Pen = Case.Pen;
  if (!Case.Clip.isEmpty())
    Canvas.SetClip(Case.Clip);
}

class LineSegmentsTest : public ::testing::TestWithParam<RLineCase> {};

// The reference draws each segment with a canvas of its own, so that nothing
// one line leaves behind (pen, painter) can serve the next.
TEST_P(LineSegmentsTest, GivesThePixelsAndAreasOfEveryLineDrawnApart) {
  const RLineCase& Case = GetParam();
  const std::vector<TRect> Segments = ConnectorRun();
  QImage Apart = Scribbled();
  TAreaLog ApartLog;
  for (const TRect& S : Segments) {
    TCanvas Single(&Apart);
    Single.SetObserver(&ApartLog);
    Prepare(Single, Case);
    Single.MoveTo(S.Left, S.Top);
    Single.LineTo(S.Right, S.Bottom);
  }

  QImage Together = Scribbled();
  TAreaLog TogetherLog;
  TCanvas Canvas(&Together);
  Canvas.SetObserver(&TogetherLog);
  Prepare(Canvas, Case);
  if (Case.Batch)
    Canvas.BeginBatch();
  Canvas.LineSegments(Segments);
  if (Case.Batch)
    Canvas.EndBatch();

  EXPECT_TRUE(Together == Apart);
  EXPECT_EQ(TogetherLog.Areas, ApartLog.Areas);
  EXPECT_EQ(Canvas.PenPos, (TPoint{Segments.back().Right, Segments.back().Bottom}));
  EXPECT_GT(ApartLog.Areas.size(), 4U) << "the run shows almost nothing";
}

INSTANTIATE_TEST_SUITE_P(Pens, LineSegmentsTest, ::testing::ValuesIn(LineCases()),
                         [](const auto& Info) {
                           std::string Name;
                           for (const char C : Info.param.Name)
                             Name += std::isalnum(static_cast<unsigned char>(C)) ? C : '_';
                           return Name;
                         });

// The canvas keeps the Qt pen it made: a pen changed between calls in any of
// its parts is drawn as a canvas that never drew before draws it.
TEST(CanvasPenTest, EveryChangeOfThePenShowsInTheNextCall) {
  const std::vector<TPen> Pens{{clRed, 1, pmCopy, psSolid},   {clBlue, 1, pmCopy, psSolid},
                               {clBlue, 3, pmCopy, psSolid},  {clBlue, 3, pmNotXor, psSolid},
                               {clBlue, 1, pmNotXor, psDot},  {clBlue, 1, pmCopy, psDot},
                               {clBlue, 1, pmCopy, psClear},  {clGreen, 1, pmCopy, psSolid}};
  QImage Kept = Scribbled();
  QImage Fresh = Scribbled();
  TCanvas Canvas(&Kept);
  Canvas.BeginBatch();
  for (size_t I = 0; I < Pens.size(); ++I) {
    const auto Y = static_cast<int32_t>(5 + I * 10);
    const auto Draw = [&](TCanvas& On) {
      On.Pen = Pens[I];
      On.Brush.Color = clYellow;
      On.MoveTo(2, Y);
      On.LineTo(80, Y + 3);
      On.Rectangle(40, Y - 4, 60, Y + 6);
      On.Polyline({{5, Y + 2}, {30, Y - 3}, {50, Y + 4}});
    };
    Draw(Canvas);
    TCanvas Once(&Fresh);
    Draw(Once);
  }
  Canvas.EndBatch();
  EXPECT_TRUE(Kept == Fresh);
}

} // namespace
