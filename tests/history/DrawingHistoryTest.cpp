#include "history/DrawingHistory.h"

#include "tests/diagram/DiagramTestSupport.h"

#include "diagram/CADDispatcher.h"
#include "history/DrawingSnapshot.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include <memory>

namespace {

// Two blocks of one type share their label and block pictures; renaming the
// caption of one, then undoing and redoing that, shows exactly the drawing
// of each moment, and the twin's caption never changes.
TEST(DrawingHistory, UndoAndRedoOfAnEditOfOneOfTwoAlikeLabels) {
  TDiagramBench Bench;
  const TPinSpec In{1, "in", true, vtInteger};
  TBlockPro* Edited = Bench.AddBlock({30, 60}, {In}, "B", "Sum");
  TBlockPro* Twin = Bench.AddBlock({150, 60}, {In}, "B", "Sum");
  TDrawingHistory History(Bench.Dispatcher);
  const QImage Before = FullRepaint(Bench);
  const QImage TwinCaption = Twin->CaptionText->Image->Image().copy();

  History.Begin();
  Edited->SetCaption("Renamed");
  ASSERT_TRUE(History.Commit(QStringLiteral("rename")));
  const QImage After = FullRepaint(Bench);
  EXPECT_FALSE(After == Before);

  History.Stack().undo();
  EXPECT_TRUE(FullRepaint(Bench) == Before);
  History.Stack().redo();
  EXPECT_TRUE(FullRepaint(Bench) == After);
  for (TBlockPro* Block : Bench.All<TBlockPro>()) {
    if (Block->Left() == 150) {
      EXPECT_TRUE(Block->CaptionText->Image->Image() == TwinCaption);
    }
  }
}

// A change of the painting order alone (hovering brings a block to the
// front) is no step, also with a scroll since the last step; a real change
// after it is one, and its undo gives back the last step's drawing.
TEST(DrawingHistory, APaintingOrderAloneIsNoStep) {
  for (const bool Scrolled : {false, true}) {
    TDiagramBench Bench;
    const TPinSpec In{1, "in", true, vtInteger};
    TBlockPro* Back = Bench.AddBlock({30, 60}, {In}, "A");
    Bench.AddBlock({150, 60}, {In}, "B");
    TPoint Scroll;
    TDrawingHistory History(Bench.Dispatcher);
    History.ScrollPosition = [&Scroll] { return Scroll; };
    History.NewDispatcher = [] { return std::make_unique<TCADDrawDispecher>(); };
    History.Begin();
    const QByteArray Start = TDrawingSnapshot::Capture(Bench.Dispatcher).DrawingBytes();
    if (Scrolled) {
      Scroll = {30, 0};
      TDrawingSnapshot::ShiftAll(Bench.Dispatcher, Scroll);
      History.Scrolled();
    }

    Back->BringToFront();
    EXPECT_FALSE(History.Commit(QStringLiteral("order"))) << Scrolled;
    Back->MoveBy({12, 0});
    ASSERT_TRUE(History.Commit(QStringLiteral("move"))) << Scrolled;
    EXPECT_EQ(History.Stack().count(), 1);
    History.Stack().undo();
    TDrawingSnapshot::ShiftAll(Bench.Dispatcher, {-Scroll.X, -Scroll.Y});
    EXPECT_EQ(TDrawingSnapshot::Capture(Bench.Dispatcher).DrawingBytes(), Start) << Scrolled;
  }
}

// The undo and redo of a move of one block of two repaint where that block
// and its labels stood and stand, and nothing near the other block; an
// undo in the middle of a band repaints the whole view.
TEST(DrawingHistory, UndoOfAMoveRepaintsTheAreasOfWhatItRestored) {
  TDiagramBench Bench;
  const TPinSpec In{1, "in", true, vtInteger};
  TBlockPro* Moved = Bench.AddBlock({30, 60}, {In}, "A");
  TBlockPro* Still = Bench.AddBlock({250, 60}, {In}, "B");
  TDrawingHistory History(Bench.Dispatcher);
  int WholeRepaints = 0;
  std::vector<TRect> Areas;
  History.Restored = [&] { ++WholeRepaints; };
  History.RestoredAreas = [&](const std::vector<TRect>& Restored) { Areas = Restored; };
  const auto Covered = [&Areas](const TRect& Box) {
    return std::any_of(Areas.begin(), Areas.end(), [&Box](const TRect& Area) {
      return Area.Left <= Box.Left && Area.Top <= Box.Top && Area.Right >= Box.Right &&
             Area.Bottom >= Box.Bottom;
    });
  };
  const auto Meets = [&Areas](const TRect& Box) {
    return std::any_of(Areas.begin(), Areas.end(), [&Box](const TRect& Area) {
      return Area.Left < Box.Right && Box.Left < Area.Right && Area.Top < Box.Bottom &&
             Box.Top < Area.Bottom;
    });
  };
  TRect StillBox, Before, After;
  ASSERT_TRUE(Still->GetPaintBounds(StillBox));
  ASSERT_TRUE(Moved->GetPaintBounds(Before));
  History.Begin();
  Moved->MoveBy({60, 0});
  ASSERT_TRUE(History.Commit(QStringLiteral("move")));
  Moved->GetPaintBounds(After);

  for (const bool Undo : {true, false}) {
    Areas.clear();
    Undo ? History.Stack().undo() : History.Stack().redo();
    EXPECT_EQ(WholeRepaints, 0) << Undo;
    EXPECT_TRUE(Covered(Before) && Covered(After)) << Undo;
    EXPECT_FALSE(Meets(StillBox)) << Undo;
  }

  Bench.Dispatcher.MouseDown(mbLeft, {}, {380, 280});
  ASSERT_EQ(Bench.Dispatcher.GestureState(), TGestureState::Banding);
  History.Stack().undo();
  EXPECT_EQ(WholeRepaints, 1);
  Bench.Dispatcher.MouseUp({380, 280});
}

} // namespace
