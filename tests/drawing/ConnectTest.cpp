#include "drawing/Connect.h"

#include "drawing/Geometry.h"
#include "platform/Canvas.h"

#include <QImage>
#include <QRegion>

#include "../common/TestServices.h"
#include "ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::vector<TPoint> PointsOf(const TConnectPro& Connector) {
  std::vector<TPoint> Result;
  for (int32_t I = 0; I < Connector.PointCount(); ++I)
    Result.push_back(Connector.GetPoint(I));
  return Result;
}

// Appends to the points already there, so the connector must be empty for Points to become its
// whole list.
void SetPoints(TConnectPro& Connector, const std::vector<TPoint>& Points) {
  for (const TPoint& P : Points)
    Connector.AddPoint(P);
}

// PointIndex and After are the state expected once the hit test has run: the index of the point
// taken or inserted, -1 on a miss, and the full list of points.
struct THitCase {
  const char* Name;
  std::vector<TPoint> Points;
  TPoint At;
  bool Hit;
  int32_t PointIndex;
  std::vector<TPoint> After;
};

class TConnectHit : public ::testing::TestWithParam<THitCase> {};

// The hit test takes a point near P, or inserts P into the segment under it.
TEST_P(TConnectHit, TakesOrInsertsAPoint) {
  const THitCase& Case = GetParam();
  TConnectPro Connector;
  SetPoints(Connector, Case.Points);
  EXPECT_EQ(Connector.IsPointIn(Case.At), Case.Hit);
  // A new connector starts at index 0, so the -1 expected on a miss shows that the hit test clears
  // the index.
  EXPECT_EQ(Connector.PointIndex(), Case.PointIndex);
  EXPECT_EQ(PointsOf(Connector), Case.After);
}

const std::vector<TPoint> Bend{{0, 0}, {30, 0}, {30, 30}};
const std::vector<TPoint> Diagonal{{0, 0}, {30, 30}};

// {28, 3} is 2 and 3 units from the corner {30, 0}, so the corner is taken and nothing inserted.
// {14, 18} is about 2.8 units from the diagonal and hits; {10, 20} is about 7 away and misses.
// {40, 40} lies on the diagonal's extension, but past its end.
INSTANTIATE_TEST_SUITE_P(
    Cases, TConnectHit,
    ::testing::Values(
        THitCase{"OnHorizontalSegment", Bend, {15, 0}, true, 1, {{0, 0}, {15, 0}, {30, 0}, {30, 30}}},
        THitCase{"BesideHorizontalSegment", Bend, {15, 3}, false, -1, Bend},
        THitCase{"NearBend", Bend, {28, 3}, true, 1, Bend},
        THitCase{"OnVerticalSegment", Bend, {30, 12}, true, 2, {{0, 0}, {30, 0}, {30, 12}, {30, 30}}},
        THitCase{"NearDiagonal", Diagonal, {14, 18}, true, 1, {{0, 0}, {14, 18}, {30, 30}}},
        THitCase{"OffDiagonal", Diagonal, {10, 20}, false, -1, Diagonal},
        THitCase{"BeyondSegmentBox", Diagonal, {40, 40}, false, -1, Diagonal},
        THitCase{"NoPoints", {}, {0, 0}, false, -1, {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Only the segments' surroundings can be hit: the pre-check passes the far
// corner of a bend by, until a hit test has taken a point.
TEST(TConnectPro, PreCheckFollowsTheSegmentsNotTheirBox) {
  TConnectPro Connector;
  SetPoints(Connector, Bend);
  // The index starts at 0, which would count as a taken point and let the pre-check pass anywhere.
  Connector.SetPointIndex(-1);
  // {5, 25} is inside the box of the bend but 25 units from either segment; the points expected to
  // pass below are at most 5 units away in each direction.
  EXPECT_FALSE(Connector.MayBeHitAt({5, 25}));
  EXPECT_FALSE(Connector.IsPointIn({5, 25}));
  EXPECT_TRUE(Connector.MayBeHitAt({25, 5}));
  EXPECT_TRUE(Connector.MayBeHitAt({-5, -5}));
  EXPECT_TRUE(Connector.MayBeHitAt({35, 30}));
  // With a point taken, even a miss has an effect, since the full hit test resets the index to -1.
  // The pre-check must therefore let it run.
  Connector.SetPointIndex(1);
  EXPECT_TRUE(Connector.MayBeHitAt({5, 25}));
}

TEST(TConnectPro, ConstructedSelectableInLineColour) {
  TConnectPro Connector;
  EXPECT_TRUE(Connector.Selectable);
  EXPECT_EQ(Connector.Color, LineColor);
  EXPECT_EQ(Connector.PointIndex(), 0);
  EXPECT_TRUE(Connector.IsConnector());
}

TEST(TConnectPro, RemoveRedundantPointsSweepsPointsOnTheChord) {
  TDrawingBench Scene;
  auto* Connector = Scene.Add(new TConnectPro);
  SetPoints(*Connector, {{0, 0}, {15, 0}, {30, 0}, {30, 30}});
  Connector->SetPointIndex(3);
  // {15, 0} lies on the line from {0, 0} to {30, 0} and goes; the corner at {30, 0} stays.
  Connector->RemoveRedundantPoints();
  EXPECT_EQ(PointsOf(*Connector), (std::vector<TPoint>{{0, 0}, {30, 0}, {30, 30}}));
  // The sweep leaves the index alone, so 3 is now past the last point, which has index 2.
  EXPECT_EQ(Connector->PointIndex(), 3);
}

TEST(TConnectPro, RemoveRedundantPointsLeavesTwoPoints) {
  TConnectPro Connector;
  // Even two equal points are kept: the sweep does not go below two.
  SetPoints(Connector, {{0, 0}, {0, 0}});
  Connector.RemoveRedundantPoints();
  EXPECT_EQ(Connector.PointCount(), 2);
}

TEST(TConnectPro, SweepGivesUpAfterSixHundredTries) {
  TMessageRecorder Messages;
  TDrawingBench Scene;
  auto* Connector = Scene.Add(new TConnectPro);
  // The points zigzag between Y 0 and 40, so none lies on the line between its neighbours. The
  // sweep finds nothing to remove and runs into its limit before the end of the 700 points.
  for (int32_t I = 0; I < 700; ++I)
    Connector->AddPoint(TPoint{I * 10, (I % 2) * 40});
  Connector->RemoveRedundantPoints();
  EXPECT_EQ(Messages.Messages, std::vector<std::string>{"WachDog make Break: While Connect"});
  EXPECT_EQ(Connector->PointCount(), 700);
}

TEST(TConnectPro, DeleteCurrentPointKeepsTheNeighbours) {
  TDrawingBench Scene;
  auto* Connector = Scene.Add(new TConnectPro);
  SetPoints(*Connector, {{0, 0}, {15, 5}, {30, 0}});
  Connector->SetPointIndex(1);
  Connector->DeleteCurrentPoint();
  EXPECT_EQ(PointsOf(*Connector), (std::vector<TPoint>{{0, 0}, {30, 0}}));
  EXPECT_EQ(Connector->PointIndex(), 0);

  // An index past the end is ignored. With a valid index, a connector of two points would delete
  // itself instead.
  Connector->SetPointIndex(7);
  Connector->DeleteCurrentPoint();
  EXPECT_EQ(Connector->PointCount(), 2);
}

// With two points the connector deletes itself; it stays readable until the
// event that deleted it ends.
TEST(TConnectPro, DeleteCurrentPointOfTwoDeletesTheConnector) {
  TDrawingBench Scene;
  {
    TDrawDispecherPro::TEventScope Scope(Scene.Dispatcher);
    auto* Connector = Scene.Add(new TConnectPro);
    SetPoints(*Connector, {{0, 0}, {30, 0}});
    Connector->SetPointIndex(0);
    Connector->DeleteCurrentPoint();
    // The connector leaves the list at once, while the object itself lives until Scope ends;
    // without Scope these reads would not be covered.
    EXPECT_EQ(Connector->IndexInList(), -1);
    EXPECT_EQ(Connector->PointCount(), 2);
  }
  EXPECT_EQ(Scene.Dispatcher.Count(), 0);
}

TEST(TConnectPro, MouseMoveMovesTheTakenPointOnly) {
  TDrawingBench Scene;
  auto* Connector = Scene.Add(new TConnectPro);
  SetPoints(*Connector, Bend);
  // The miss sets the index to -1, so the move that follows has no point to act on. Without it,
  // index 0 would still be current.
  ASSERT_FALSE(Connector->IsPointIn(TPoint{100, 100}));
  Connector->MouseMove(TPoint{50, 50});
  EXPECT_EQ(PointsOf(*Connector), Bend);

  // {29, 1} is close enough to take the corner at index 1 without inserting a point. The move then
  // puts that corner exactly at the pointer.
  ASSERT_TRUE(Connector->IsPointIn(TPoint{29, 1}));
  Connector->MouseMove(TPoint{60, 3});
  EXPECT_EQ(PointsOf(*Connector), (std::vector<TPoint>{{0, 0}, {60, 3}, {30, 30}}));
}

// Moving an end brings the connector to the top; the diagram's dispatcher
// relies on that to find what lies under the end.
TEST(TConnectPro, MovingAnEndBringsTheConnectorToFront) {
  TDrawingBench Scene;
  auto* Connector = Scene.Add(new TConnectPro);
  SetPoints(*Connector, Bend);
  // A second connector on top leaves the first at index 0, so index 1 later proves that it was
  // raised.
  Scene.Add(new TConnectPro);
  ASSERT_TRUE(Connector->IsPointIn(TPoint{0, 0}));
  Connector->MouseMove(TPoint{3, 90});
  EXPECT_EQ(Connector->IndexInList(), 1);
  EXPECT_EQ(Connector->GetPoint(0), (TPoint{3, 90}));
}

TEST(TConnectPro, SelectShowsRedOnceThenReturnsToLineColour) {
  TDrawingBench Scene;
  auto* Connector = Scene.Add(new TConnectPro);
  SetPoints(*Connector, {{10, 20}, {100, 20}});
  Connector->Select();
  EXPECT_TRUE(Connector->Selected);
  // Select paints at once in the selection colour, but Color is already back to LineColor, so the
  // next paint uses the line colour again.
  EXPECT_EQ(PixelAt(Scene, 50, 20), SelectedLineColor);
  EXPECT_EQ(Connector->Color, LineColor);
  Connector->Unselect();
  EXPECT_FALSE(Connector->Selected);
  EXPECT_EQ(PixelAt(Scene, 50, 20), LineColor);
}

TEST(TConnectPro, RecordHoldsColourAndPoints) {
  TConnectPro Connector;
  Connector.Color = clBlue;
  SetPoints(Connector, {{1, 2}, {3, 4}});
  // After the base record come four bytes of colour, a four-byte count and two four-byte
  // coordinates per point, low byte first: 4 + 4 + 2 * 8 = 24 bytes.
  EXPECT_EQ(AfterBaseRecord(SaveRecord(Connector)),
            (std::vector<uint8_t>{0x00, 0x00, 0xFF, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                                  0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x04, 0x00,
                                  0x00, 0x00}));
}

// A damaged count cannot read past the data or allocate for points that are
// not there.
TEST(TConnectPro, DamagedPointCountStopsAtTheEndOfTheData) {
  TMessageRecorder Messages;
  TConnectPro Source;
  SetPoints(Source, {{1, 2}, {3, 4}});
  std::vector<uint8_t> Record = SaveRecord(Source);
  // The count follows the four colour bytes. Changing its lowest and highest bytes turns 2 into
  // 0x7F0000FF, a huge but still positive number.
  Record[BaseRecordSize + 4] = 0xFF;
  Record[BaseRecordSize + 7] = 0x7F;

  TConnectPro Loaded;
  EXPECT_EQ(LoadRecord(Loaded, Record), 0);
  EXPECT_EQ(PointsOf(Loaded), (std::vector<TPoint>{{1, 2}, {3, 4}}));
  EXPECT_EQ(Messages.Messages.size(), 1U);
}

// A connector read from a file has taken no point, so the first hit test
// after a load need not ask it wherever the press falls.
TEST(TConnectPro, LoadedConnectorHasNoTakenPoint) {
  TConnectPro Source;
  SetPoints(Source, {{1, 2}, {3, 4}, {5, 6}});
  ASSERT_EQ(Source.PointIndex(), 0);
  TConnectPro Loaded;
  LoadRecord(Loaded, SaveRecord(Source));
  EXPECT_EQ(Loaded.PointIndex(), -1);
  EXPECT_FALSE(Loaded.HitAnywhere());
  EXPECT_FALSE(Loaded.MayBeHitAt({100, 100}));
}

// A connector that crosses a small clipped canvas many times paints the same
// pixels, and leaves the pen where and as drawing every segment leaves it,
// whether or not its segments elsewhere are passed by.
TEST(TConnectPro, PaintOnASmallClipMatchesEverySegmentDrawn) {
  TZoomGuard Zoom;
  TConnectPro Connector;
  for (int32_t I = 0; I < 400; ++I)
    Connector.AddPoint({(I * 37) % 900 - 300, (I * 53) % 700 - 200});
  const QRegion Clip = QRegion(10, 10, 40, 30) + QRegion(60, 5, 20, 70);
  QImage Culled(100, 80, QImage::Format_RGB32);
  Culled.fill(Qt::white);
  QImage Full = Culled;
  TCanvas Canvas(&Culled);
  Canvas.SetClip(Clip);
  Canvas.Pen.Width = 2;
  Connector.Canvas = &Canvas;
  Connector.Color = clRed;
  Connector.Paint();
  TCanvas Reference(&Full);
  Reference.SetClip(Clip);
  Reference.Pen.Width = 2;
  for (int32_t I = 1; I < Connector.PointCount(); ++I)
    DrawSegment(Reference, SegmentToWindow(SegmentFromPoints(Connector.GetPoint(I - 1),
                                                             Connector.GetPoint(I))),
                clRed);
  EXPECT_TRUE(Culled == Full);
  EXPECT_EQ(Canvas.PenPos, Reference.PenPos);
  EXPECT_EQ(Canvas.Pen.Color, Reference.Pen.Color);
}

class TChangedAreas final : public TCanvasObserver {
public:
  void CanvasChanged(const TRect& Area) override { Areas.push_back(Area); }
  std::vector<TRect> Areas;
};

struct TZoomedPaintCase {
  friend void PrintTo(const TZoomedPaintCase& Case, std::ostream* Out) { *Out << Case.Name; }
  const char* Name;
  double Zoom;
  TPen Pen;
  bool Clipped;
};

class TConnectZoomedPaint : public ::testing::TestWithParam<TZoomedPaintCase> {};

// At every zoom the connector paints the pixels, reports the changed areas
// and leaves the pen of drawing each segment on a canvas of its own, on a
// picture that shows what a not-xor pen does.
TEST_P(TConnectZoomedPaint, MatchesEverySegmentDrawnApart) {
  const TZoomedPaintCase& Case = GetParam();
  TZoomGuard Zoom;
  ZoomFactor = Case.Zoom;
  TConnectPro Connector;
  // Points spread over the screen and a little beyond it at every zoom.
  for (int32_t I = 0; I < 300; ++I)
    Connector.AddPoint({static_cast<int32_t>(((I * 37) % 190 - 20) / Case.Zoom),
                        static_cast<int32_t>(((I * 53 + I / 7) % 150 - 15) / Case.Zoom)});
  const QRegion Clip = Case.Clipped ? QRegion(4, 6, 70, 50) + QRegion(90, 30, 50, 80) : QRegion();
  QImage Background(150, 120, QImage::Format_RGB32);
  for (int Y = 0; Y < Background.height(); ++Y)
    for (int X = 0; X < Background.width(); ++X)
      Background.setPixel(X, Y, qRgb(X * 3 % 256, Y * 5 % 256, 200));
  const auto Prepared = [&](TCanvas& Canvas, TChangedAreas& Log) {
    Canvas.Pen = Case.Pen;
    Canvas.SetObserver(&Log);
    if (Case.Clipped)
      Canvas.SetClip(Clip);
  };

  QImage Painted = Background.copy();
  TChangedAreas PaintedAreas;
  TCanvas Canvas(&Painted);
  Prepared(Canvas, PaintedAreas);
  Canvas.BeginBatch();
  Connector.Canvas = &Canvas;
  Connector.Color = clRed;
  Connector.Paint();
  Canvas.EndBatch();

  QImage Apart = Background.copy();
  TChangedAreas ApartAreas;
  TPoint LastEnd;
  for (int32_t I = 1; I < Connector.PointCount(); ++I) {
    TCanvas Single(&Apart);
    Prepared(Single, ApartAreas);
    DrawSegment(Single, SegmentToWindow(SegmentFromPoints(Connector.GetPoint(I - 1),
                                                          Connector.GetPoint(I))),
                clRed);
    LastEnd = Single.PenPos;
  }
  EXPECT_TRUE(Painted == Apart);
  EXPECT_EQ(PaintedAreas.Areas, ApartAreas.Areas);
  EXPECT_GT(ApartAreas.Areas.size(), 20U);
  EXPECT_EQ(Canvas.PenPos, LastEnd);
  EXPECT_EQ(Canvas.Pen.Color, clRed);
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, TConnectZoomedPaint,
    ::testing::Values(
        TZoomedPaintCase{"Smallest", 0.2, {}, false},
        TZoomedPaintCase{"SmallestClipped", 0.2, {}, true},
        TZoomedPaintCase{"SmallestNotXor", 0.2, {clBlack, 1, pmNotXor, psSolid}, false},
        TZoomedPaintCase{"OddDotted", 0.37, {clBlack, 1, pmCopy, psDot}, true},
        TZoomedPaintCase{"OddWide", 0.37, {clBlack, 3, pmCopy, psSolid}, false},
        TZoomedPaintCase{"OneNotXorDotted", 1.0, {clBlack, 1, pmNotXor, psDot}, true},
        TZoomedPaintCase{"OneWideNotXor", 1.0, {clBlack, 4, pmNotXor, psSolid}, true},
        TZoomedPaintCase{"Grown", 2.5, {}, true},
        TZoomedPaintCase{"GrownWide", 2.5, {clBlack, 2, pmCopy, psSolid}, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(TConnectPro, ShiftOriginMovesEveryPoint) {
  TConnectPro Connector;
  SetPoints(Connector, {{0, 0}, {30, 0}});
  // The new origin is subtracted from each point: {30, 0} becomes {30 - 3, 0 + 6} = {27, 6}. Left
  // and Top stay 0, as only the points carry the position.
  Connector.ShiftOrigin(TPoint{3, -6});
  EXPECT_EQ(PointsOf(Connector), (std::vector<TPoint>{{-3, 6}, {27, 6}}));
  EXPECT_EQ(Connector.Left(), 0);
  EXPECT_EQ(Connector.Top(), 0);
}

// Pressing a segment makes a bend that follows the pointer.
TEST(TConnectPro, DragThroughTheDispatcherMakesABend) {
  TDrawingBench Scene;
  auto* Connector = Scene.Add(new TConnectPro);
  SetPoints(*Connector, {{0, 30}, {90, 30}});
  // The press inserts {45, 30} between the ends, and three steps of {1, 20} carry it to {48, 90}.
  DragBy(Scene, {45, 30}, {1, 20}, 3);
  EXPECT_EQ(PointsOf(*Connector), (std::vector<TPoint>{{0, 30}, {48, 90}, {90, 30}}));
  // The pixel under the press was on the old straight line; white shows that the line was erased
  // there.
  EXPECT_EQ(PixelAt(Scene, 45, 30), clWhite);
}

} // namespace
