#include "bench/BenchDiagram.h"

#include "tests/diagram/DiagramTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

struct RComposition {
  int32_t Count;
  int32_t Blocks;
  int32_t Labels;
  int32_t Connectors;
  int32_t Junctions;
};

// Whole units, units with free labels to make up the count, and a count
// below one unit.
TEST(BenchDiagram, HasTheCountAndTheMixOfObjectsAsked) {
  const RComposition Cases[] = {
      {1000, 160, 600, 200, 40},
      {1013, 160, 613, 200, 40},
      {10, 0, 10, 0, 0},
  };
  for (const RComposition& Case : Cases) {
    TDiagramBench Bench;
    bench::MakeBenchDiagram(Bench.Dispatcher, Case.Count);
    EXPECT_EQ(Bench.Dispatcher.Count(), Case.Count);
    EXPECT_EQ(Bench.All<TBlockPro>().size(), size_t(Case.Blocks)) << Case.Count;
    EXPECT_EQ(Bench.All<TNotResizeText>().size(), size_t(Case.Labels)) << Case.Count;
    EXPECT_EQ(Bench.All<TCADConnect>().size(), size_t(Case.Connectors)) << Case.Count;
    EXPECT_EQ(Bench.All<TDrawPoint>().size(), size_t(Case.Junctions)) << Case.Count;
  }
}

// The drawing-unit box of all an object covers, connectors too.
TRect BoxOf(TDrawAbstract& Object) {
  TRect Box;
  return Object.GetIndexBounds(Box) ? Box : TRect{-1, -1, -1, -1};
}

// The objects whose box meets the screen's square.
size_t ObjectsOnScreen(const TDrawDispecherPro& Dispatcher) {
  return static_cast<size_t>(std::count_if(
      Dispatcher.Objects().begin(), Dispatcher.Objects().end(), [](TDrawAbstract* Object) {
        const TRect Box = BoxOf(*Object);
        return Box.Left < bench::ScreenSide && Box.Top < bench::ScreenSide && Box.Right >= 0 &&
               Box.Bottom >= 0;
      }));
}

// The spread diagram keeps every object inside its area, and its screen holds
// about as many objects at four and at sixteen times the objects, where the
// dense diagram's screen would hold sixteen times as many. (Below 4,000
// objects a screen holds a handful of units, too few to compare.)
TEST(BenchDiagram, SpreadKeepsTheObjectsOnAScreenAtEverySize) {
  size_t Smallest = 0;
  for (const int32_t Count : {4000, 16000, 64000}) {
    const int32_t Side = bench::SpreadSide(Count);
    TDiagramBench Bench;
    bench::MakeBenchDiagram(Bench.Dispatcher, Count, Side);
    ASSERT_EQ(Bench.Dispatcher.Count(), Count);
    // The labels of a unit at the left or top edge reach a little past it;
    // a unit whose corner is near the right or bottom edge reaches past it.
    constexpr int32_t Spill = 20;
    const int32_t Reach = Side + bench::UnitRoom;
    for (TDrawAbstract* Object : Bench.Dispatcher.Objects()) {
      const TRect Box = BoxOf(*Object);
      ASSERT_TRUE(Box.Left >= -Spill && Box.Top >= -Spill && Box.Right <= Reach &&
                  Box.Bottom <= Reach)
          << Count << ": " << Box.Left << ", " << Box.Top << ", " << Box.Right << ", "
          << Box.Bottom;
    }
    const size_t OnScreen = ObjectsOnScreen(Bench.Dispatcher);
    if (Smallest == 0)
      Smallest = OnScreen;
    EXPECT_GT(OnScreen, Smallest * 2 / 3) << Count;
    EXPECT_LT(OnScreen, Smallest * 3 / 2) << Count;
  }
}

// Empty when the net of Pin (the pin, its connector and whatever lies
// behind) has one output and one value type, else what is wrong.
std::string NetFault(const TDrawDispecherPro& List, TInOut* Pin) {
  ClearConturMarks(List);
  Pin->Block()->Mark();
  Pin->Marked = true;
  EnterContur(Pin->Connect, Pin);
  RConturInfo Info;
  CollectConturInfo(List, Info);
  if (Info.IOType != tOutput)
    return "net kind " + IOTypeName(Info.IOType);
  if (Info.ValueType != Pin->ValueType)
    return "value types differ";
  return "";
}

// Every connection is one the editor accepts: each end lies on what holds
// it, each net has one output and one value type, no junction closes a loop.
TEST(BenchDiagram, ConnectsOnlyWhatTheEditorWouldConnect) {
  TDiagramBench Bench;
  bench::MakeBenchDiagram(Bench.Dispatcher, 500);
  int32_t Attached = 0;
  for (TBlockPro* Block : Bench.All<TBlockPro>())
    for (int32_t I = 0; I < Block->PinCount(); ++I) {
      TInOut* Pin = Block->Pin(I);
      if (Pin->Connect == nullptr)
        continue;
      ++Attached;
      EXPECT_EQ(PointOf(Pin->ConnectPoint), Pin->AttachPlace());
      EXPECT_EQ(NetFault(Bench.Dispatcher, Pin), "") << Block->CaptionText->Text;
    }
  // All pins but the last unit's free input.
  EXPECT_EQ(Attached, 20 * 7 - 1);
  for (TDrawPoint* Junction : Bench.All<TDrawPoint>()) {
    ASSERT_EQ(Junction->AttachCount(), 3);
    for (int32_t I = 0; I < 3; ++I)
      EXPECT_EQ(PointOf(Junction->Attach(I)->ConnectPoint), Junction->Center());
    EXPECT_EQ(Junction->GetAttachType(nullptr), tOutput);
  }
}

// The same bytes on every build, and a file that loads into the same diagram
// with every link resolved.
TEST(BenchDiagram, IsTheSameEveryTimeAndLoadsBackWhole) {
  TDiagramBench First;
  TDiagramBench Second;
  bench::MakeBenchDiagram(First.Dispatcher, 260);
  bench::MakeBenchDiagram(Second.Dispatcher, 260);
  const std::vector<uint8_t> Bytes = First.Dispatcher.FileBytes();
  EXPECT_EQ(Second.Dispatcher.FileBytes(), Bytes);

  QTemporaryDir Scratch;
  const QString Name = Scratch.filePath(QStringLiteral("bench-diagram-test.zad"));
  ASSERT_TRUE(bench::WriteBenchDiagram(Name, 260));
  TDiagramBench Loaded;
  Loaded.Dispatcher.LoadFromFile(Name);
  EXPECT_EQ(Loaded.Dispatcher.FileBytes(), Bytes);
}

// The drag cases' objects: the adder is the topmost object under its middle,
// and the free end dragged onto the free pin, 3 units a move with the hover
// that raises blocks under the pointer, is attached there.
TEST(BenchDiagram, LeavesTheDragCasesAnAdderAndAFreeEndForTheFreePin) {
  TDiagramBench Bench;
  const bench::RDiagramHandles Handles = bench::MakeBenchDiagram(Bench.Dispatcher, 1000);
  ASSERT_NE(Handles.Adder, nullptr);
  const TRect Box = Handles.Adder->GetRect();
  EXPECT_EQ(Bench.Dispatcher.ObjectAt({(Box.Left + Box.Right) / 2, (Box.Top + Box.Bottom) / 2}),
            Handles.Adder);

  TCADConnect* Connect = Handles.FreeConnect;
  const TPoint Pin = Handles.FreePin->AttachPlace();
  const TPoint End = PointsOf(*Connect).back();
  EXPECT_EQ(End, (TPoint{Pin.X, Pin.Y + bench::DragEndOffset}));
  std::vector<TPoint> Moves;
  for (int32_t Y = End.Y - 3; Y >= Pin.Y; Y -= 3)
    Moves.push_back({Pin.X, Y});
  Bench.Press(End.X, End.Y);
  for (const TPoint& P : Moves)
    Bench.Move(P.X, P.Y);
  Bench.Release(Pin.X, Pin.Y);

  EXPECT_TRUE(Bench.Logged("Code:12, Connect.Move->MakeConnect.")) << Bench.Memo.Lines.size();
  EXPECT_EQ(Handles.FreePin->Connect, Connect);
  EXPECT_EQ(PointsOf(*Connect).back(), Pin);
}

} // namespace
