#include "app/Unit1.h"

#include "app/LogMemo.h"
#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "drawing/Lines.h"
#include "platform/Canvas.h"
#include "platform/CodePage.h"
#include "support/WaitTmr.h"
#include "surface/SimpleCanvas.h"
#include "tests/common/TestServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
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
    ++HitTests;
    return TRectObj::IsPointIn(P);
  }
  void GetHint(const TPoint&, std::string& Text) override { Text = HintText; }
};

// A main window in a scratch current directory, with the global zoom
// settings restored afterwards.
class MainWindowTest : public ::testing::Test {
protected:
  MainWindowTest() : Previous(QDir::currentPath()) {
    QDir::setCurrent(Scratch.path());
    Form.show();
    Form.SC().Screen().Update();
  }
  ~MainWindowTest() override {
    QDir::setCurrent(Previous);
    ZoomFactor = 1.0;
    HandleSize = 7;
  }

  TSatoLine* PlaceBar(int32_t X, int32_t Y) {
    auto* Bar = new TSatoLine();
    Bar->Dispatcher = &Form.Dispatcher();
    Bar->Clickable = true;
    Bar->Selectable = true;
    Bar->SetBounds(TRect{X, Y, X + 20, Y + 10});
    Form.Dispatcher().AddObject(Bar);
    return Bar;
  }

  THintBox* PlaceHintBox(const std::string& Hint) {
    auto* Box = new THintBox();
    Box->Dispatcher = &Form.Dispatcher();
    Box->Clickable = true;
    Box->SetBounds(TRect{100, 100, 140, 140});
    Box->HintText = Hint;
    Form.Dispatcher().AddObject(Box);
    return Box;
  }

  QTemporaryDir Scratch;
  QString Previous;
  TMessageRecorder Messages;
  TForm1 Form;
};

TEST_F(MainWindowTest, DeleteKeyDeletesEverySelectedObjectAndOnlyThem) {
  TSatoLine* A = PlaceBar(10, 10);
  PlaceBar(60, 10);
  TSatoLine* C = PlaceBar(110, 10);
  A->Selected = true;
  C->Selected = true;
  Form.FormKeyUp(65);
  EXPECT_EQ(Form.Dispatcher().Count(), 3);
  Form.FormKeyUp(46);
  ASSERT_EQ(Form.Dispatcher().Count(), 1);
  EXPECT_EQ(Form.Dispatcher().Item(0)->Left(), 60);
  Form.FormKeyUp(46);
  EXPECT_EQ(Form.Dispatcher().Count(), 1);
}

TEST_F(MainWindowTest, DeleteKeyReleasedOnTheMemoStillDeletes) {
  PlaceBar(10, 10)->Selected = true;
  Form.M().setFocus();
  QTest::keyRelease(&Form.M(), Qt::Key_Delete);
  EXPECT_EQ(Form.Dispatcher().Count(), 0);
  QTest::keyRelease(&Form.M(), Qt::Key_Period); // same code as the classic Delete key
  EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(MainWindowTest, RepeatedMoveToTheSamePixelDoesNothing) {
  THintBox* Box = PlaceHintBox("");
  Form.SCMouseMove(0, 120, 120);
  const int Asked = Box->HitTests;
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
  Form.SCMouseDown(mbLeft, 0, 15, 15);
  Form.SCMouseUp(mbRight, 0, 15, 15);
  EXPECT_FALSE(Form.Dispatcher().Dragging);
}

TEST_F(MainWindowTest, SatoLineButtonPlacesAGreenBar) {
  Form.Button("SatoLine").click();
  ASSERT_EQ(Form.Dispatcher().Count(), 1);
  Form.SC().Screen().Update();
  TCanvas& Canvas = Form.SC().GetCanvas();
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

  Form.ChooseBitmapFile = [] { return QString(); };
  Form.Button("BitMap").click();
  EXPECT_EQ(Form.Dispatcher().Count(), 0);

  Form.ChooseBitmapFile = [this] { return Scratch.filePath("bad.BMP"); };
  Form.Button("BitMap").click();
  EXPECT_EQ(Form.Dispatcher().Count(), 0);
  EXPECT_EQ(Messages.Messages.size(), 1U);
  EXPECT_EQ(Form.M().Lines().size(), 1);

  Form.ChooseBitmapFile = [this] { return Scratch.filePath("red.bmp"); };
  Form.Button("BitMap").click();
  ASSERT_EQ(Form.Dispatcher().Count(), 1);
  Form.SC().Screen().Update();
  EXPECT_EQ(Form.SC().GetCanvas().Pixels(50, 30), clRed);
}

TEST_F(MainWindowTest, SavedDrawingLoadsBackAndMissingFileKeepsTheDrawing) {
  Form.Button("LoadFromFile").click();
  EXPECT_EQ(Form.M().Lines().size(), 1);
  PlaceBar(10, 10);
  PlaceBar(60, 10);
  Form.Button("LoadFromFile").click();
  EXPECT_EQ(Form.Dispatcher().Count(), 2);

  Form.Button("SaveToFile").click();
  ASSERT_TRUE(QFile::exists("Proba.Txt"));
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
  EXPECT_EQ(Messages.Messages.size(), 1U);
}

TEST_F(MainWindowTest, RestingPointerShowsTheHintNearItAndTheNextMoveHidesIt) {
  PlaceHintBox(Cp1251("Блок"));
  Form.TOT().TimeOut = 20;
  Form.SCMouseMove(0, 110, 115);
  QTest::qWait(100);
  ASSERT_NE(Form.HintWindow(), nullptr);
  EXPECT_TRUE(Form.HintWindow()->isVisible());
  EXPECT_EQ(Form.HintWindow()->text(), QString::fromUtf8("Блок"));
  EXPECT_EQ(Form.HintWindow()->pos(), Form.pos() + QPoint(110, 115));
  QLabel* First = Form.HintWindow();
  Form.SCMouseMove(0, 300, 300);
  EXPECT_FALSE(First->isVisible());
  Form.SCMouseMove(0, 111, 115);
  QTest::qWait(100);
  EXPECT_EQ(Form.HintWindow(), First);
}

TEST_F(MainWindowTest, ScrollingMovesEveryObjectByTheDelta) {
  TSatoLine* Bar = PlaceBar(100, 100);
  Form.SBX().setValue(30);
  Form.SBY().setValue(9);
  EXPECT_EQ(Bar->Left(), 70);
  EXPECT_EQ(Bar->Top(), 91);
}

} // namespace
