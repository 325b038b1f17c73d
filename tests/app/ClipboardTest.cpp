#include "app/Unit1.h"

#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/ConnectAttach.h"
#include "document/ClipboardMime.h"
#include "document/DrawingDocument.h"
#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "drawing/NotResizeRect.h"
#include "headless/HeadlessDrawing.h"
#include "platform/Streams.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/drawing/DrawingTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

// "Mid" passes a real value on; "Src" makes one; "Dst" takes one.
const TBytes Library = TBytesBuilder()
                           .Head("Mid", {10, 6}, {6, 6}).Int(2)
                           .Pin(2, true, "a", vtReal).Pin(2, false, "q", vtReal)
                           .Head("Src", {10, 6}, {6, 6}).Int(1).Pin(2, false, "q", vtReal)
                           .Head("Dst", {10, 6}, {6, 6}).Int(1).Pin(2, true, "a", vtReal)
                           .Data;

TCADConnect* WireOf(const TInOut& Pin) { return Pin.Connect; }

TInOut* PinNamed(TBlockPro& Block, const std::string& Name) {
  for (int32_t I = 0; I < Block.PinCount(); ++I)
    if (Block.Pin(I)->Label->Text == Name)
      return Block.Pin(I);
  return nullptr;
}

// Two blocks joined by a wire (Mid.q to Dst.a) and a third block (Src) wired
// to the first from outside.
class ClipboardTest : public TMainWindowTest {
protected:
  ClipboardTest() : TMainWindowTest(Library) {
    First = Place("Mid", {30, 60});
    Second = Place("Dst", {399, 60});
    Outside = Place("Src", {30, 249});
    Wire(*PinNamed(*First, "q"), *PinNamed(*Second, "a"));
    Wire(*PinNamed(*Outside, "q"), *PinNamed(*First, "a"));
  }

  void Wire(TInOut& From, TInOut& To) {
    const TPoint A = From.AttachPlace();
    const TPoint B = To.AttachPlace();
    MouseDrag(A, {{A.X + 40, B.Y - 30}, B});
    ASSERT_NE(WireOf(From), nullptr) << Form.StatusText().toStdString();
    ASSERT_EQ(WireOf(From), WireOf(To));
  }

  void SelectTheJoinedPair() {
    Form.Dispatcher().UnselectAll();
    First->Select();
    Second->Select();
  }

  // The last block of Type in list order: a paste appends.
  TBlockPro* LastOfType(const std::string& Type) {
    TBlockPro* Found = nullptr;
    for (TBlockPro* Block : ObjectsOf<TBlockPro>(Form.Dispatcher()))
      if (Block->TypeText->Text == Type)
        Found = Block;
    return Found;
  }

  std::vector<uint8_t> Saved() { return Form.Dispatcher().FileBytes(); }

  TBlockPro* First = nullptr;
  TBlockPro* Second = nullptr;
  TBlockPro* Outside = nullptr;
};

TEST_F(ClipboardTest, CopyAndPasteTakeTheWireInsideAndLeaveTheOneFromOutside) {
  SelectTheJoinedPair();
  Form.SCMouseLeave();
  const std::vector<uint8_t> Before = Saved();
  const int Steps = Form.UndoStack().count();
  Key(Qt::Key_C, Qt::ControlModifier);
  Key(Qt::Key_V, Qt::ControlModifier);

  const std::vector<TBlockPro*> Blocks = ObjectsOf<TBlockPro>(Form.Dispatcher());
  ASSERT_EQ(Blocks.size(), 5u);
  ASSERT_EQ(ObjectsOf<TCADConnect>(Form.Dispatcher()).size(), 3u);
  TBlockPro& NewFirst = *LastOfType("Mid");
  TBlockPro& NewSecond = *LastOfType("Dst");
  ASSERT_NE(&NewFirst, First);
  ASSERT_NE(&NewSecond, Second);
  EXPECT_TRUE(NewFirst.Selected && NewSecond.Selected);
  EXPECT_FALSE(First->Selected || Second->Selected || Outside->Selected);
  EXPECT_EQ((TPoint{NewFirst.Left(), NewFirst.Top()}), (TPoint{40, 70}));

  TCADConnect* NewWire = WireOf(*PinNamed(NewFirst, "q"));
  ASSERT_NE(NewWire, nullptr);
  EXPECT_EQ(WireOf(*PinNamed(NewSecond, "a")), NewWire);
  EXPECT_NE(NewWire, WireOf(*PinNamed(*First, "q")));
  EXPECT_EQ(WireOf(*PinNamed(NewFirst, "a")), nullptr);
  EXPECT_EQ(NewWire->GetPoint(0), PinNamed(NewFirst, "q")->AttachPlace());
  EXPECT_EQ(NewWire->GetPoint(NewWire->PointCount() - 1), PinNamed(NewSecond, "a")->AttachPlace());
  // The originals keep their places and their own wires, the one from
  // outside included.
  EXPECT_EQ((TPoint{First->Left(), First->Top()}), (TPoint{30, 60}));
  EXPECT_EQ((TPoint{Second->Left(), Second->Top()}), (TPoint{399, 60}));
  EXPECT_EQ(WireOf(*PinNamed(*First, "q")), WireOf(*PinNamed(*Second, "a")));
  EXPECT_EQ(WireOf(*PinNamed(*Outside, "q")), WireOf(*PinNamed(*First, "a")));
  EXPECT_NE(WireOf(*PinNamed(*Outside, "q")), nullptr);
  EXPECT_EQ(Form.UndoStack().count(), Steps + 1);

  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Saved(), Before);
}

// What one editor copies, another pastes: the clipboard's bytes are a drawing
// of their own, in a new untitled drawing too.
TEST_F(ClipboardTest, APasteIntoANewDrawingKeepsTheWiring) {
  SelectTheJoinedPair();
  Form.CopySelection();
  ASSERT_TRUE(Form.FileSaveAs(Scratch.filePath(QStringLiteral("first.txt"))));
  ASSERT_TRUE(Form.FileNew());
  Form.SCMouseLeave();
  const int Steps = Form.UndoStack().count();
  Form.PasteClipboard();
  ASSERT_EQ(ObjectsOf<TBlockPro>(Form.Dispatcher()).size(), 2u);
  ASSERT_EQ(ObjectsOf<TCADConnect>(Form.Dispatcher()).size(), 1u);
  EXPECT_EQ(WireOf(*PinNamed(*LastOfType("Mid"), "q")), WireOf(*PinNamed(*LastOfType("Dst"), "a")));
  EXPECT_EQ(Form.UndoStack().count(), Steps + 1);
}

TEST_F(ClipboardTest, TheClipboardHoldsTheDrawingAPngAndAnSvg) {
  SelectTheJoinedPair();
  Form.CopySelection();
  const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(Data, nullptr);
  EXPECT_FALSE(QImage::fromData(Data->data(QStringLiteral("image/png")), "PNG").isNull());
  EXPECT_TRUE(Data->data(QStringLiteral("image/svg+xml")).contains("<svg"));

  const QByteArray Bytes = DrawingClipboard::DrawingOf(*Data);
  THeadlessDrawing Copy;
  TMemoryStream Source;
  Source.SetData(std::vector<uint8_t>(Bytes.begin(), Bytes.end()));
  ASSERT_TRUE(Copy.Read(Source));
  EXPECT_EQ(ObjectsOf<TBlockPro>(Copy.Dispatcher()).size(), 2u);
  EXPECT_EQ(ObjectsOf<TCADConnect>(Copy.Dispatcher()).size(), 1u);
}

// Pastes without the pointer on the canvas go 10 further each; a scroll
// between copy and paste does not change where they land on screen.
TEST_F(ClipboardTest, PastesByTheOffsetStepOnAndFollowTheScroll) {
  SelectTheJoinedPair();
  Form.CopySelection();
  Form.SBX().setValue(30);
  Form.SCMouseLeave();
  for (const int32_t Offset : {10, 20}) {
    Form.PasteClipboard();
    const TBlockPro* Pasted = LastOfType("Mid");
    EXPECT_EQ(Pasted->Left(), First->Left() + Offset);
    EXPECT_EQ(Pasted->Top(), First->Top() + Offset);
    Form.UndoStack().undo();
  }
}

TEST_F(ClipboardTest, APasteWithThePointerOnTheCanvasLandsUnderIt) {
  SelectTheJoinedPair();
  Form.CopySelection();
  Form.SCMouseMove(0, 300, 200);
  Form.PasteClipboard();
  const TBlockPro* AtFirst = LastOfType("Mid");
  const TPoint Where{AtFirst->Left(), AtFirst->Top()};
  Form.SCMouseMove(0, 360, 230);
  Form.PasteClipboard();
  const TBlockPro* AtSecond = LastOfType("Mid");
  EXPECT_EQ((TPoint{AtSecond->Left() - Where.X, AtSecond->Top() - Where.Y}), (TPoint{60, 30}));
  EXPECT_GT(AtFirst->Left(), 240);
}

TEST_F(ClipboardTest, CutRemovesTheSelectionAndDuplicateLeavesTheClipboard) {
  Form.Dispatcher().UnselectAll();
  Outside->Select();
  Form.CutSelection();
  EXPECT_EQ(ObjectsOf<TBlockPro>(Form.Dispatcher()).size(), 2u);

  // The wire the cut block left on the first block's input, its other end
  // free now, stays inside the pair and is duplicated with it.
  SelectTheJoinedPair();
  const size_t Wires = ObjectsOf<TCADConnect>(Form.Dispatcher()).size();
  Key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(ObjectsOf<TBlockPro>(Form.Dispatcher()).size(), 4u);
  EXPECT_EQ(ObjectsOf<TCADConnect>(Form.Dispatcher()).size(), 2 * Wires);

  Form.SCMouseLeave();
  Form.PasteClipboard();
  EXPECT_EQ(ObjectsOf<TBlockPro>(Form.Dispatcher()).size(), 5u);
  EXPECT_NE(LastOfType("Src"), nullptr);
}

// The clipboard is outside input: whatever it holds, a refused paste says so
// and changes nothing.
TEST_F(ClipboardTest, ADamagedClipboardIsRefusedAndChangesNothing) {
  SelectTheJoinedPair();
  Form.CopySelection();
  const QByteArray Good =
      DrawingClipboard::DrawingOf(*QGuiApplication::clipboard()->mimeData());
  const QByteArray Cases[] = {Good.left(Good.size() / 2), QByteArray("\x05\x00\x00\x00garbage", 11),
                              QByteArray(4, '\0'), QByteArray("\xff\xff\xff\x7f", 4)};
  const std::vector<uint8_t> Before = Saved();
  const int Steps = Form.UndoStack().count();
  for (const QByteArray& Bytes : Cases) {
    EXPECT_FALSE(Form.PasteDrawing(Bytes, std::nullopt));
    EXPECT_TRUE(Form.StatusText().startsWith(QStringLiteral("Not pasted"))) << Form.StatusText().toStdString();
    EXPECT_EQ(Saved(), Before);
    EXPECT_EQ(Form.UndoStack().count(), Steps);
  }
}

} // namespace
