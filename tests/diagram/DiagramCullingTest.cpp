#include "diagram/CADDispatcher.h"

#include "DiagramTestSupport.h"
#include "tests/drawing/CullingTestSupport.h"

#include <gtest/gtest.h>

namespace {

const TPinSpec IntIn{1, "in", true, vtInteger};
const TPinSpec IntOut{1, "out", false, vtInteger};
const TPinSpec RealIn{2, "x", true, vtReal};
const TPinSpec RealOut{3, "y", false, vtReal};

// Blocks with labelled pins (one mirrored, some beyond the screen's edges),
// connectors drawn from pin to pin with the mouse, junction points branching
// them, a connector split at a new junction point and two free connectors
// merged into one. Built the same way every time.
void BuildDiagram(TDiagramBench& Bench) {
  TBlockPro* Source = Bench.AddBlock({30, 51}, {IntOut, RealOut}, "S", "Source");
  Bench.AddBlock({240, 51}, {IntIn, RealIn}, "T", "Sink");
  TBlockPro* Turned = Bench.AddBlock({150, 170}, {IntIn, RealOut}, "M", "Mirrored");
  Turned->SetMirrored(true);
  Bench.AddBlock({-20, 250}, {IntIn}, "Edge");
  Bench.AddBlock({370, 270}, {RealIn, IntOut}, "Corner");
  Bench.Drag({57, 60}, {{120, 60}, {180, 62}, {243, 60}});
  TDrawPoint* Fork = Bench.AddJunction({100, 140});
  TDrawPoint* Far = Bench.AddJunction({330, 220});
  Bench.Wire(Turned->Pin(1), Fork);
  Bench.Wire(Fork, Far);
  Bench.Wire(Source->Pin(1), Fork);
  TDrawPoint* Left = Bench.AddJunction({20, 190});
  TDrawPoint* Right = Bench.AddJunction({140, 260});
  TCADConnect* Long = Bench.AddConnect({{23, 193}, {80, 193}, {80, 263}, {143, 263}});
  Left->AttachEnd(Long, Long->PointAt(0));
  Right->AttachEnd(Long, Long->PointAt(3));
  Bench.DoubleClick(80, 230);
  Bench.AddConnect({{210, 120}, {260, 120}});
  Bench.AddConnect({{269, 120}, {300, 150}, {420, 150}});
  Bench.Drag({260, 120}, {{266, 120}});
  Bench.AddLabel("note", {300, 10});
  Bench.Screen.Update();
}

class DiagramCulledRepaintTest : public ::testing::TestWithParam<double> {};

TEST_P(DiagramCulledRepaintTest, GivesThePixelsOfAPlainRepaint) {
  TDiagramBench Bench;
  BuildDiagram(Bench);
  ASSERT_EQ(Bench.All<TDrawPoint>().size(), 5U);
  ZoomFactor = GetParam();
  const std::vector<QRegion> Areas = RepaintAreas(Bench.Screen, Bench.Dispatcher);
  int32_t Skipped = 0;
  for (size_t A = 0; A < Areas.size(); ++A) {
    Skipped += PassedBy(Bench.Screen, Bench.Dispatcher, Areas[A]);
    const QImage Culled = CulledRepaint(Bench.Screen, Areas[A], 1);
    const QImage Plain = PlainRepaint(Bench.Screen, Bench.Dispatcher, Areas[A], 1);
    EXPECT_TRUE(Culled == Plain) << "area " << A;
  }
  EXPECT_GT(Skipped, 0) << "no object was passed by: the test shows nothing";
}

INSTANTIATE_TEST_SUITE_P(Zooms, DiagramCulledRepaintTest, ::testing::Values(1.0, 2.0, 0.5));

// Every diagram class knows where it paints and where it can be hit.
TEST(DiagramCulling, EveryDiagramClassKnowsItsBounds) {
  TDiagramBench Bench;
  BuildDiagram(Bench);
  for (TDrawAbstract* Object : Bench.Dispatcher.Objects()) {
    TRect Bounds;
    EXPECT_TRUE(Object->GetPaintBounds(Bounds)) << Object->ClassName();
  }
}

class DiagramCulledHitTest : public ::testing::TestWithParam<double> {};

// As for plain drawings: two copies, one hit-tested by the dispatcher and one
// by asking every object, give the same answers and end in the same state; an
// object passed by misses on its twin and changes nothing. Between sweeps
// both go through the same block drag, connector end drag and scroll.
TEST_P(DiagramCulledHitTest, AnswersAsThePlainScan) {
  TDiagramBench Checked;
  TDiagramBench Plain;
  BuildDiagram(Checked);
  BuildDiagram(Plain);
  ZoomFactor = GetParam();
  TDrawDispecherPro& A = Checked.Dispatcher;
  TDrawDispecherPro& B = Plain.Dispatcher;
  ASSERT_EQ(A.Count(), B.Count());
  int32_t Hits = 0;
  int32_t Skipped = 0;
  const auto Sweep = [&](int32_t Step) {
    ExpectSameHitTests(A, B, {-40, -30, 440, 330}, Step, Hits, Skipped);
  };

  Sweep(9);
  for (TDiagramBench* Bench : {&Checked, &Plain}) {
    Bench->Drag({160, 180}, {{170, 190}, {185, 196}});
    Bench->Drag({300, 150}, {{310, 140}, {330, 120}});
    Bench->Dispatcher.ShiftOrigins({12, -9});
  }
  Sweep(7);
  EXPECT_GT(Hits, 50);
  EXPECT_GT(Skipped, 10000);
}

INSTANTIATE_TEST_SUITE_P(Zooms, DiagramCulledHitTest, ::testing::Values(1.0, 2.0, 0.5));

} // namespace
