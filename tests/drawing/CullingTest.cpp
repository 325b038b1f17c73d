#include "drawing/Dispatcher.h"

#include "CullingTestSupport.h"
#include "ShapeTestSupport.h"
#include "drawing/Connect.h"
#include "drawing/Lines.h"
#include "drawing/NotResizeRect.h"
#include "drawing/ResizeBitmap.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"
#include "tests/common/TestServices.h"

#include <QTemporaryDir>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A picture with a colour per quadrant, so that stretching and copying show.
QImage Quadrants(int Width, int Height) {
  QImage Image(Width, Height, QImage::Format_RGB32);
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X)
      Image.setPixel(X, Y, X < Width / 2 ? (Y < Height / 2 ? 0xFFFF0000 : 0xFF00FF00)
                                         : (Y < Height / 2 ? 0xFF0000FF : 0xFFFFFFFF));
  return Image;
}

TResizeBitMapObj* AddPicture(TDrawingBench& Bench, TPoint At, uint8_t DrawMode, bool Select) {
  TResizeBitMapObj* Picture = AddPictureOf(Bench, At, Quadrants(24, 16), {35, 23}, DrawMode);
  if (Select)
    Picture->Select();
  return Picture;
}

// Overlapping texts, bars, pictures, connectors and lines, some beyond the
// screen's edges at zoom 1 (but on it at zoom 0.5), with a selected bar and a
// selected picture showing their handles and two selected pictures their
// outlines. Built the same way every time.
void BuildDrawing(TDrawingBench& Bench) {
  for (int32_t I = 0; I < 12; ++I)
    AddText<TNotResizeText>(Bench, Cp1251("Етикет ") + std::to_string(I),
                            {-30 + I * 53 % 560, -8 + I * 97 % 590},
                            I % 3 == 0 ? 0xC0FFC0 : clWhite);
  AddText<TNotResizeText>(Bench, "see-through", {60, 70})->DrawMode = 2;
  AddText<TResizeText>(Bench, "scaled", {120, 200});
  AddBar(Bench, {20, 30}, 150, 12, clRed);
  AddBar(Bench, {250, 250}, 120, 80, clGreen);
  AddBar(Bench, {-40, 140}, 90, 20, clBlack);
  AddBar(Bench, {420, 380}, 100, 30, clBlue);
  AddConnector(Bench, {{10, 10}, {290, 290}});
  AddConnector(Bench, {{-50, 200}, {150, 200}, {150, 520}});
  AddConnector(Bench, {{200, 20}, {230, 60}, {400, 60}});
  AddConnector(Bench, {{320, 320}, {580, 560}, {600, 340}});
  AddConnector(Bench, {{60, 100}, {70, 100}});
  AddLine(Bench, {0, 299}, {299, 0});
  AddLine(Bench, {350, 10}, {500, 40});
  AddLine(Bench, {100, 150}, {100, 150});
  AddPicture(Bench, {140, 90}, 0, true);
  AddPicture(Bench, {30, 220}, 2, true);
  AddPicture(Bench, {180, 130}, 3, true);
  AddPicture(Bench, {450, 100}, 0, false);
  AddBar(Bench, {200, 160}, 60, 40, 0x808080)->Select();
  AddText<TNotResizeText>(Bench, "on top", {210, 170});
}

struct RRepaintCase {
  double Zoom;
  int32_t PenWidth;
};

class CulledRepaintTest : public ::testing::TestWithParam<RRepaintCase> {};

// Whole screen, two strips as a drag leaves them, scattered small areas, and
// an area reaching past the screen: the repaint that passes objects by leaves
// exactly the pixels of the one that paints them all.
TEST_P(CulledRepaintTest, GivesThePixelsOfAPlainRepaint) {
  TMessageRecorder Messages;
  TDrawingBench Bench;
  BuildDrawing(Bench);
  ZoomFactor = GetParam().Zoom;
  const std::vector<QRegion> Areas = RepaintAreas(Bench.Screen, Bench.Dispatcher);
  int32_t Skipped = 0;
  for (size_t A = 0; A < Areas.size(); ++A) {
    Skipped += PassedBy(Bench.Screen, Bench.Dispatcher, Areas[A]);
    const QImage Culled = CulledRepaint(Bench.Screen, Areas[A], GetParam().PenWidth);
    const QImage Plain =
        PlainRepaint(Bench.Screen, Bench.Dispatcher, Areas[A], GetParam().PenWidth);
    EXPECT_TRUE(Culled == Plain) << "area " << A;
  }
  EXPECT_GT(Skipped, 0) << "no object was passed by: the test shows nothing";
}

INSTANTIATE_TEST_SUITE_P(Zooms, CulledRepaintTest,
                         ::testing::Values(RRepaintCase{1.0, 1}, RRepaintCase{2.0, 1},
                                           RRepaintCase{0.5, 1}, RRepaintCase{1.0, 3},
                                           RRepaintCase{0.5, 4}, RRepaintCase{2.0, 9}));

// Loading paints every object as it is added, unless it lies wholly off the
// screen: the screen ends as if each had been painted in turn.
TEST(CulledLoadTest, LeavesTheScreenOfPaintingEveryObject) {
  TMessageRecorder Messages;
  TDrawingBench Source;
  BuildDrawing(Source);
  QTemporaryDir Scratch;
  const QString Name = Scratch.filePath(QStringLiteral("culling-load-test.zad"));
  Source.Dispatcher.SaveToFile(Name);

  TDrawingBench Loaded;
  Scribble(Loaded.Screen.Image());
  Loaded.Dispatcher.LoadFromFile(Name);
  const QImage Culled = Loaded.Screen.Image().copy();
  ASSERT_GT(Loaded.Dispatcher.Count(), 20);

  Scribble(Loaded.Screen.Image());
  for (TDrawAbstract* Object : Loaded.Dispatcher.Objects())
    Object->Paint();
  EXPECT_TRUE(Culled == Loaded.Screen.Image());
}

// Two copies of one drawing: one hit-tested by the dispatcher, which passes
// by objects that cannot be hit, the other by asking every object. Both give
// the same answer at every point, and every object ends in the same state
// (connectors insert points where a hit falls on a segment). An object passed
// by is one whose own hit test, asked on its twin, misses and changes
// nothing. Between sweeps both drawings go through the same drag of a
// connector end (which asks for the object under the moved end), the same
// drag of a label and the same scroll.
TEST(CulledHitTest, AsksEveryObjectThatCouldBeHitAndAnswersAsThePlainScan) {
  TMessageRecorder Messages;
  TDrawingBench Checked;
  TDrawingBench Plain;
  BuildDrawing(Checked);
  BuildDrawing(Plain);
  TDrawDispecherPro& A = Checked.Dispatcher;
  TDrawDispecherPro& B = Plain.Dispatcher;
  ASSERT_EQ(A.Count(), B.Count());

  int32_t Hits = 0;
  int32_t Skipped = 0;
  const auto Sweep = [&](int32_t Step) {
    ExpectSameHitTests(A, B, {-60, -30, 640, 620}, Step, Hits, Skipped);
  };

  Sweep(11);
  for (TDrawingBench* Bench : {&Checked, &Plain}) {
    DragBy(*Bench, {290, 290}, {-6, 3}, 10);
    DragBy(*Bench, {215, 175}, {9, -6}, 6);
    Bench->Dispatcher.ShiftOrigins({12, -9});
  }
  Sweep(8);
  EXPECT_GT(Hits, 100);
  EXPECT_GT(Skipped, 10000);
}

// A rectangle that tells whether it may be hit as it is told to, and records
// every hit test asked of it.
class TCountingProbe final : public TRectObj {
public:
  TCountingProbe(std::vector<std::string>& Log, std::string Name, bool MayBeHit)
      : Log(Log), Name(std::move(Name)), MayBeHit(MayBeHit) {
    SetBounds({0, 0, 50, 50});
    Clickable = true;
  }
  bool MayBeHitAt(const TPoint&) override { return MayBeHit; }
  bool IsPointIn(const TPoint& P) override {
    Log.push_back(Name);
    return TRectObj::IsPointIn(P);
  }

private:
  std::vector<std::string>& Log;
  std::string Name;
  bool MayBeHit;
};

// The dispatcher asks, in list order, every object that may be hit, also
// those under a hit, and no other.
TEST(CulledHitTest, DispatcherAsksExactlyTheObjectsThatMayBeHitInListOrder) {
  std::vector<std::string> Log;
  TDrawingBench Bench;
  for (const char* Name : {"a", "b", "c", "d", "e"})
    Bench.Add(new TCountingProbe(Log, Name, std::string("bd").find(Name) == std::string::npos));
  EXPECT_EQ(Bench.Dispatcher.FindObjectAt({10, 10}), 4);
  EXPECT_EQ(Log, (std::vector<std::string>{"a", "c", "e"}));
}

class TDerivedConnector final : public TConnectPro {};
class TDerivedText final : public TNotResizeRectObj {};
class TDerivedPicture final : public TResizeBitMapObj {};

// A class derived from a drawing class may paint or be hit elsewhere: until
// it says otherwise, it is always painted and always asked.
TEST(CulledHitTest, SubclassesOfDrawingClassesAreAlwaysPaintedAndAsked) {
  TDrawingBench Bench;
  TDerivedConnector Connector;
  Connector.AddPoint({1000, 1000});
  Connector.AddPoint({1100, 1000});
  Connector.SetPointIndex(-1);
  TDerivedText Text;
  TDerivedPicture Picture;
  for (TDrawAbstract* Object : std::vector<TDrawAbstract*>{&Connector, &Text, &Picture}) {
    Object->Canvas = &Bench.Screen.Canvas();
    TRect Bounds;
    EXPECT_FALSE(Object->GetPaintBounds(Bounds)) << Object->ClassName();
    EXPECT_TRUE(Object->MayBeHitAt({-500, -500})) << Object->ClassName();
  }
}

} // namespace
