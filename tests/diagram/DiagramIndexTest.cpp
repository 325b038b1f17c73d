#include "diagram/CADDispatcher.h"

#include "DiagramTestSupport.h"
#include "drawing/Lines.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

const TPinSpec IntIn{1, "in", true, vtInteger};
const TPinSpec IntOut{1, "out", false, vtInteger};

// Empty when the index agrees with a full scan at points all over the screen
// and around it, else the first disagreement and where.
std::string IndexFault(TDrawDispecherPro& Dispatcher) {
  for (int32_t Y = -40; Y < 340; Y += 17)
    for (int32_t X = -40; X < 440; X += 19)
      if (std::string Fault = Dispatcher.CheckIndexAgainstFullScan({X, Y}); !Fault.empty())
        return Fault + " at " + std::to_string(X) + "," + std::to_string(Y);
  return Dispatcher.CheckIndexAgainstFullScan({0, 0}, {100, 50, 180, 120});
}

struct REdit {
  const char* Name;
  std::function<void(TDiagramBench&)> Apply;
};

TBlockPro* FirstBlock(TDiagramBench& Bench) { return Bench.All<TBlockPro>().front(); }

// One diagram goes through every kind of edit in turn; after each, the index
// holds every object's current box and gives every object a hit test or a
// repaint must ask.
TEST(DiagramIndex, AgreesWithAFullScanAfterEveryKindOfEdit) {
  TDiagramBench Bench;
  TSatoLine* Bar = nullptr;
  const QString Name = QDir::temp().filePath("diagram-index-test.zad");
  const std::vector<REdit> Edits = {
      {"build",
       [&](TDiagramBench& B) {
         B.AddBlock({30, 51}, {IntOut}, "S");
         B.AddBlock({240, 51}, {IntIn}, "T");
         TDrawPoint* Left = B.AddJunction({20, 190});
         TDrawPoint* Right = B.AddJunction({140, 260});
         B.Wire(Left, Right);
         Bar = new TSatoLine;
         Bar->Dispatcher = &B.Dispatcher;
         Bar->SetPosition(300, 200);
         Bar->Clickable = true;
         B.Dispatcher.AddObject(Bar);
       }},
      {"connector drawn from pin to pin", [](TDiagramBench& B) { B.Drag({57, 60}, {{150, 61}, {243, 60}}); }},
      {"bend dragged", [](TDiagramBench& B) { B.Drag({150, 61}, {{150, 90}, {150, 120}}); }},
      {"block dragged", [](TDiagramBench& B) { B.Drag({40, 60}, {{50, 80}, {60, 110}}); }},
      {"junction dragged", [](TDiagramBench& B) { B.Drag({23, 193}, {{30, 200}, {45, 215}}); }},
      {"split", [](TDiagramBench& B) { B.DoubleClick(92, 238); }},
      {"free connectors merged",
       [](TDiagramBench& B) {
         B.AddConnect({{210, 170}, {260, 170}});
         B.AddConnect({{269, 170}, {300, 150}, {420, 150}});
         B.Drag({260, 170}, {{266, 170}});
       }},
      {"resized", [&](TDiagramBench&) { Bar->SetSize({0, 0, 60, 25}); }},
      {"mirrored", [](TDiagramBench& B) { FirstBlock(B)->SetMirrored(true); }},
      {"renamed", [](TDiagramBench& B) { FirstBlock(B)->SetCaption("a much longer caption"); }},
      {"scrolled",
       [](TDiagramBench& B) {
         for (TDrawAbstract* Object : B.Dispatcher.Objects())
           Object->ShiftOrigin({15, -11});
       }},
      {"zoomed", [](TDiagramBench&) { ZoomFactor = 2.0; }},
      {"hit tests", [](TDiagramBench& B) { B.Move(150, 100); }},
      {"block deleted",
       [](TDiagramBench& B) {
         TDrawDispecherPro::TEventScope Scope(B.Dispatcher);
         FirstBlock(B)->Delete();
       }},
      {"saved and loaded",
       [&](TDiagramBench& B) {
         ZoomFactor = 1.0;
         B.Dispatcher.SaveToFile(Name);
         B.Dispatcher.Clear();
         B.Dispatcher.FlushPendingFree();
         B.Dispatcher.LoadFromFile(Name);
       }},
      {"loaded again over the drawing", [&](TDiagramBench& B) { B.Dispatcher.LoadFromFile(Name); }},
      {"cleared",
       [](TDiagramBench& B) {
         B.Dispatcher.Clear();
         B.Dispatcher.FlushPendingFree();
       }},
  };
  for (const REdit& Edit : Edits) {
    Edit.Apply(Bench);
    Bench.Screen.Update();
    EXPECT_EQ(IndexFault(Bench.Dispatcher), "") << "after " << Edit.Name;
  }
  QFile::remove(Name);
}

// A rectangle that moves without telling its dispatcher.
class TSilentMover final : public TRectObj {
public:
  void MoveSilently(int32_t Left) { FLeft = Left; }
  bool GetPaintBounds(TRect& R) override { return FilledPaintBounds(R); }
  bool MayBeHitAt(const TPoint& P) override { return TRectObj::IsPointIn(P); }
};

TEST(DiagramIndex, CheckFindsAnObjectMovedBehindTheIndexsBack) {
  TDiagramBench Bench;
  auto* Mover = new TSilentMover;
  Mover->Dispatcher = &Bench.Dispatcher;
  Mover->SetBounds({10, 10, 30, 30});
  Mover->Clickable = true;
  Bench.Dispatcher.AddObject(Mover);
  EXPECT_EQ(Bench.Dispatcher.CheckIndexAgainstFullScan({20, 20}), "");
  Mover->MoveSilently(200);
  EXPECT_NE(Bench.Dispatcher.CheckIndexAgainstFullScan({205, 20}), "");
  Mover->GeometryChanged();
  EXPECT_EQ(Bench.Dispatcher.CheckIndexAgainstFullScan({205, 20}), "");
  EXPECT_EQ(Bench.Dispatcher.ObjectAt({205, 20}), Mover);
}

} // namespace
