/*
 * Changes the main window's drawing by mouse, key or button, then undoes and redoes it and
 * compares the results, mostly as the bytes of a saved file. The stack's count tells whether a
 * gesture made exactly one step or none. Since objects are saved where they stand under the
 * current scroll, two drawings are compared only at the same scroll position. Further tests cover
 * bitmaps, the unsaved mark, loading as a step, and refused connections, which must keep an undone
 * step ready to be redone.
 */
#include "app/Unit1.h"

#include "app/UShow.h"
#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/ConnectAttach.h"
#include "history/DrawingSnapshot.h"
#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "drawing/ResizeBitmap.h"
#include "history/DrawingHistory.h"
#include "library/BlockResourceContainer.h"
#include "platform/Bitmap.h"
#include "platform/Services.h"
#include "surface/SimpleCanvas.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/common/TestServices.h"
#include "tests/drawing/DrawingTestSupport.h"
#include "tests/library/LibraryTestSupport.h"

#include "platform/Services.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The main window on a two-type library, with a source block and a sink block
// placed through the library, as the preview places them.
// Public: the table of gestures below drives it.
class UndoTest : public TMainWindowTest {
public:
  // Placing these blocks leaves the undo stack empty, so the tests count steps from zero.
  UndoTest() : TMainWindowTest(SourceAndSink) {
    Source = Place("Src", {30, 60});
    Sink = Place("Dst", {200, 60});
  }

  // Goes through a real file, so the comparison covers what a user would save. Each call
  // overwrites the last file; callers keep the bytes.
  QByteArray SavedBytes() {
    Form.Dispatcher().SaveToFile(QStringLiteral("Saved.Txt"));
    QFile File(QStringLiteral("Saved.Txt"));
    File.open(QIODevice::ReadOnly);
    return File.readAll();
  }

  // Moves through the halfway point before the release. With From equal to To it is a plain click.
  void Drag(TPoint From, TPoint To) { MouseDrag(From, {{(From.X + To.X) / 2, (From.Y + To.Y) / 2}, To}); }

  TBlockPro* Source = nullptr;
  TBlockPro* Sink = nullptr;
};

// Each gesture has to change the saved bytes and push exactly one step, or the test stops before
// it undoes anything.
struct RGestureCase {
  const char* Name;
  std::function<void(UndoTest&)> Gesture;
};

class UndoGestureTest : public UndoTest, public ::testing::WithParamInterface<RGestureCase> {};

// Every gesture undoes back to the exact earlier file bytes and redoes
// forward to the exact later ones, by Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y.
TEST_P(UndoGestureTest, UndoAndRedoGiveBackTheExactDrawing) {
  const QByteArray Before = SavedBytes();
  GetParam().Gesture(*this);
  const QByteArray After = SavedBytes();
  // Without a change, the undo and redo checks below would pass for a gesture that did nothing.
  ASSERT_NE(After, Before);
  ASSERT_EQ(Form.UndoStack().count(), 1);

  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(SavedBytes(), Before);
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(SavedBytes(), After);
  // Undone once more, so that Ctrl+Y has a step to redo.
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(SavedBytes(), After);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, UndoGestureTest,
    ::testing::Values(
        RGestureCase{"DragABlock",
                     [](UndoTest& T) {
                       // 30, 18 from the corner is a spot inside the block, clear of its pin; the
                       // block is dragged by 30 both ways.
                       T.Drag({T.Source->Left() + 30, T.Source->Top() + 18},
                              {T.Source->Left() + 60, T.Source->Top() + 48});
                     }},
        RGestureCase{"ConnectTwoPins",
                     [](UndoTest& T) {
                       T.Drag(T.Source->Pin(0)->AttachPlace(), T.Sink->Pin(0)->AttachPlace());
                       // A failed ASSERT leaves only this lambda; the test body goes on to its own
                       // checks.
                       ASSERT_EQ(ObjectsOf<TCADConnect>(T.Form.Dispatcher()).size(), 1u);
                     }},
        RGestureCase{"DeleteTheSelection",
                     [](UndoTest& T) {
                       // The press and release at one spot select the block. This click must leave
                       // the saved bytes alone, since the undo is compared with bytes taken before
                       // it.
                       T.Drag({T.Sink->Left() + 30, T.Sink->Top() + 18},
                              {T.Sink->Left() + 30, T.Sink->Top() + 18});
                       // The history starts afresh between the click and the key, so the step
                       // under test is the delete.
                       T.Form.History().Rebase();
                       T.Key(Qt::Key_Delete);
                     }},
        RGestureCase{"PlaceABlockFromThePreview",
                     [](UndoTest& T) {
                       // The preview's second block stands at 140, 20, so this double click hits
                       // the second type.
                       SendDoubleClick(T.Form.FShow().SC(), QPoint(150, 30));
                     }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(UndoTest, AClickThatChangesNothingPushesNoStep) {
  // 5, 5 is an empty place: the blocks start at 30, 60 and 200, 60.
  Drag({5, 5}, {5, 5});
  EXPECT_EQ(Form.UndoStack().count(), 0);
}

TEST_F(UndoTest, BitmapSurvivesUndoAndRedoOfItsOwnMove) {
  QImage Picture(20, 10, QImage::Format_RGB32);
  Picture.fill(Qt::yellow);
  // One green pixel off the centre in a yellow picture shows whether the image came back with its
  // content in place.
  Picture.setPixel(4, 5, qRgb(0, 128, 0));
  Picture.save(QStringLiteral("p.bmp"), "BMP");
  // The hook answers in place of a file dialog, so the button runs without waiting for a user.
  Form.ChooseBitmapFile = [] { return QStringLiteral("p.bmp"); };
  Form.Button4Click();
  ASSERT_EQ(Form.UndoStack().count(), 1);
  const TPoint Placed{ObjectsOf<TResizeBitMapObj>(Form.Dispatcher())[0]->Left(),
                      ObjectsOf<TResizeBitMapObj>(Form.Dispatcher())[0]->Top()};
  // Grabs the picture 5 inside its corner and drags it by 90 and 120.
  Drag({Placed.X + 5, Placed.Y + 5}, {Placed.X + 95, Placed.Y + 125});
  ASSERT_EQ(Form.UndoStack().count(), 2);

  // Looks the bitmap up afresh each time, so it checks the object the drawing holds now. Returns
  // void because ASSERT needs that.
  const auto PictureAt = [this](TPoint Expected) {
    const auto Bitmaps = ObjectsOf<TResizeBitMapObj>(Form.Dispatcher());
    ASSERT_EQ(Bitmaps.size(), 1u);
    EXPECT_EQ((TPoint{Bitmaps[0]->Left(), Bitmaps[0]->Top()}), Expected);
    EXPECT_EQ(Bitmaps[0]->Image->Image().pixel(4, 5), qRgb(0, 128, 0));
    EXPECT_TRUE(Bitmaps[0]->Selectable);
  };
  const TPoint Moved{ObjectsOf<TResizeBitMapObj>(Form.Dispatcher())[0]->Left(),
                     ObjectsOf<TResizeBitMapObj>(Form.Dispatcher())[0]->Top()};
  // The place reached is read back, not computed; it only has to differ, or undo and redo could
  // not be told apart.
  ASSERT_NE(Moved, Placed);
  Form.UndoStack().undo();
  PictureAt(Placed);
  Form.UndoStack().redo();
  PictureAt(Moved);
  // The first undo takes back the move, the second the placing, so no bitmap is left.
  Form.UndoStack().undo();
  Form.UndoStack().undo();
  EXPECT_TRUE(ObjectsOf<TResizeBitMapObj>(Form.Dispatcher()).empty());
}

TEST_F(UndoTest, UndoKeepsTheScrollPosition) {
  Drag({Sink->Left() + 30, Sink->Top() + 18}, {Sink->Left() + 60, Sink->Top() + 18});
  const int32_t MovedLeft = ObjectsOf<TBlockPro>(Form.Dispatcher())[1]->Left();
  // Scrolling is no step: the undo that follows takes back the drag and leaves the bar at 30.
  Form.SBX().setValue(30);
  Form.UndoStack().undo();
  // The sink was placed at 200, so under a scroll of 30 it has to stand at 170. A restore that
  // ignored the scroll would give 200.
  EXPECT_EQ(ObjectsOf<TBlockPro>(Form.Dispatcher())[1]->Left(), 200 - 30);
  Form.UndoStack().redo();
  EXPECT_EQ(ObjectsOf<TBlockPro>(Form.Dispatcher())[1]->Left(), MovedLeft - 30);
  EXPECT_EQ(Form.SBX().value(), 30);
}

// A scroll in the middle of a drag does not join the drag to the step before
// it: one undo takes back the drag alone, at the scroll in effect.
TEST_F(UndoTest, ADragWithAScrollInItsMiddleIsAStepOfItsOwn) {
  Drag({Source->Left() + 30, Source->Top() + 18}, {Source->Left() + 30, Source->Top() + 48});
  ASSERT_EQ(Form.UndoStack().count(), 1);
  // The hover before the press may bring the block to the front already.
  QWidget* Canvas = &Form.SC();
  // A fixed canvas point, taken at scroll 0; the block's Left changes as soon as the view scrolls.
  const QPoint From(Sink->Left() + 30, Sink->Top() + 18);
  QTest::mouseMove(Canvas, From);
  // The drag will end at scroll 30 and be undone there, so the bytes to compare with are taken at
  // 30 and the bar is put back before the press.
  Form.SBX().setValue(30);
  const QByteArray BeforeTheDrag = SavedBytes();
  Form.SBX().setValue(0);

  QTest::mousePress(Canvas, Qt::LeftButton, {}, From);
  QTest::mouseMove(Canvas, From + QPoint(15, 0));
  // Scrolls with the button down, between two moves of the same drag.
  Form.SBX().setValue(30);
  QTest::mouseMove(Canvas, From + QPoint(30, 30));
  QTest::mouseRelease(Canvas, Qt::LeftButton, {}, From + QPoint(30, 30));
  // One step for the first drag and one for this; a count of 1 would mean that they were joined.
  ASSERT_EQ(Form.UndoStack().count(), 2);
  const QByteArray AfterTheDrag = SavedBytes();
  ASSERT_NE(AfterTheDrag, BeforeTheDrag);

  Form.UndoStack().undo();
  EXPECT_EQ(SavedBytes(), BeforeTheDrag);
  Form.UndoStack().redo();
  EXPECT_EQ(SavedBytes(), AfterTheDrag);
}

// A scroll with a click that changes nothing makes no step.
TEST_F(UndoTest, AScrollDuringAClickThatChangesNothingPushesNoStep) {
  QWidget* Canvas = &Form.SC();
  QTest::mousePress(Canvas, Qt::LeftButton, {}, QPoint(5, 5));
  // The scroll shifts every object on the canvas while the button is down, which must not pass for
  // a change of the drawing at the release.
  Form.SBX().setValue(30);
  QTest::mouseRelease(Canvas, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(Form.UndoStack().count(), 0);
}

TEST_F(UndoTest, UndoBackToTheSavedDrawingLeavesNothingUnsaved) {
  ASSERT_FALSE(Form.IsModified());
  Drag({Sink->Left() + 30, Sink->Top() + 18}, {Sink->Left() + 60, Sink->Top() + 18});
  EXPECT_TRUE(Form.isWindowModified());
  // Undo brings back the drawing that counts as saved, so the mark goes; redoing the move sets it
  // again. The window's own flag has to agree at each stage.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(Form.IsModified());
  EXPECT_FALSE(Form.isWindowModified());
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(Form.IsModified());
  EXPECT_TRUE(Form.isWindowModified());
}

TEST_F(UndoTest, LoadIsUndoneToTheDrawingBeforeIt) {
  const QByteArray Before = SavedBytes();
  // Written under the name the load button reads, before the drag, so file and drawing differ when
  // the load comes.
  Form.Dispatcher().SaveToFile(QString::fromLatin1(TForm1::DrawingFileName));
  Drag({Sink->Left() + 30, Sink->Top() + 18}, {Sink->Left() + 60, Sink->Top() + 18});
  const QByteArray Moved = SavedBytes();
  const TQuestionService Previous =
      SetQuestionService([](const std::string&) { return qaDiscard; });
  Form.Button3Click();
  SetQuestionService(Previous);
  EXPECT_EQ(SavedBytes(), Before);
  Form.UndoStack().undo();
  // The load is a step of its own: one undo returns to the moved block, not to the state before
  // the drag.
  EXPECT_EQ(SavedBytes(), Moved);
}

// Blocks for each kind of refused connection: two outputs, two value types,
// and a loop through one block.
const TBytes Refusable = TBytesBuilder()
                             .Head("Src", {10, 6}, {6, 6}).Int(1).Pin(2, false, "q", vtReal)
                             .Head("Int", {10, 6}, {6, 6}).Int(1).Pin(2, true, "a", vtInteger)
                             .Head("Pass", {10, 6}, {6, 6}).Int(2)
                             .Pin(2, true, "a", vtReal).Pin(2, false, "q", vtReal)
                             .Data;

// A case names block types, not pins. The wire runs from the source's last pin to the target's
// first.
struct RRefusalCase {
  const char* Name;
  const char* Target; // placed first, so that the hover over it brings it to the front
  const char* Source; // null: the wire runs from the target's own output
  const char* Words;
};

class RefusedConnectionTest : public TMainWindowTest,
                              public ::testing::WithParamInterface<RRefusalCase> {
public:
  RefusedConnectionTest() : TMainWindowTest(Refusable) {}
};

// A refused connection changes at most the painting order: it pushes no step,
// and the step undone before it can still be redone.
TEST_P(RefusedConnectionTest, LeavesTheUndoHistoryAsItWas) {
  const RRefusalCase& Case = GetParam();
  TBlockPro* Target = Place(Case.Target, {30, 260});
  TBlockPro* Source = Case.Source == nullptr ? Target : Place(Case.Source, {30, 60});
  TBlockPro* Other = Place("Src", {300, 160});
  // This move is the step that is undone below and has to survive the refused connection.
  MouseDrag({Other->Left() + 30, Other->Top() + 18}, {{Other->Left() + 40, Other->Top() + 48}});
  ASSERT_EQ(Form.UndoStack().count(), 1);
  const QByteArray Moved = TDrawingSnapshot::Capture(Form.Dispatcher()).DrawingBytes();
  Key(Qt::Key_Z, Qt::ControlModifier);

  // For Src the last pin is its only one. For Pass it is the output q, pin 1, so with no source
  // given the wire runs from q back to the same block's input a and would close a loop.
  const TInOut* From = Source->Pin(Source->PinCount() - 1);
  const TPoint To = Target->Pin(0)->AttachPlace();
  MouseDrag(From->AttachPlace(), {{From->AttachPlace().X + 40, To.Y - 30}, To});

  EXPECT_EQ(Form.StatusText(), QString::fromUtf8(Case.Words));
  EXPECT_EQ(Form.UndoStack().count(), 1);
  // The count alone proves little: a step pushed now would replace the undone one and leave the
  // count at 1. Only the redo still being possible shows that nothing was pushed.
  ASSERT_TRUE(Form.UndoStack().canRedo());
  Key(Qt::Key_Y, Qt::ControlModifier);
  // The redone step has to give the moved drawing exactly, so the refused wire may leave nothing
  // behind.
  EXPECT_EQ(TDrawingSnapshot::Capture(Form.Dispatcher()).DrawingBytes(), Moved);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedConnectionTest,
    ::testing::Values(
        RRefusalCase{"TwoOutputs", "Src", "Src", "Not connected: both ends are outputs"},
        RRefusalCase{"TwoValueTypes", "Int", "Src", "Not connected: vtReal does not match vtInteger"},
        RRefusalCase{"ALoop", "Pass", nullptr, "Not connected: the wire would close a loop"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
