#include "app/Unit1.h"

#include "app/UShow.h"
#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/MultiConnector.h"
#include "document/ObjectInsertion.h"
#include "history/DrawingHistory.h"
#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "drawing/Lines.h"
#include "drawing/NotResizeRect.h"
#include "drawing/ResizeBitmap.h"
#include "drawing/Selection.h"
#include "export/DrawingExport.h"
#include "surface/SimpleCanvas.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/drawing/DrawingTestSupport.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QUndoStack>
#include <gtest/gtest.h>
#include <typeinfo>

namespace {

class EverydayEditingTest : public TMainWindowTest {
protected:
  EverydayEditingTest() : TMainWindowTest(SourceAndSink) {
    Form.AskText = [this](const QString&) { return Answer; };
  }

  // The actions of the right-click menu at P, by their texts.
  QStringList ContextMenuAt(TPoint P) {
    QStringList Texts;
    Form.RunContextMenu = [&Texts](QMenu& Menu, QPoint) {
      for (QAction* Action : Menu.actions())
        if (!Action->isSeparator())
          Texts << Action->text();
    };
    Form.SCMouseMove(0, P.X, P.Y);
    Form.SCMouseDown(mbRight, 0, P.X, P.Y);
    Form.SCMouseUp(mbRight, 0, P.X, P.Y);
    Form.RunContextMenu = nullptr;
    return Texts;
  }

  QString Answer = QStringLiteral("Hello");
};

struct RInsertCase {
  TInsertKind Kind;
  const std::type_info& Class;
};

// Every kind from the Insert menu is one undo step at the place asked for,
// selected, and a saved drawing loads it back with the same bytes.
TEST_F(EverydayEditingTest, EveryInsertedKindIsOneStepAndLoadsBack) {
  const RInsertCase Cases[] = {
      {TInsertKind::TextLabel, typeid(TNotResizeText)},
      {TInsertKind::ScalableText, typeid(TResizeText)},
      {TInsertKind::Line, typeid(TLine)},
      {TInsertKind::Connector, typeid(TCADConnect)},
      {TInsertKind::Bar, typeid(TSatoLine)},
      {TInsertKind::JunctionPoint, typeid(TDrawPoint)},
  };
  int Steps = Form.UndoStack().count();
  for (const RInsertCase& Case : Cases) {
    SCOPED_TRACE(Case.Class.name());
    Form.InsertObjectAt(Case.Kind, TPoint{120, 90});
    TDrawAbstract* Placed = Form.Dispatcher().Item(Form.Dispatcher().Count() - 1);
    while (IsHandle(*Placed))
      Placed = Form.Dispatcher().Item(Form.Dispatcher().IndexOf(Placed) - 1);
    EXPECT_EQ(typeid(*Placed), Case.Class);
    EXPECT_EQ(Form.UndoStack().count(), ++Steps);
    EXPECT_TRUE(Placed->Selected);
    if (auto* Line = dynamic_cast<TLine*>(Placed))
      EXPECT_EQ(Line->P1, (TPoint{120, 90}));
    else if (auto* Wire = dynamic_cast<TCADConnect*>(Placed))
      EXPECT_EQ(Wire->GetPoint(0), (TPoint{120, 90}));
    else
      EXPECT_EQ((TPoint{Placed->Left(), Placed->Top()}), (TPoint{120, 90}));
  }
  const std::vector<uint8_t> Saved = Form.Dispatcher().FileBytes();
  ASSERT_TRUE(Form.FileSaveAs(Scratch.filePath("inserted.txt")));
  ASSERT_TRUE(Form.FileOpen(Scratch.filePath("inserted.txt")));
  EXPECT_EQ(Form.Dispatcher().FileBytes(), Saved);
  EXPECT_EQ(ObjectsOf<TNotResizeText>(Form.Dispatcher()).front()->Text, "Hello");
}

TEST_F(EverydayEditingTest, ATextWithNoAnswerPlacesNothing) {
  Answer.clear();
  const int Steps = Form.UndoStack().count();
  Form.InsertObjectAt(TInsertKind::TextLabel, std::nullopt);
  EXPECT_EQ(Form.Dispatcher().Count(), 0);
  EXPECT_EQ(Form.UndoStack().count(), Steps);
}

TEST_F(EverydayEditingTest, RightClickShowsTheObjectMenuOrTheCanvasMenu) {
  TBlockPro* Block = Place("Src", {60, 90});
  const QStringList OnObject = ContextMenuAt({Block->Left() + 5, Block->Top() + 5});
  EXPECT_TRUE(Block->Selected);
  for (const char* Text : {"Cu&t", "&Copy", "&Paste", "&Delete", "P&arameters...", "Bring to &Front"})
    EXPECT_TRUE(OnObject.contains(QString::fromLatin1(Text))) << Text;
  const QStringList OnCanvas = ContextMenuAt({400, 300});
  EXPECT_TRUE(OnCanvas.contains(QStringLiteral("&Paste")));
  EXPECT_TRUE(OnCanvas.contains(QStringLiteral("&Text Label...")));
  EXPECT_TRUE(OnCanvas.contains(QStringLiteral("B&itmap...")));
}

// The designed role of the right button stays: its release ends a drag, and
// no menu comes then.
TEST_F(EverydayEditingTest, NoMenuForARightClickDuringADrag) {
  TBlockPro* Block = Place("Src", {60, 90});
  bool Shown = false;
  Form.RunContextMenu = [&Shown](QMenu&, QPoint) { Shown = true; };
  Form.SCMouseMove(0, 65, 95);
  Form.SCMouseDown(mbLeft, 0, 65, 95);
  Form.SCMouseMove(0, 95, 95);
  Form.SCMouseDown(mbRight, 0, 95, 95);
  Form.SCMouseUp(mbRight, 0, 95, 95);
  EXPECT_FALSE(Shown);
  EXPECT_EQ(Block->Left(), 90);
}

TEST_F(EverydayEditingTest, ABlockDroppedFromThePreviewLandsUnderThePointer) {
  std::unique_ptr<QMimeData> Data = Form.FShow().BlockDragData(TFShow::FirstPlace);
  ASSERT_NE(Data, nullptr);
  QDragEnterEvent Enter(QPoint(200, 140), Qt::CopyAction, Data.get(), Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(&Form.SC(), &Enter);
  EXPECT_TRUE(Enter.isAccepted());
  QDropEvent Drop(QPointF(210, 150), Qt::CopyAction, Data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&Form.SC(), &Drop);
  const std::vector<TBlockPro*> Blocks = ObjectsOf<TBlockPro>(Form.Dispatcher());
  ASSERT_EQ(Blocks.size(), 1u);
  EXPECT_EQ((TPoint{Blocks[0]->Left(), Blocks[0]->Top()}), (TPoint{210, 150}));
  EXPECT_EQ(Blocks[0]->TypeText->Text, "Src");
  EXPECT_EQ(Form.FShow().BlockDragData(TPoint{5, 5}), nullptr);
}

TEST_F(EverydayEditingTest, ZoomToFitShowsEveryObjectOfALargeDrawing) {
  for (int32_t I = 0; I < 10000; ++I)
    InsertObject(Form.Dispatcher(), TInsertKind::Bar, TPoint{(I % 100) * 25, (I / 100) * 12}, {});
  Form.History().Rebase();
  Form.ZoomToFit();
  const TRect Painted = DrawingExport::PaintedBounds(Form.Dispatcher());
  EXPECT_GE(Painted.Left, 0);
  EXPECT_GE(Painted.Top, 0);
  EXPECT_LE(Painted.Right, Form.SC().width());
  EXPECT_LE(Painted.Bottom, Form.SC().height());
  EXPECT_LT(ZoomFactor, 0.5);
}

TEST_F(EverydayEditingTest, ZoomToSelectionEnlargesASmallSelection) {
  TBlockPro* Block = Place("Src", {300, 300});
  Block->Select();
  Form.ZoomToSelection();
  EXPECT_GT(ZoomFactor, 2.0);
  TRect R;
  ASSERT_TRUE(Block->GetPaintBounds(R));
  EXPECT_GE(R.Left, 0);
  EXPECT_LE(R.Right, Form.SC().width());
}

} // namespace

namespace {

TEST_F(EverydayEditingTest, FindGoesFromMatchToMatchAndCountsThem) {
  TBlockPro* First = Place("Src", {60, 90});
  Place("Dst", {160, 90});
  TBlockPro* Last = Place("Src", {260, 400});
  Answer = QStringLiteral("a SRC note");
  Form.InsertObjectAt(TInsertKind::TextLabel, TPoint{60, 300});
  Form.FindField().setText(QStringLiteral("src"));
  Form.FindNext();
  EXPECT_EQ(Form.StatusText(), QStringLiteral("1 of 3"));
  EXPECT_TRUE(First->Selected);
  Form.FindNext();
  EXPECT_EQ(Form.StatusText(), QStringLiteral("2 of 3"));
  EXPECT_TRUE(Last->Selected);
  EXPECT_FALSE(First->Selected);
  TRect R;
  ASSERT_TRUE(Last->GetPaintBounds(R));
  EXPECT_LE(R.Bottom, Form.SC().height());
  Form.FindNext();
  Form.FindNext();
  EXPECT_EQ(Form.StatusText(), QStringLiteral("1 of 3"));

  Form.FindField().setText(QStringLiteral("q"));
  Form.FindNext();
  EXPECT_EQ(Form.StatusText(), QStringLiteral("1 of 2")); // the pin names of the two sources
  Form.FindField().setText(QStringLiteral("nowhere"));
  Form.FindNext();
  EXPECT_EQ(Form.StatusText(), QStringLiteral("No match for \"nowhere\""));
}

} // namespace

namespace {

TEST_F(EverydayEditingTest, APdfFitsOnePageOrSpreadsOverPagesAtAScale) {
  Place("Src", {60, 90});
  Form.InsertObjectAt(TInsertKind::Bar, TPoint{400, 300});
  const QString Pdf = Scratch.filePath(QStringLiteral("drawing.pdf"));
  for (const auto& [Scale, Many] : {std::pair{std::optional<double>(), false},
                                    std::pair{std::optional<double>(4.0), true}}) {
    ASSERT_TRUE(Form.ExportPdf(Pdf, Scale));
    QFile File(Pdf);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QByteArray Bytes = File.readAll();
    EXPECT_TRUE(Bytes.startsWith("%PDF-"));
    EXPECT_EQ(Form.StatusText().endsWith(QStringLiteral(" pages")), Many)
        << Form.StatusText().toStdString();
  }
}

} // namespace

namespace {

// Aligned blocks take the ends of the wire between them along.
TEST_F(EverydayEditingTest, AlignTopMovesWiredBlocksInOneStep) {
  TBlockPro* Source = Place("Src", {30, 60});
  TBlockPro* Sink = Place("Dst", {399, 120});
  const TPoint A = Source->Pin(0)->AttachPlace();
  const TPoint B = Sink->Pin(0)->AttachPlace();
  MouseDrag(A, {{A.X + 40, B.Y - 30}, B});
  TCADConnect* Wire = Source->Pin(0)->Connect;
  ASSERT_NE(Wire, nullptr);
  Form.Dispatcher().UnselectAll();
  Source->Select();
  Sink->Select();
  const int Steps = Form.UndoStack().count();
  Form.AlignSelection(TAlignment::Top);
  EXPECT_EQ(Sink->Top(), 60);
  EXPECT_EQ(Source->Top(), 60);
  EXPECT_EQ(Wire->GetPoint(Wire->PointCount() - 1), Sink->Pin(0)->AttachPlace());
  EXPECT_EQ(Wire->GetPoint(0), Source->Pin(0)->AttachPlace());
  EXPECT_EQ(Form.UndoStack().count(), Steps + 1);
}

} // namespace
