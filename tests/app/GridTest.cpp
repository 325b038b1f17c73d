#include "app/Unit1.h"

#include "app/UShow.h"
#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/ConnectAttach.h"
#include "document/ObjectInsertion.h"
#include "drawing/Dispatcher.h"
#include "drawing/DrawingGrid.h"
#include "drawing/Geometry.h"
#include "drawing/Lines.h"
#include "drawing/NotResizeRect.h"
#include "surface/SimpleCanvas.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/app/ScreenInvariant.h"
#include "tests/drawing/DrawingTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

constexpr TPoint Step = TDrawingGrid::DefaultStep;

class GridTest : public TMainWindowTest {
protected:
  GridTest() : TMainWindowTest(SourceAndSink) {
    Form.AskText = [](const QString&) { return QStringLiteral("Text"); };
  }

  QAction* ViewEntry(const char* Text) {
    for (QAction* Action : Form.ViewMenu().actions())
      if (Action->text() == QString::fromLatin1(Text))
        return Action;
    return nullptr;
  }

  // Whether P (the objects' coordinates) is a multiple of the step once the
  // scroll is added back: the grid stays with the drawing when it scrolls.
  bool OnTheGrid(TPoint P) {
    const int64_t X = int64_t{P.X} + Form.SBX().value();
    const int64_t Y = int64_t{P.Y} + Form.SBY().value();
    return X % Step.X == 0 && Y % Step.Y == 0;
  }

  QRgb ShownAt(TPoint P) {
    Form.SC().Screen().Update();
    return Form.SC().Screen().Image().pixel(P.X, P.Y) & 0xFFFFFFu;
  }

  static QRgb GridRgb() {
    const TColor C = TDrawingGrid().Color;
    return qRgb(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF) & 0xFFFFFFu;
  }

  static bool Shows(const QImage& Picture, QRgb Colour) {
    for (int Y = 0; Y < Picture.height(); ++Y)
      for (int X = 0; X < Picture.width(); ++X)
        if ((Picture.pixel(X, Y) & 0xFFFFFFu) == Colour)
          return true;
    return false;
  }

  void ScrollBy(int32_t X, int32_t Y) {
    Form.SBX().setValue(X);
    Form.SBY().setValue(Y);
  }

  TBlockPro* OnlyBlock(const std::string& Type) {
    for (TBlockPro* Block : ObjectsOf<TBlockPro>(Form.Dispatcher()))
      if (Block->TypeText->Text == Type)
        return Block;
    return nullptr;
  }
};

TEST_F(GridTest, GridAndSnapAreViewEntriesOffAtFirstAndRemembered) {
  QAction* Grid = ViewEntry("&Grid");
  QAction* Snap = ViewEntry("S&nap to Grid");
  ASSERT_NE(Grid, nullptr);
  ASSERT_NE(Snap, nullptr);
  EXPECT_TRUE(Grid->isCheckable() && Snap->isCheckable());
  EXPECT_FALSE(Grid->isChecked() || Snap->isChecked());
  EXPECT_FALSE(Form.GridShown() || Form.SnapsToGrid());
  Grid->trigger();
  Snap->trigger();
  EXPECT_TRUE(Form.GridShown() && Form.SnapsToGrid());
  {
    TForm1 Next;
    EXPECT_TRUE(Next.GridShown() && Next.SnapsToGrid());
  }
  Grid->trigger();
  TForm1 Next;
  EXPECT_FALSE(Next.GridShown());
  EXPECT_TRUE(Next.SnapsToGrid());
}

// The grid is painted under the objects by every repaint of the canvas and
// scrolls with them; the file, the exports and the screen without it stay
// as they were.
TEST_F(GridTest, TheGridShowsOnTheScreenOnlyAndRepaintsWhole) {
  TBlockPro* Block = Place("Src", {60, 90});
  const TPoint OnLine{Step.X * 25, Step.Y * 13 + 4};
  const std::vector<uint8_t> Bytes = Form.Dispatcher().FileBytes();
  EXPECT_EQ(ShownAt(OnLine), 0xFFFFFFu);
  Form.SetGridShown(true);
  EXPECT_EQ(ShownAt(OnLine), GridRgb());
  EXPECT_EQ(ShownAt({OnLine.X + 1, OnLine.Y}), 0xFFFFFFu);
  MouseDrag({Block->Left() + 5, Block->Top() + 5}, {{Block->Left() + 40, Block->Top() + 22}});
  MouseDrag({OnLine.X + 30, 20}, {{OnLine.X - 200, 120}, {OnLine.X + 50, 60}});
  EXPECT_EQ(CheckScreenShowsDrawing(Form.SC().Screen(), Form.Dispatcher()), "");
  Form.UndoStack().undo();
  EXPECT_EQ(Form.Dispatcher().FileBytes(), Bytes);
  ScrollBy(5, 0);
  EXPECT_EQ(ShownAt({OnLine.X - 5, OnLine.Y}), GridRgb());
  EXPECT_EQ(CheckScreenShowsDrawing(Form.SC().Screen(), Form.Dispatcher()), "");
  for (const char* Name : {"visible.png", "whole.png"}) {
    const QString File = Scratch.filePath(QString::fromLatin1(Name));
    ASSERT_TRUE(Name[0] == 'v' ? Form.ExportVisibleArea(File) : Form.ExportWholeDrawing(File, 1.0));
    const QImage Picture(File);
    ASSERT_FALSE(Picture.isNull());
    EXPECT_FALSE(Shows(Picture, GridRgb())) << Name;
  }
  EXPECT_EQ(ShownAt({OnLine.X - 5, OnLine.Y}), GridRgb());
  Form.SetGridShown(false);
  EXPECT_EQ(ShownAt({OnLine.X - 5, OnLine.Y}), 0xFFFFFFu);
  EXPECT_FALSE(Shows(Form.SC().Screen().Image(), GridRgb()));
}

// With the canvas scrolled off the grid, a drag lands the object's corner,
// a handle the corner it moves, a line's end itself, a group drag the
// object pressed (the rest keeping their distances) on the grid; a wire's
// end still reaches a pin, and an arrow key still moves by one unit.
TEST_F(GridTest, SnappedDragsLandOnTheGrid) {
  ScrollBy(7, 4);
  Form.SetSnapToGrid(true);
  TBlockPro* Source = Place("Src", {61, 92});
  MouseDrag({70, 100}, {{90, 110}, {117, 131}});
  EXPECT_TRUE(OnTheGrid({Source->Left(), Source->Top()}));
  EXPECT_LE(std::abs(Source->Left() - (61 + 47)), Step.X / 2);
  EXPECT_LE(std::abs(Source->Top() - (92 + 31)), Step.Y / 2);

  Form.InsertObjectAt(TInsertKind::Bar, TPoint{400, 40});
  TSatoLine& Bar = *ObjectsOf<TSatoLine>(Form.Dispatcher()).front();
  const TRect Before = Bar.GetRect();
  ASSERT_NE(Bar.Handles[5], nullptr);
  const TPoint Corner{Bar.Handles[5]->Left() + 2, Bar.Handles[5]->Top() + 2};
  MouseDrag(Corner, {{Corner.X + 10, Corner.Y + 9}, {Corner.X + 23, Corner.Y + 17}});
  const TRect After = Bar.GetRect();
  EXPECT_EQ((TPoint{After.Left, After.Top}), (TPoint{Before.Left, Before.Top}));
  EXPECT_TRUE(OnTheGrid({After.Right, After.Bottom}));
  EXPECT_GT(After.Right, Before.Right);

  Form.InsertObjectAt(TInsertKind::Line, TPoint{250, 20});
  TLine& Line = *ObjectsOf<TLine>(Form.Dispatcher()).front();
  EXPECT_TRUE(OnTheGrid(Line.P1));
  const TPoint End = Line.P2;
  MouseDrag(End, {{End.X + 9, End.Y + 4}, {End.X + 19, End.Y + 11}});
  EXPECT_TRUE(OnTheGrid(Line.P2)) << Line.P2.X << "," << Line.P2.Y;
  EXPECT_GT(Line.P2.X, End.X);

  TBlockPro* Sink = Place("Dst", {440, 190});
  Form.Dispatcher().UnselectAll();
  Source->Select();
  Sink->Select();
  const TPoint Gap{Sink->Left() - Source->Left(), Sink->Top() - Source->Top()};
  MouseDrag({Sink->Left() + 8, Sink->Top() + 8}, {{Sink->Left() + 28, Sink->Top() + 14}});
  EXPECT_TRUE(OnTheGrid({Sink->Left(), Sink->Top()}));
  EXPECT_EQ((TPoint{Sink->Left() - Source->Left(), Sink->Top() - Source->Top()}), Gap);

  Form.Dispatcher().UnselectAll();
  const TPoint From = Source->Pin(0)->AttachPlace();
  // Aimed a little inside the input pin on the block's left, as a user aims.
  const TPoint To{Sink->Pin(0)->AttachPlace().X + 4, Sink->Pin(0)->AttachPlace().Y};
  MouseDrag(From, {{From.X + 40, To.Y - 30}, To});
  ASSERT_NE(Source->Pin(0)->Connect, nullptr) << Form.StatusText().toStdString();
  EXPECT_EQ(Source->Pin(0)->Connect, Sink->Pin(0)->Connect);

  Source->Select();
  const int32_t Left = Source->Left();
  Key(Qt::Key_Right);
  EXPECT_EQ(Source->Left(), Left + 1);
}

// Insert, a drop from the preview, a paste under the pointer and a
// duplicate put the object's top-left corner on the grid point nearest to
// where it would go.
TEST_F(GridTest, SnappedPlacementsLandOnTheGrid) {
  ScrollBy(7, 4);
  Form.SetSnapToGrid(true);
  const auto Landed = [this](TDrawAbstract& Object, TPoint Wanted) {
    const TPoint At{Object.Left(), Object.Top()};
    EXPECT_TRUE(OnTheGrid(At)) << At.X << "," << At.Y;
    EXPECT_LE(std::abs(At.X - Wanted.X), Step.X / 2);
    EXPECT_LE(std::abs(At.Y - Wanted.Y), Step.Y / 2);
  };
  Form.InsertObjectAt(TInsertKind::TextLabel, TPoint{121, 94});
  Landed(*ObjectsOf<TNotResizeText>(Form.Dispatcher()).back(), {121, 94});

  std::unique_ptr<QMimeData> Data = Form.FShow().BlockDragData(TFShow::FirstPlace);
  ASSERT_NE(Data, nullptr);
  QDragEnterEvent Enter(QPoint(200, 140), Qt::CopyAction, Data.get(), Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(&Form.SC(), &Enter);
  QDropEvent Drop(QPointF(210, 150), Qt::CopyAction, Data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&Form.SC(), &Drop);
  TBlockPro* Dropped = OnlyBlock("Src");
  ASSERT_NE(Dropped, nullptr);
  Landed(*Dropped, {210, 150});

  // A paste and a duplicate go near where they go without the snap.
  Form.Dispatcher().UnselectAll();
  Dropped->Select();
  Form.CopySelection();
  Dropped = nullptr; // an undo may make the drawing afresh
  for (const bool Duplicate : {false, true}) {
    SCOPED_TRACE(Duplicate ? "duplicate" : "paste");
    const auto PasteOnce = [&] {
      Form.Dispatcher().UnselectAll();
      ObjectsOf<TBlockPro>(Form.Dispatcher()).front()->Select();
      if (Duplicate)
        Form.DuplicateSelection();
      else
        Form.PasteClipboardAt(TPoint{400, 170});
      TBlockPro& Pasted = *ObjectsOf<TBlockPro>(Form.Dispatcher()).back();
      return TPoint{Pasted.Left(), Pasted.Top()};
    };
    Form.SetSnapToGrid(false);
    const TPoint Free = PasteOnce();
    Form.UndoStack().undo();
    Form.SetSnapToGrid(true);
    PasteOnce();
    Landed(*ObjectsOf<TBlockPro>(Form.Dispatcher()).back(), Free);
  }
}

} // namespace
