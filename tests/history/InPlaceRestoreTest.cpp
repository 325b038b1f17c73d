#include "history/DrawingHistory.h"

#include "history/DrawingSnapshot.h"
#include "platform/Streams.h"
#include "tests/history/SnapshotScene.h"

#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>

namespace {

const TPinSpec IntOut{1, "out", false, vtInteger};
const TPinSpec IntIn{1, "in", true, vtInteger};

TPoint CenterOf(TDrawAbstract& Object) {
  const TRect R = Object.GetRect();
  return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

// Two blocks to wire, a wire between two junction points to split, two free
// wires to merge, one to bend, a bar, a bitmap and a label, apart on the
// screen; an undo history over it, at a scroll position of its own.
class InPlaceScene : public TSnapshotScene {
public:
  InPlaceScene() {
    Source = Bench.AddBlock({30, 51}, {IntOut}, "S");
    Sink = Bench.AddBlock({240, 51}, {IntIn}, "T");
    TDrawPoint* First = Bench.AddJunction({30, 160});
    TDrawPoint* Last = Bench.AddJunction({150, 220});
    TCADConnect* Line = Bench.AddConnect({{33, 163}, {90, 163}, {90, 223}, {153, 223}});
    First->AttachEnd(Line, Line->PointAt(0));
    Last->AttachEnd(Line, Line->PointAt(3));
    Bench.AddConnect({{221, 201}, {281, 201}});
    Bench.AddConnect({{290, 201}, {350, 231}});
    Bench.AddConnect({{201, 276}, {381, 276}});
    Bar = AddBar({300, 10, 380, 30});
    Bitmap = AddBitmap({330, 110});
    Label = Bench.AddLabel("far", {5, 280});
    History.ScrollPosition = [this] { return Scroll; };
    History.Begin();
  }

  // Every object moves as the window's scroll moves it.
  void ScrollTo(TPoint To) {
    TDrawingSnapshot::ShiftAll(Bench.Dispatcher, {To.X - Scroll.X, To.Y - Scroll.Y});
    Scroll = To;
    History.Scrolled();
  }

  TDrawingSnapshot Captured() { return TDrawingSnapshot::Capture(Bench.Dispatcher); }

  TBlockPro* Source = nullptr;
  TBlockPro* Sink = nullptr;
  TSatoLine* Bar = nullptr;
  TResizeBitMapObj* Bitmap = nullptr;
  TNotResizeText* Label = nullptr;
  TPoint Scroll;
  TDrawingHistory History{Bench.Dispatcher};
};

// What a restore in full gives: Snapshot loaded into an empty dispatcher and
// moved to the scroll position Scroll.
struct RFullRestore {
  RFullRestore(const TDrawingSnapshot& Snapshot, TPoint Scroll) {
    TDrawDispecherPro::TEventScope Scope(Bench.Dispatcher);
    Snapshot.Restore(Bench.Dispatcher);
    TDrawingSnapshot::ShiftAll(Bench.Dispatcher, Scroll);
  }
  TDiagramBench Bench;
};

void ExpectSameAsFullRestore(InPlaceScene& Scene, const TDrawingSnapshot& Snapshot,
                             const char* When) {
  RFullRestore Full(Snapshot, Scene.Scroll);
  EXPECT_EQ(Scene.Bench.Dispatcher.FileBytes(), Full.Bench.Dispatcher.FileBytes()) << When;
  EXPECT_TRUE(FullRepaint(Scene.Bench) == FullRepaint(Full.Bench)) << When;
  EXPECT_EQ(Scene.Bench.Dispatcher.SelectedCount(), 0) << When;
}

struct REditCase {
  const char* Name;
  std::function<void(InPlaceScene&)> Edit;
};

void PrintTo(const REditCase& Case, std::ostream* Out) { *Out << Case.Name; }

class InPlaceRestoreTest : public ::testing::TestWithParam<REditCase> {};

// Undo and redo of each kind of edit give exactly what a restore in full
// gives: the same saved bytes (so the same objects, order and links) and the
// same screen, also when the view scrolled after the edit.
TEST_P(InPlaceRestoreTest, UndoAndRedoGiveWhatAFullRestoreGives) {
  for (const TPoint Scroll : {TPoint{0, 0}, TPoint{17, -9}}) {
    InPlaceScene Scene;
    const TDrawingSnapshot Before = Scene.Captured();
    {
      TDrawDispecherPro::TEventScope Scope(Scene.Bench.Dispatcher);
      GetParam().Edit(Scene);
    }
    const TDrawingSnapshot After = Scene.Captured();
    ASSERT_TRUE(Scene.History.Commit(QStringLiteral("edit")));
    Scene.ScrollTo(Scroll);

    Scene.History.Stack().undo();
    ExpectSameAsFullRestore(Scene, Before, "after the undo");
    Scene.History.Stack().redo();
    ExpectSameAsFullRestore(Scene, After, "after the redo");
    Scene.History.Stack().undo();
    ExpectSameAsFullRestore(Scene, Before, "after the second undo");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, InPlaceRestoreTest,
    ::testing::Values(
        REditCase{"MoveABlock",
                  [](InPlaceScene& S) {
                    const TPoint From = CenterOf(*S.Sink);
                    S.Bench.Drag(From, {{From.X + 20, From.Y + 10}, {From.X + 40, From.Y + 30}});
                  }},
        REditCase{"ConnectTwoPins",
                  [](InPlaceScene& S) { S.Bench.Drag({57, 60}, {{99, 60}, {243, 60}}); }},
        REditCase{"BendAWire",
                  [](InPlaceScene& S) { S.Bench.Drag({291, 276}, {{291, 266}, {291, 246}}); }},
        REditCase{"SplitAWire", [](InPlaceScene& S) { S.Bench.DoubleClick(90, 193); }},
        REditCase{"MergeTwoWires", [](InPlaceScene& S) { S.Bench.Drag({281, 201}, {{287, 201}}); }},
        REditCase{"DeleteABlock", [](InPlaceScene& S) { S.Source->Delete(); }},
        REditCase{"ResizeASelectedBar",
                  [](InPlaceScene& S) {
                    S.Bar->Select();
                    S.Bar->SetBounds({300, 10, 390, 50});
                  }},
        REditCase{"MoveABitmap",
                  [](InPlaceScene& S) {
                    const TPoint From = CenterOf(*S.Bitmap);
                    S.Bench.Drag(From, {{From.X - 50, From.Y + 20}});
                  }},
        REditCase{"PlaceABlock", [](InPlaceScene& S) { S.Bench.AddBlock({150, 110}, {IntIn}); }},
        REditCase{"AddABitmap", [](InPlaceScene& S) { S.AddBitmap({200, 120}); }},
        REditCase{"LoadTheSavedDrawing",
                  [](InPlaceScene& S) {
                    const std::vector<uint8_t> Saved = S.Bench.Dispatcher.FileBytes();
                    S.Bench.Dispatcher.Clear();
                    TMemoryStream File;
                    File.SetData(Saved);
                    S.Bench.Dispatcher.ReadDrawing(File, nullptr);
                  }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The restore leaves in place what the step did not touch: an undo costs
// what the step changed, not what the drawing holds. The untouched junction
// point shows it by the time of its last press, which no load gives back.
TEST(InPlaceRestore, ObjectsTheStepDidNotTouchStayInPlace) {
  InPlaceScene Scene;
  TDrawPoint* Untouched = Scene.Bench.All<TDrawPoint>().front();
  Untouched->DownTick = 1234;
  const TPoint From = CenterOf(*Scene.Sink);
  Scene.Bench.Drag(From, {{From.X + 40, From.Y + 30}});
  ASSERT_TRUE(Scene.History.Commit(QStringLiteral("move")));
  Scene.History.Stack().undo();
  Scene.History.Stack().redo();
  ASSERT_TRUE(Scene.Bench.Listed(Untouched));
  EXPECT_EQ(Untouched->DownTick, 1234u);
}

} // namespace
