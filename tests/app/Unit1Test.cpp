#include "app/Unit1.h"

#include "app/LogMemo.h"
#include "app/UShow.h"
#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/ConnectAttach.h"
#include "diagram/MultiConnector.h"
#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "drawing/Lines.h"
#include "platform/Canvas.h"
#include "platform/CodePage.h"
#include "support/WaitTmr.h"
#include "surface/SimpleCanvas.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/common/TestServices.h"
#include "tests/common/WideFonts.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QWindow>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QMenuBar>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A plain rectangle that answers a hover hint and counts its hit tests.
class THintBox final : public TRectObj {
public:
  std::string HintText;
  int HitTests = 0;
  bool IsPointIn(const TPoint& P) override {
    // Counted before the base class answers, so a miss counts as well as a hit.
    ++HitTests;
    return TRectObj::IsPointIn(P);
  }
  void GetHint(const TPoint&, std::string& Text) override { Text = HintText; }
};

// The main window, shown without a library.
class MainWindowTest : public TMainWindowTest {
protected:
  MainWindowTest() {
    Form.show();
    Form.SC().Screen().Update();
  }

  // Places a bar 20 wide and 10 high with its corner at (X, Y). It can be both clicked and
  // selected, as the deletion and press tests need; the tests tell several bars apart by their
  // left edge.
  TSatoLine* PlaceBar(int32_t X, int32_t Y) {
    auto* Bar = new TSatoLine();
    Bar->Dispatcher = &Form.Dispatcher();
    Bar->Clickable = true;
    Bar->Selectable = true;
    Bar->SetBounds(TRect{X, Y, X + 20, Y + 10});
    Form.Dispatcher().AddObject(Bar);
    return Bar;
  }

  // The box always covers (100, 100) to (140, 140): the hint tests rest the pointer inside it, at
  // (110, 115) for example, and leave it by moving to (300, 300).
  THintBox* PlaceHintBox(const std::string& Hint) {
    auto* Box = new THintBox();
    Box->Dispatcher = &Form.Dispatcher();
    Box->Clickable = true;
    Box->SetBounds(TRect{100, 100, 140, 140});
    Box->HintText = Hint;
    Form.Dispatcher().AddObject(Box);
    return Box;
  }

  // A block with one pin, as the library makes them, on the drawing.
  TBlockPro* PlaceBlock(TPoint At, bool IsInput, const std::string& Caption) {
    auto* Block = new TBlockPro;
    Block->SetPosition(At.X, At.Y);
    Block->Dispatcher = &Form.Dispatcher();
    Block->Clickable = true;
    Block->SetTypeName("Type");
    Block->SetCaption(Caption);
    Block->AddPin(1, IsInput ? "in" : "out", IsInput, vtInteger);
    Block->Prepare();
    Form.Dispatcher().AddObject(Block);
    Block->Paint();
    return Block;
  }

  // Rests the pointer at the canvas point At until the hint shows, or for
  // five seconds on a slow machine.
  void RestUntilTheHintShows(QPoint At) {
    // The short delay stays in force for the rest of the test, and LeavingTheCanvasHidesTheHint
    // bases its own wait on it.
    Form.TOT().TimeOut = 20;
    Form.SCMouseMove(0, At.x(), At.y());
    // qWaitFor keeps the event loop running, without which the hint's timer could not fire. The
    // pointer is tested first because there may be no hint window before the first hint.
    const bool Shown =
        QTest::qWaitFor([this] { return Form.HintWindow() && Form.HintWindow()->isVisible(); }, 5000);
    // A failure here does not end the calling test, so callers check HintWindow() themselves
    // before they use it.
    EXPECT_TRUE(Shown) << "no hint within five seconds";
  }
};

TEST_F(MainWindowTest, DeleteKeyDeletesEverySelectedObjectAndOnlyThem) {
  TSatoLine* A = PlaceBar(10, 10);
  PlaceBar(60, 10);
  TSatoLine* C = PlaceBar(110, 10);
  A->SetSelected(true);
  C->SetSelected(true);
  // Another key's code must leave the three bars alone; 46 is the code of Delete.
  Form.FormKeyUp(65);
  EXPECT_EQ(Form.Dispatcher().Count(), 3);
  Form.FormKeyUp(46);
  ASSERT_EQ(Form.Dispatcher().Count(), 1);
  EXPECT_EQ(Form.Dispatcher().Item(0)->Left(), 60);
  // Nothing is selected any more, so a second Delete must not take the remaining bar.
  Form.FormKeyUp(46);
  EXPECT_EQ(Form.Dispatcher().Count(), 1);
}

TEST_F(MainWindowTest, DeleteKeyReleasedOnTheMemoStillDeletes) {
  PlaceBar(10, 10)->SetSelected(true);
  Form.M().setFocus();
  // The event goes to the memo, not to the form, so the deletion happens only if the form also
  // acts on keys released in its child.
  QTest::keyRelease(&Form.M(), Qt::Key_Delete);
  EXPECT_EQ(Form.Dispatcher().Count(), 0);
  QTest::keyRelease(&Form.M(), Qt::Key_Period); // same code as the classic Delete key
  EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(MainWindowTest, RepeatedMoveToTheSamePixelDoesNothing) {
  THintBox* Box = PlaceHintBox("");
  Form.SCMouseMove(0, 120, 120);
  // Takes the count as it stands, so the test does not depend on how many hit tests one move
  // makes.
  const int Asked = Box->HitTests;
  // Drops the wait the first move started; otherwise a pending count of 0 after the second move
  // could not be expected.
  Form.TOT().StopAll();
  Form.SCMouseMove(0, 120, 120);
  EXPECT_EQ(Box->HitTests, Asked);
  EXPECT_EQ(Form.TOT().PendingCount(), 0U);
  Form.SCMouseMove(0, 121, 120);
  EXPECT_EQ(Form.TOT().PendingCount(), 1U);
}

TEST_F(MainWindowTest, ZoomBarSetsZoomFactorAndHandleSize) {
  struct Case {
    int Position;
    double Zoom;
    int32_t Handle;
  };
  // The bar's position is the zoom times 1000, and the handle shrinks as the zoom grows: 12 at
  // 0.5, 6 at 1.0, 1 at 10.0. Position 1000 cannot come first: the bar already stands there, and a
  // scroll bar set to the value it has announces no change, so the handle size would not be
  // recomputed.
  for (const Case& C : {Case{500, 0.5, 12}, Case{10000, 10.0, 1}, Case{200, 0.2, 30},
                        Case{1000, 1.0, 6}}) {
    Form.SBT().setValue(C.Position);
    EXPECT_DOUBLE_EQ(ZoomFactor, C.Zoom) << C.Position;
    EXPECT_EQ(HandleSize, C.Handle) << C.Position;
  }
}

TEST_F(MainWindowTest, RightPressIsIgnoredButItsReleaseIsPassedOn) {
  TSatoLine* Bar = PlaceBar(10, 10);
  Form.SCMouseDown(mbRight, 0, 15, 15);
  EXPECT_FALSE(Form.Dispatcher().Dragging);
  EXPECT_FALSE(Bar->Selected);
  // The left press gives the right release something to end. If right releases were dropped as
  // right presses are, the drag would go on.
  Form.SCMouseDown(mbLeft, 0, 15, 15);
  Form.SCMouseUp(mbRight, 0, 15, 15);
  EXPECT_FALSE(Form.Dispatcher().Dragging);
}

TEST_F(MainWindowTest, SatoLineButtonPlacesAGreenBar) {
  Form.Button("SatoLine").click();
  ASSERT_EQ(Form.Dispatcher().Count(), 1);
  // Pixels are read from the canvas, so the pending painting has to be done first.
  Form.SC().Screen().Update();
  TCanvas& Canvas = Form.SC().GetCanvas();
  // (10, 10) and (110, 40) are the bar's outermost green corners; column 111 and row 41 must still
  // be white, which pins the size to the pixel.
  EXPECT_EQ(Canvas.Pixels(10, 10), clGreen);
  EXPECT_EQ(Canvas.Pixels(110, 40), clGreen);
  EXPECT_EQ(Canvas.Pixels(111, 40), clWhite);
  EXPECT_EQ(Canvas.Pixels(110, 41), clWhite);
}

TEST_F(MainWindowTest, BitMapButtonPlacesThePictureOrReportsAndAddsNothing) {
  QImage Picture(40, 30, QImage::Format_RGB32);
  Picture.fill(Qt::red);
  ASSERT_TRUE(Picture.save(Scratch.filePath("red.bmp"), "BMP"));
  QFile Damaged(Scratch.filePath("bad.BMP"));
  ASSERT_TRUE(Damaged.open(QIODevice::WriteOnly));
  Damaged.write("not a bitmap");
  Damaged.close();

  // The file dialog is replaced by a function. This one returns no name, as when the user picks
  // nothing.
  Form.ChooseBitmapFile = [] { return QString(); };
  Form.Button("BitMap").click();
  EXPECT_EQ(Form.Dispatcher().Count(), 0);

  Form.ChooseBitmapFile = [this] { return Scratch.filePath("bad.BMP"); };
  Form.Button("BitMap").click();
  EXPECT_EQ(Form.Dispatcher().Count(), 0);
  // The counts cover both clicks so far: one message and one log line show that the damaged file
  // was reported and that choosing nothing was not.
  EXPECT_EQ(Messages.Messages.size(), 1U);
  EXPECT_EQ(Form.M().Lines().size(), 1);

  Form.ChooseBitmapFile = [this] { return Scratch.filePath("red.bmp"); };
  Form.Button("BitMap").click();
  ASSERT_EQ(Form.Dispatcher().Count(), 1);
  Form.SC().Screen().Update();
  EXPECT_EQ(Form.SC().GetCanvas().Pixels(50, 30), clRed);
}

TEST_F(MainWindowTest, SavedDrawingLoadsBackAndMissingFileKeepsTheDrawing) {
  // There is no Proba.Txt yet, so this load fails and logs one line. The same failure with two
  // bars on the drawing must leave both in place.
  Form.Button("LoadFromFile").click();
  EXPECT_EQ(Form.M().Lines().size(), 1);
  PlaceBar(10, 10);
  PlaceBar(60, 10);
  Form.Button("LoadFromFile").click();
  EXPECT_EQ(Form.Dispatcher().Count(), 2);

  Form.Button("SaveToFile").click();
  ASSERT_TRUE(QFile::exists("Proba.Txt"));
  // Added after the save, so that a load which replaces the drawing gives 2 objects, while one
  // that only added to it would give 5.
  PlaceBar(110, 10);
  Form.Button("LoadFromFile").click();
  ASSERT_EQ(Form.Dispatcher().Count(), 2);
  EXPECT_EQ(Form.Dispatcher().Item(1)->Left(), 60);
}

TEST_F(MainWindowTest, FailedSaveIsReportedInTheLog) {
  // A directory in the file's place cannot be replaced, even by root.
  ASSERT_TRUE(QDir().mkdir("Proba.Txt"));
  PlaceBar(10, 10);
  Form.Button("SaveToFile").click();
  EXPECT_TRUE(QFileInfo("Proba.Txt").isDir());
  ASSERT_EQ(Form.M().Lines().size(), 1);
  EXPECT_TRUE(Form.M().Lines()[0].contains("Proba.Txt"));
  // The failure is told twice, as a line in the log and as a message.
  EXPECT_EQ(Messages.Messages.size(), 1U);
}

TEST_F(MainWindowTest, RestingPointerShowsTheHintNearItAndTheNextMoveHidesIt) {
  PlaceHintBox(Cp1251("Блок"));
  RestUntilTheHintShows(QPoint(110, 115));
  ASSERT_NE(Form.HintWindow(), nullptr);
  EXPECT_TRUE(Form.HintWindow()->isVisible());
  EXPECT_EQ(Form.HintWindow()->text(), QString::fromUtf8("Блок"));
  // The pointer's place on the canvas is added to the window's own position, not to the canvas's,
  // so the hint stands higher on the screen than the pointer by whatever lies above the canvas.
  EXPECT_EQ(Form.HintWindow()->mapToGlobal(QPoint()), Form.pos() + QPoint(110, 115));
  QLabel* First = Form.HintWindow();
  Form.SCMouseMove(0, 300, 300);
  EXPECT_FALSE(First->isVisible());
  RestUntilTheHintShows(QPoint(111, 115));
  // The hint window is made once and used again, so a pointer to it stays good from one hint to
  // the next.
  EXPECT_EQ(Form.HintWindow(), First);
}

// A hint belongs to the canvas: leaving it hides the hint shown, and a hint
// still waiting for its second never shows.
TEST_F(MainWindowTest, LeavingTheCanvasHidesTheHint) {
  PlaceHintBox(Cp1251("Блок"));
  RestUntilTheHintShows(QPoint(110, 115));
  QLabel* Hint = Form.HintWindow();
  ASSERT_NE(Hint, nullptr);
  QEvent Leave(QEvent::Leave);
  QApplication::sendEvent(&Form.SC(), &Leave);
  EXPECT_FALSE(Hint->isVisible());

  // Moves to another pixel than before, since a repeated move to the same one does nothing. The
  // move starts a new wait, which leaving must cancel.
  Form.SCMouseMove(0, 111, 115);
  QApplication::sendEvent(&Form.SC(), &Leave);
  // Four times the delay is long enough for a hint that was not cancelled to show.
  QTest::qWait(4 * Form.TOT().TimeOut);
  EXPECT_FALSE(Hint->isVisible());
}

// A branch starts only from a press held on the point, which nothing on the
// screen shows: the point's hint says so below its net.
TEST_F(MainWindowTest, HintOfAJunctionPointTellsHowToStartABranch) {
  // SCDblClick takes no position; the move before it tells the window where the pointer is.
  Form.SCMouseMove(0, 150, 150);
  Form.SCDblClick();
  Form.SCMouseUp(mbLeft, 0, 150, 150);
  ASSERT_EQ(Form.Dispatcher().Count(), 1) << "a double click places a junction point";
  RestUntilTheHintShows(QPoint(152, 152));
  ASSERT_NE(Form.HintWindow(), nullptr);
  EXPECT_EQ(Form.HintWindow()->text(), QStringLiteral("tNone, vtError, \nhold to start a branch"));
}

TEST_F(MainWindowTest, ScrollingMovesEveryObjectByTheDelta) {
  TSatoLine* Bar = PlaceBar(100, 100);
  Form.SBX().setValue(30);
  Form.SBY().setValue(9);
  // Objects move against the scroll: 100 - 30 = 70 across and 100 - 9 = 91 down.
  EXPECT_EQ(Bar->Left(), 70);
  EXPECT_EQ(Bar->Top(), 91);
}

// The bar shows the zoom in effect, yet its start announces nothing: the zoom
// factor and the handle size keep their initial values.
TEST_F(MainWindowTest, ZoomStartsAtOneWhileTheBarShowsIt) {
  EXPECT_DOUBLE_EQ(ZoomFactor, 1.0);
  // Setting the bar to 1000 gives a handle size of 6, as ZoomBarSetsZoomFactorAndHandleSize shows,
  // so 7 proves that the bar's starting value was not announced.
  EXPECT_EQ(HandleSize, 7);
  EXPECT_EQ(Form.SBT().value(), 1000);
}

// The hint lies under the resting pointer; the press that starts a connector
// from the pin beneath goes through it to the canvas.
TEST_F(MainWindowTest, PressThroughTheHintOfAPinDrawsAConnector) {
  TBlockPro* A = PlaceBlock({30, 51}, false, "A");
  TBlockPro* B = PlaceBlock({150, 51}, true, "B");
  // The output pin of block A in canvas coordinates; the input pin of B is reached at (153, 60),
  // where the drag ends.
  const QPoint Pin(57, 60);
  RestUntilTheHintShows(Pin);
  QLabel* Hint = Form.HintWindow();
  ASSERT_NE(Hint, nullptr);
  ASSERT_TRUE(Hint->isVisible());
  EXPECT_EQ(Hint->text(), QStringLiteral("Output, vtInteger, A"));
  const QPoint Global = Form.SC().mapToGlobal(Pin);
  ASSERT_TRUE(Hint->rect().contains(Hint->mapFromGlobal(Global)))
      << "the hint lies under the pointer";

  // The window system hands the press to the window; Qt picks the widget.
  const QPoint InWindow = Form.mapFromGlobal(Global);
  // Sent to the native window instead of calling SCMouseDown, so that Qt itself looks for the
  // widget under the pointer. A hint that took mouse events would swallow the press here, and no
  // connector would start.
  QMouseEvent Press(QEvent::MouseButtonPress, InWindow, Global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(Form.windowHandle(), &Press);
  EXPECT_FALSE(Hint->isVisible());
  // The drag goes right, then down, then onto the pin of B.
  for (const QPoint& P : {QPoint(99, 60), QPoint(99, 102), QPoint(153, 60)})
    Form.SCMouseMove(0, P.x(), P.y());
  Form.SCMouseUp(mbLeft, 0, 153, 60);

  const TCADConnect* Line = A->Pin(0)->Connect;
  // On failure the window's log is printed, which may tell why no connection was made.
  ASSERT_NE(Line, nullptr) << Form.M().Lines().join('|').toStdString();
  EXPECT_EQ(B->Pin(0)->Connect, Line);
}

TEST_F(MainWindowTest, DeleteKeyDeletesASelectedJunctionAndKeepsItsConnectors) {
  auto* Line = new TCADConnect;
  Line->Dispatcher = &Form.Dispatcher();
  // The connector's second point is (153, 153), 3 in from the junction's position on both axes.
  // That is the end attached below and the place the press hits.
  Line->AddPoint({60, 153});
  Line->AddPoint({153, 153});
  Form.Dispatcher().AddObject(Line);
  auto* Point = new TDrawPoint;
  Point->Dispatcher = &Form.Dispatcher();
  Point->SetPosition(150, 150);
  Point->Clickable = true;
  Point->Prepare();
  Form.Dispatcher().AddObject(Point);
  Point->AttachEnd(Line, Line->PointAt(1));

  Form.SCMouseDown(mbLeft, ssShift, 153, 153);
  ASSERT_TRUE(Point->Selected);
  QTest::keyRelease(&Form.SC(), Qt::Key_Delete);
  ASSERT_EQ(Form.Dispatcher().Count(), 1);
  EXPECT_EQ(Form.Dispatcher().Item(0), Line);
  EXPECT_EQ(Line->GetPoint(1), (TPoint{153, 153})) << "the end stays where it was";
  EXPECT_TRUE(Messages.Messages.empty());
}

class MainWindowFontsTest : public MainWindowTest, public ::testing::WithParamInterface<bool> {};

// Every control of the main window and the library preview: captions,
// places relative to their parent, sizes and ranges, and the windows at their
// own sizes, whatever the fonts.
TEST_P(MainWindowFontsTest, ControlsStandWhereTheFormPutsThem) {
  if (GetParam()) {
    Form.setFont(TwiceAsWide(Form.font()));
    Form.FShow().setFont(TwiceAsWide(Form.FShow().font()));
  }
  const auto Range = [](const QScrollBar& Bar) {
    return QStringLiteral("%1..%2 at %3 step %4")
        .arg(Bar.minimum()).arg(Bar.maximum()).arg(Bar.value()).arg(Bar.singleStep());
  };
  QWidget* P = Form.Button(QStringLiteral("SaveToFile")).parentWidget();
  QLabel* L = nullptr;
  for (QLabel* Label : P->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (Label->text() == QStringLiteral("L"))
      L = Label;
  ASSERT_NE(L, nullptr);
  const QWidget* Status = Form.findChild<QLabel*>(QStringLiteral("StatusLine"));
  ASSERT_NE(Status, nullptr);
  Form.FShow().show();
  const RControlRow Rows[] = {
      {"Form1 caption", Form.windowTitle().mid(Form.windowTitle().indexOf(QStringLiteral("Zadu"))),
       QStringLiteral("Zadu Cad. zadu.cad@example.com. Simple demo. Sorry about ugly form.")},
      {"Form1 size", SizeOf(&Form),
       QStringLiteral("632x%1").arg(386 + TForm1::MenuBarHeight + TForm1::StatusLineHeight)},
      {"menu bar and status line",
       QStringLiteral("%1 %2").arg(Form.MenuBar().height()).arg(Status->height()),
       QStringLiteral("%1 %2").arg(TForm1::MenuBarHeight).arg(TForm1::StatusLineHeight)},
      {"P height", QString::number(P->height()), QStringLiteral("90")},
      {"client area between the menu bar and the status line",
       QStringLiteral("%1x%2 at %3")
           .arg(Form.width())
           .arg(Status->y() - Form.SC().y())
           .arg(Form.SC().y()),
       QStringLiteral("632x386 at %1").arg(Form.MenuBar().geometry().bottom() + 1)},
      {"P at the bottom of the client area", QString::number(P->geometry().bottom() + 1),
       QString::number(Status->y())},
      {"L", QStringLiteral("%1,%2 %3").arg(L->x()).arg(L->y()).arg(L->text()),
       QStringLiteral("292,10 L")},
      {"Button1", PlaceOf(&Form.Button(QStringLiteral("SaveToFile"))), QStringLiteral("4,4 90x25")},
      {"Button3", PlaceOf(&Form.Button(QStringLiteral("LoadFromFile"))), QStringLiteral("98,3 90x25")},
      {"Button4", PlaceOf(&Form.Button(QStringLiteral("BitMap"))), QStringLiteral("192,4 90x25")},
      {"BEditor", PlaceOf(&Form.Button(QStringLiteral("BEditor"))), QStringLiteral("12,32 75x25")},
      {"Button6", PlaceOf(&Form.Button(QStringLiteral("SatoLine"))), QStringLiteral("100,31 75x25")},
      {"SBT", PlaceOf(&Form.SBT()), QStringLiteral("8,68 297x16")},
      {"SBT range", Range(Form.SBT()), QStringLiteral("200..10000 at 1000 step 1")},
      {"M size", SizeOf(&Form.M()),
       QStringLiteral("302x88")},
      {"M on the right", QString::number(Form.M().geometry().right()),
       QString::number(P->width() - 2)},
      {"SBX range", Range(Form.SBX()), QStringLiteral("0..500 at 0 step 3")},
      {"SBY range", Range(Form.SBY()), QStringLiteral("0..500 at 0 step 3")},
      {"SBY vertical", QString::number(Form.SBY().orientation()), QString::number(Qt::Vertical)},
      {"SC at the client origin", QString::number(Form.SC().x()), QStringLiteral("0")},
      {"FShow caption", Form.FShow().windowTitle(), QStringLiteral("ShowLibrary: Types.Dat")},
      {"FShow size", SizeOf(&Form.FShow()),
       QStringLiteral("644x158")},
      {"FShow SBX range", Range(Form.FShow().SBX()), QStringLiteral("0..1200 at 0 step 10")},
  };
  ExpectEveryRow(Rows);
}

INSTANTIATE_TEST_SUITE_P(Fonts, MainWindowFontsTest, ::testing::Bool(), FontsCaseName);

} // namespace
