#include "history/DrawingHistory.h"

#include "tests/diagram/DiagramTestSupport.h"

#include <gtest/gtest.h>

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

} // namespace
