#include "history/ObjectRecords.h"

#include "history/DrawingHistory.h"
#include "history/DrawingSnapshot.h"
#include "tests/history/SnapshotScene.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

QByteArray BytesOf(TDiagramBench& Bench) {
  return TDrawingSnapshot::Capture(Bench.Dispatcher).DrawingBytes();
}

// A block wired to a junction point, a second block, a bitmap and a bar
// whose handles are listed: names across objects, the state the file leaves
// out, and list positions taken by handles.
struct TWiredScene {
  TWiredScene() {
    const TPinSpec Out{1, "out", false, vtInteger};
    Wired = Scene.Bench.AddBlock({30, 60}, {Out}, "A");
    Plain = Scene.Bench.AddBlock({200, 60}, {Out}, "B");
    Junction = Scene.Bench.AddJunction({120, 150});
    Scene.Bench.Wire(Wired->Pin(0), Junction);
    Scene.AddBitmap({250, 200});
    Scene.AddBar({40, 220, 120, 240})->Select();
  }
  TSnapshotScene Scene;
  TBlockPro* Wired = nullptr;
  TBlockPro* Plain = nullptr;
  TDrawPoint* Junction = nullptr;
};

// The records, each naming objects by history id and kept as at no scroll,
// give back the snapshot a capture of the drawing makes.
TEST(ObjectRecords, MakeTheSnapshotACaptureMakes) {
  for (const TPoint Scroll : {TPoint{0, 0}, TPoint{30, -20}}) {
    TWiredScene Wired;
    TDrawDispecherPro& Dispatcher = Wired.Scene.Bench.Dispatcher;
    const TDrawingSnapshot Captured = TDrawingSnapshot::Capture(Dispatcher);
    TDrawingSnapshot::ShiftAll(Dispatcher, Scroll);
    TObjectRecords Records;
    ASSERT_TRUE(Records.TakeAll(Dispatcher, Scroll));
    const TDrawingSnapshot Made = Records.Snapshot();
    EXPECT_EQ(Made.DrawingBytes(), Captured.DrawingBytes()) << Scroll.X;
    EXPECT_TRUE(Made == Captured) << Scroll.X;
  }
}

// Undoing and redoing the move of one block reads again the block, its
// labels and what links to them, and gives the bytes of each moment; every
// object the move did not reach stays the object it was.
TEST(DrawingHistory, UndoOfAMoveReadsAgainOnlyWhatTheMoveReached) {
  struct RCase {
    const char* Name;
    bool MoveWired;
  };
  for (const RCase& Case : {RCase{"plain block", false}, RCase{"wired block", true}}) {
    TWiredScene Wired;
    TDiagramBench& Bench = Wired.Scene.Bench;
    TBlockPro* Moved = Case.MoveWired ? Wired.Wired : Wired.Plain;
    TBlockPro* Still = Case.MoveWired ? Wired.Plain : Wired.Wired;
    // A restore lists no handles, and handles take list positions in the
    // file's names.
    Bench.Dispatcher.UnselectAll();
    TDrawingHistory History(Bench.Dispatcher);
    History.Begin();
    const QByteArray Before = BytesOf(Bench);
    Moved->MoveBy({12, 6});
    ASSERT_TRUE(History.Commit(QStringLiteral("move"))) << Case.Name;
    const QByteArray After = BytesOf(Bench);
    const std::vector<const TDrawAbstract*> Untouched = {Still, Still->CaptionText,
                                                         Still->TypeText};

    History.Stack().undo();
    EXPECT_EQ(BytesOf(Bench), Before) << Case.Name;
    for (const TDrawAbstract* Object : Untouched)
      EXPECT_TRUE(Bench.Listed(Object)) << Case.Name;
    History.Stack().redo();
    EXPECT_EQ(BytesOf(Bench), After) << Case.Name;
    for (const TDrawAbstract* Object : Untouched)
      EXPECT_TRUE(Bench.Listed(Object)) << Case.Name;
  }
}

// A junction point's record names the point of the connector it holds by
// its place among the connector's points: a hit on the wire's segment puts
// a point into the wire alone, which changes the junction's record too, and
// the step takes both.
TEST(DrawingHistory, AStepTakesTheRecordsThatNameWhatChanged) {
  TWiredScene Wired;
  TDiagramBench& Bench = Wired.Scene.Bench;
  TCADConnect* Wire = Bench.All<TCADConnect>().front();
  Bench.Dispatcher.UnselectAll();
  TDrawingHistory History(Bench.Dispatcher);
  History.Begin();
  const QByteArray Before = BytesOf(Bench);
  const TPoint From = Wire->GetPoint(0);
  const TPoint To = Wire->GetPoint(1);
  const int32_t Points = Wire->PointCount();
  Bench.Dispatcher.ObjectAt({(From.X + To.X) / 2, (From.Y + To.Y) / 2});
  ASSERT_EQ(Wire->PointCount(), Points + 1);
  ASSERT_TRUE(History.Commit(QStringLiteral("bend")));
  const QByteArray After = BytesOf(Bench);
  History.Stack().undo();
  EXPECT_EQ(BytesOf(Bench), Before);
  History.Stack().redo();
  EXPECT_EQ(BytesOf(Bench), After);
}

} // namespace
