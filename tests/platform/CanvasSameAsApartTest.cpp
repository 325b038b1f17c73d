// The canvas draws runs of lines in one call and stretches a part of a
// picture without copying it first: both must leave the pixels and the
// changed areas of drawing every line, and copying every part, on its own.
#include "platform/Canvas.h"

#include "platform/Color.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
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

// A fill that meets the clip reports what it covered of the image and of the
// clip's bounds, for fills across every edge of either and fills wholly
// outside, on one canvas whose clip and image change between the fills.
TEST(CanvasChangedAreaTest, IsTheFillCutToTheImageAndTheClipBounds) {
  const QRegion Pieces = QRegion(10, 12, 30, 20) + QRegion(50, 40, 25, 30);
  QImage Screen = Scribbled();
  TAreaLog Log;
  TCanvas Canvas(&Screen);
  Canvas.SetObserver(&Log);
  const auto FillEverywhere = [&](const QRegion& Clip, const std::string& Step) {
    Log.Areas.clear();
    std::vector<TRect> Expected;
    for (int X = -20; X < Side + 30; X += 13)
      for (int Y = -15; Y < Side + 30; Y += 11) {
        const QRect Fill(X, Y, 9 + X % 7, 6 + Y % 5);
        Canvas.FillRect({Fill.left(), Fill.top(), Fill.right() + 1, Fill.bottom() + 1});
        QRect Shown = Fill & Screen.rect();
        if (!Clip.isEmpty())
          Shown &= Clip.boundingRect();
        if (!Shown.isEmpty() && (Clip.isEmpty() || Clip.intersects(Fill)))
          Expected.push_back({Shown.left(), Shown.top(), Shown.right() + 1, Shown.bottom() + 1});
      }
    EXPECT_EQ(Log.Areas, Expected) << Step;
    EXPECT_GT(Expected.size(), 10U) << Step;
  };
  FillEverywhere({}, "no clip");
  Screen = QImage(Side + 20, Side + 20, QImage::Format_RGB32);
  FillEverywhere({}, "no clip on a larger image");
  Canvas.SetClip(Pieces);
  FillEverywhere(Pieces, "pieces");
  Canvas.SetClip(QRegion(30, 30, 80, 70));
  FillEverywhere(QRegion(30, 30, 80, 70), "a rectangle past the image's old edge");
  Canvas.ClearClip();
  Screen = Scribbled();
  FillEverywhere({}, "no clip on the first image's size");
}

// Every pixel a colour of its own, so that a single sample taken from a
// neighbouring pixel shows.
QImage Distinct(int Width, int Height) {
  QImage Image(Width, Height, QImage::Format_RGB32);
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X)
      Image.setPixel(X, Y, qRgb(X * 5 % 256, Y * 7 % 256, (X * 3 + Y * 11) % 256));
  return Image;
}

// The copy of the part that the canvas made before stretching it.
void StretchCopiedPart(QImage& Screen, const QRect& Target, const QImage& Source,
                       const QRect& Part, const QRegion& Clip) {
  const QImage Copied = Source.copy(Part);
  QPainter P(&Screen);
  P.setRenderHint(QPainter::Antialiasing, false);
  if (!Clip.isEmpty())
    P.setClipRegion(Clip);
  P.drawImage(Target, Copied);
}

struct RStretchCase {
  std::string Name;
  QRegion Clip;
  bool Batch;
};

void PrintTo(const RStretchCase& Case, std::ostream* Out) { *Out << Case.Name; }

class StretchedCopyTest : public ::testing::TestWithParam<RStretchCase> {};

// Parts at the picture's corners and in its middle, shrunk as zooms from
// 0.2 to 1 shrink them and grown up to 2.5 times, onto places that reach past
// the screen's edges.
TEST_P(StretchedCopyTest, GivesThePixelsOfStretchingACopyOfThePart) {
  const RStretchCase& Case = GetParam();
  QImage Source = Distinct(37, 23);
  TCanvas Picture(&Source);
  const std::vector<QRect> Parts{{0, 0, 36, 22}, {0, 0, 37, 23}, {5, 3, 17, 11},
                                 {20, 12, 17, 11}, {1, 1, 3, 2}};
  const std::vector<QPoint> Places{{-9, -5}, {31, 17}, {70, 80}};
  int32_t Compared = 0;
  for (const QRect& Part : Parts)
    for (int Width = 1; Width <= Part.width() * 5 / 2 + 1; Width += 1 + Width / 9)
      for (int Height = 1; Height <= Part.height() * 5 / 2 + 1; Height += 1 + Height / 6)
        for (const QPoint& At : Places) {
          if (Width == Part.width() && Height == Part.height())
            continue;
          const QRect Target(At, QSize(Width, Height));
          QImage Expected = Scribbled();
          StretchCopiedPart(Expected, Target, Source, Part, Case.Clip);
          QImage Screen = Scribbled();
          TCanvas Canvas(&Screen);
          if (!Case.Clip.isEmpty())
            Canvas.SetClip(Case.Clip);
          if (Case.Batch)
            Canvas.BeginBatch();
          Canvas.CopyRect({Target.left(), Target.top(), Target.right() + 1, Target.bottom() + 1},
                          Picture,
                          {Part.left(), Part.top(), Part.right() + 1, Part.bottom() + 1});
          if (Case.Batch)
            Canvas.EndBatch();
          ASSERT_TRUE(Screen == Expected) << "part " << Part.x() << "," << Part.y() << " "
                                          << Part.width() << "x" << Part.height() << " onto "
                                          << At.x() << "," << At.y() << " " << Width << "x"
                                          << Height;
          ++Compared;
        }
  EXPECT_GT(Compared, 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, StretchedCopyTest,
    ::testing::Values(RStretchCase{"none", {}, false}, RStretchCase{"none_batched", {}, true},
                      RStretchCase{"rectangle", QRegion(3, 2, 60, 41), true},
                      RStretchCase{"thin_rectangle", QRegion(0, 20, Side, 3), false},
                      RStretchCase{"region", QRegion(0, 0, 40, 30) + QRegion(50, 50, 30, 30),
                                   true}),
    [](const auto& Info) { return Info.param.Name; });

// A picture being recorded (an SVG export) holds the copied part of a
// stretched copy, as it always did, not the whole source with a rectangle.
TEST(CanvasRecorderTest, AStretchedCopyIsRecordedAsItsCopiedPart) {
  QImage Source = Distinct(37, 23);
  TCanvas Picture(&Source);
  QImage Screen = Scribbled();
  TCanvas Canvas(&Screen);
  QPicture Recorded;
  {
    QPainter Recorder(&Recorded);
    Canvas.SetRecorder(&Recorder);
    Canvas.CopyRect({10, 10, 30, 22}, Picture, {5, 3, 22, 14});
    Canvas.SetRecorder(nullptr);
  }
  QPicture Expected;
  {
    QPainter Recorder(&Expected);
    Recorder.save();
    Recorder.setRenderHint(QPainter::Antialiasing, false);
    Recorder.drawImage(QRect(10, 10, 20, 12), Source.copy(QRect(5, 3, 17, 11)));
    Recorder.restore();
  }
  EXPECT_EQ(QByteArray(Recorded.data(), static_cast<qsizetype>(Recorded.size())),
            QByteArray(Expected.data(), static_cast<qsizetype>(Expected.size())));
}

} // namespace
