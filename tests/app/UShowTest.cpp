/*
 * Writes library files into a scratch directory, shows the main window, and checks what its
 * preview window makes of them: one block per type in a row, and a double click that places the
 * type under the pointer on the main drawing. Both windows have a dispatcher of their own, and the
 * tests read the blocks out of either one. The library is read when the preview is shown, so the
 * file has to be written before that. Damaged, missing and replaced files are covered too, with
 * the log lines they cause.
 */
#include "app/UShow.h"

#include "tests/common/TestServices.h"
#include "tests/library/LibraryTestSupport.h"

#include "app/LogMemo.h"
#include "app/Unit1.h"
#include "diagram/Block.h"
#include "diagram/CADDispatcher.h"
#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "drawing/NotResizeRect.h"
#include "library/BlockResourceContainer.h"
#include "surface/SimpleCanvas.h"
#include "tests/app/MainWindowTestSupport.h"

#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Three types; the third has the first one's name, so it shows as the first.
const TBytes ThreeTypes = TBytesBuilder()
                              .Head("A").Int(1).Pin(1, true, "x", vtString)
                              .Head("Wide", {10, 2}).Int(0)
                              .Head("a", {7, 7}).Int(0)
                              .Data;

// Keeps the dispatcher's order, so index 0 in the preview is the first type. Labels and other
// objects are left out.
std::vector<TBlockPro*> Blocks(const TDrawDispecherPro& Dispatcher) {
  std::vector<TBlockPro*> Result;
  for (TDrawAbstract* Object : Dispatcher.Objects())
    if (auto* Block = dynamic_cast<TBlockPro*>(Object))
      Result.push_back(Block);
  return Result;
}

// The main window and its preview, on a library file in a scratch directory.
class PreviewTest : public TMainWindowTest {
protected:
  // Tests of a missing file call show directly instead.
  void Open(const TBytes& Library = ThreeTypes) {
    TScratchDir::Write(LibraryFileName, Library);
    Form.show();
  }

  // The coordinates are window units of the preview's canvas, before zoom is taken out.
  void DoubleClick(int32_t X, int32_t Y) { SendDoubleClick(Preview().SC(), QPoint(X, Y)); }

  TFShow& Preview() { return Form.FShow(); }
  // The dispatcher is null while the preview is closed, so this may be called only when it is
  // shown.
  TCADDrawDispecher& Shown() { return *Preview().Dispatcher(); }
};

TEST_F(PreviewTest, ShowingTheMainWindowShowsOneBlockPerTypeInARow) {
  Open();
  ASSERT_TRUE(Preview().isVisible());
  EXPECT_EQ(Preview().windowTitle(), QStringLiteral("ShowLibrary: Types.Dat"));
  const std::vector<TBlockPro*> Shown = Blocks(*Preview().Dispatcher());
  ASSERT_EQ(Shown.size(), 3u);
  // Blocks start 100 apart, whatever their width.
  const TPoint Expected[] = {{40, 20}, {140, 20}, {240, 20}};
  for (size_t i = 0; i < Shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((TPoint{Shown[i]->Left(), Shown[i]->Top()}), Expected[i]);
  }
  // The wide block reaches over its neighbour; a twin name shows the first type.
  EXPECT_GT(Shown[1]->Left() + Shown[1]->Width(), Shown[2]->Left());
  // The third type was written as "a" with size 7 by 7 and no pins. Name, size and pin count all
  // come from "A", so the lookup ignores case.
  EXPECT_EQ(Shown[2]->TypeText->Text, "A");
  EXPECT_EQ(Shown[2]->BlockSize, (TPoint{3, 4}));
  EXPECT_EQ(Shown[2]->PinCount(), 1);
  EXPECT_TRUE(Form.M().Lines().isEmpty());
}

TEST_F(PreviewTest, DoubleClickOnABlockPlacesThatTypeOnTheMainDrawing) {
  Open();
  // 150, 30 is ten inside the second block, which stands at 140, 20. Repeated double clicks put
  // the blocks on the same place.
  for (int i = 0; i < 3; ++i)
    DoubleClick(150, 30);
  const std::vector<TBlockPro*> Placed = Blocks(Form.Dispatcher());
  ASSERT_EQ(Placed.size(), 3u);
  for (const TBlockPro* Block : Placed) {
    EXPECT_EQ(Block->TypeText->Text, "Wide");
    EXPECT_EQ((TPoint{Block->Left(), Block->Top()}), TFShow::MainPlace);
  }
  // Each placed block brings three objects into the drawing, itself included.
  EXPECT_EQ(Form.Dispatcher().Count(), 3 * 3);
}

TEST_F(PreviewTest, DoubleClickOnALabelOrEmptyCanvasDoesNothing) {
  Open();
  // The label is an object of its own beside the block, so a hit on it must not count as a hit on
  // the type.
  const TNotResizeText* Label = Blocks(Shown())[0]->TypeText;
  DoubleClick(Label->Left() + 1, Label->Top() + 1);
  DoubleClick(400, 120);
  EXPECT_EQ(Form.Dispatcher().Count(), 0);
}

TEST_F(PreviewTest, ScrollingMovesThePreviewAndDoubleClicksFollow) {
  Open();
  Preview().SBX().setValue(30);
  EXPECT_EQ(Blocks(Shown())[0]->Left(), 10);
  // The scroll moves the second block from 140 to 110, so 115 hits it only if the hit test follows
  // the scroll.
  DoubleClick(115, 30);
  ASSERT_EQ(Blocks(Form.Dispatcher()).size(), 1u);
  EXPECT_EQ(Blocks(Form.Dispatcher())[0]->TypeText->Text, "Wide");
}

// The canvas reports window units; at a zoom of 2 a block at drawing x 140 is
// under window x 280 and beyond.
TEST_F(PreviewTest, DoubleClickHitsTheBlockDrawnThereWhenZoomed) {
  Open();
  ZoomFactor = 2.0;
  DoubleClick(300, 60);
  // The zoom is shared by the whole program. It is put back before the assertions, since a failing
  // ASSERT leaves the test at once and later tests would run zoomed.
  ZoomFactor = 1.0;
  ASSERT_EQ(Blocks(Form.Dispatcher()).size(), 1u);
  EXPECT_EQ(Blocks(Form.Dispatcher())[0]->TypeText->Text, "Wide");
}

TEST_F(PreviewTest, ClosingFreesThePreviewAndShowingReadsTheLibraryAgain) {
  Open();
  Preview().close();
  EXPECT_EQ(Preview().Dispatcher(), nullptr);
  EXPECT_EQ(Preview().Library(), nullptr);
  // The file is replaced while the preview is closed; finding "Only" afterwards proves that
  // nothing of the old library was kept.
  TScratchDir::Write(LibraryFileName, TBytesBuilder().Head("Only").Int(0).Data);
  Preview().show();
  ASSERT_EQ(Blocks(Shown()).size(), 1u);
  EXPECT_EQ(Blocks(Shown())[0]->TypeText->Text, "Only");
}

TEST_F(PreviewTest, DamagedLibraryIsLoggedAndTheTypesBeforeTheDamageShown) {
  TBytes Damaged = ThreeTypes;
  // The last byte belongs to the third type, so the first two are still whole.
  Damaged.resize(Damaged.size() - 1);
  Open(Damaged);
  EXPECT_EQ(Blocks(Shown()).size(), 2u);
  ASSERT_EQ(Form.M().Lines().size(), 1);
  EXPECT_TRUE(Form.M().Lines()[0].startsWith(
      QStringLiteral("Code:30, Types.Dat: block type 3 is cut short or damaged")))
      << Form.M().Lines()[0].toStdString();
  EXPECT_EQ(Messages.Messages, std::vector<std::string>{"GetStreamError"});
}

TEST_F(PreviewTest, MissingLibraryLeavesThePreviewEmpty) {
  Form.show();
  EXPECT_EQ(Shown().Count(), 0);
  EXPECT_TRUE(Form.M().Lines().isEmpty());
}

TEST_F(PreviewTest, LongCaptionShowsWithEveryType) {
  // 300 characters are more than one length byte could count. The type after the long one shows
  // that reading went on at the right place.
  const std::string Caption(300, 'c');
  Open(TBytesBuilder()
           .Head("A").Int(0)
           .Head("Long", {3, 4}, {4, 5}, Caption).Int(0)
           .Head("C").Int(0)
           .Data);
  const std::vector<TBlockPro*> Shown = Blocks(*Preview().Dispatcher());
  ASSERT_EQ(Shown.size(), 3u);
  EXPECT_EQ(Shown[1]->CaptionText->Text, Caption);
  EXPECT_EQ(Shown[2]->TypeText->Text, "C");
  EXPECT_TRUE(Form.M().Lines().isEmpty());
}

} // namespace
