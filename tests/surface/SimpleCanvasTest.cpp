#include "surface/SimpleCanvas.h"

#include "platform/Canvas.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the canvas's reports in order, as text.
class SimpleCanvas : public ::testing::Test {
protected:
  // The maximum of 1000 is also the known value that CanvasSizeSetsMaximumOfAttachedBarsOnly
  // expects on a bar not yet attached.
  SimpleCanvas() {
    BarX.setRange(0, 1000);
    BarY.setRange(0, 1000);
    Canvas.OnPaint = [this](TSimpleCanvas* Sender) {
      EXPECT_EQ(Sender, &Canvas);
      Log.push_back("paint");
    };
  }

  // Kept apart from the constructor so that a test can move a bar while no delta handler is set.
  void ReportDeltas() {
    Canvas.OnCanvasDeltaCoordChange = [this](TSimpleCanvas* Sender, TPoint Delta) {
      EXPECT_EQ(Sender, &Canvas);
      Log.push_back("delta " + std::to_string(Delta.X) + "," + std::to_string(Delta.Y));
    };
  }

  // sendEvent delivers before it returns, so the event can live on the stack and the log is
  // complete afterwards. Buttons is the state after the event: a press includes its own button, a
  // release leaves it out.
  void SendMouse(QEvent::Type Type, QPoint At, Qt::MouseButton Button, Qt::MouseButtons Buttons,
                 Qt::KeyboardModifiers Keys = Qt::NoModifier) {
    QMouseEvent Event(Type, QPointF(At), QPointF(Canvas.mapToGlobal(At)), Button, Buttons, Keys);
    QApplication::sendEvent(&Canvas, &Event);
  }

  // Members are destroyed in reverse order, so the bars go before the canvas they may be attached
  // to.
  TSimpleCanvas Canvas;
  QScrollBar BarX{Qt::Horizontal};
  QScrollBar BarY{Qt::Vertical};
  std::vector<std::string> Log;
};

TEST_F(SimpleCanvas, ScrollBarsReportPositionChangesThenRepaint) {
  Canvas.SetScrollBarX(&BarX);
  Canvas.SetScrollBarY(&BarY);
  ReportDeltas();
  BarX.setValue(30);
  // A delta is the new position minus the previous one: 10 - 30 gives -20.
  BarX.setValue(10);
  BarY.setValue(25);
  EXPECT_EQ(Log, (std::vector<std::string>{"delta 30,0", "paint", "delta -20,0", "paint",
                                           "delta 0,25", "paint"}));
}

TEST_F(SimpleCanvas, ChangeWithoutHandlerIsSkippedNotAccumulated) {
  Canvas.SetScrollBarX(&BarX);
  BarX.setValue(30);
  EXPECT_TRUE(Log.empty());
  ReportDeltas();
  // The unreported move to 30 still counts as the last position, so this gives 50 - 30 = 20, not
  // 50.
  BarX.setValue(50);
  EXPECT_EQ(Log, (std::vector<std::string>{"delta 20,0", "paint"}));
}

TEST_F(SimpleCanvas, ReplacedScrollBarNoLongerReports) {
  QScrollBar Other(Qt::Horizontal);
  Other.setRange(0, 1000);
  Canvas.SetScrollBarX(&BarX);
  Canvas.SetScrollBarX(&Other);
  ReportDeltas();
  BarX.setValue(30);
  EXPECT_TRUE(Log.empty());
  Other.setValue(5);
  EXPECT_EQ(Log, (std::vector<std::string>{"delta 5,0", "paint"}));
}

TEST_F(SimpleCanvas, CanvasSizeSetsMaximumOfAttachedBarsOnly) {
  Canvas.SetWidthCanvas(500);
  EXPECT_EQ(BarX.maximum(), 1000);
  Canvas.SetScrollBarX(&BarX);
  Canvas.SetScrollBarY(&BarY);
  Canvas.SetWidthCanvas(700);
  Canvas.SetHeightCanvas(800);
  EXPECT_EQ(BarX.maximum(), 700);
  EXPECT_EQ(BarY.maximum(), 800);
  EXPECT_EQ(Canvas.WidthCanvas(), 700);
  EXPECT_EQ(Canvas.HeightCanvas(), 800);
}

TEST_F(SimpleCanvas, PaintEventRepaintsPendingAreaThroughOwnerThenShowsIt) {
  Canvas.resize(40, 30);
  Canvas.OnPaint = [this](TSimpleCanvas*) {
    Log.push_back("paint");
    Canvas.GetCanvas().Brush.Color = clRed;
    Canvas.GetCanvas().FillRect(TRect{0, 0, 40, 30});
  };
  // grab renders the widget without showing it, which runs the paint handler before returning.
  const QImage Shown = Canvas.grab().toImage();
  EXPECT_EQ(Log, std::vector<std::string>{"paint"});
  EXPECT_EQ(Canvas.Screen().Image().size(), QSize(40, 30));
  EXPECT_EQ(QColor(Shown.pixel(20, 15)), QColor(Qt::red));
  EXPECT_TRUE(Canvas.Screen().Pending().isEmpty());
}

// A window detaches its canvas in its destructor: neither the canvas's own
// handler nor the one a dispatcher put on its screen is called after that.
TEST_F(SimpleCanvas, DetachedCanvasPaintsWithoutItsOwner) {
  Canvas.Screen().OnPaint = [this] { Log.push_back("screen paint"); };
  Canvas.DetachPaint();
  Canvas.resize(40, 30);
  Canvas.Paint();
  Canvas.grab();
  EXPECT_EQ(Log, std::vector<std::string>{});
}

TEST_F(SimpleCanvas, InvalidatedAreaIsRepaintedByTheNextPaintEvent) {
  Canvas.resize(40, 30);
  Canvas.show();
  // Returns at the first log entry or after five seconds, so the log must be empty on entry or it
  // would not wait at all. On a timeout the later comparison fails instead of the test hanging.
  const auto RunUntilPainted = [this] {
    QDeadlineTimer Deadline(5000);
    while (Log.empty() && !Deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  };
  RunUntilPainted();
  Log.clear();
  Canvas.Screen().InvalidateRect(TRect{0, 0, 10, 10});
  RunUntilPainted();
  EXPECT_EQ(Log, std::vector<std::string>{"paint"});
  EXPECT_TRUE(Canvas.Screen().Pending().isEmpty());
}

TEST_F(SimpleCanvas, MouseEventsComeInOwnPixelsWithButtonsAndKeys) {
  Canvas.OnMouseDown = [this](TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    Log.push_back("down " + std::to_string(Button) + " " + std::to_string(Shift) + " " +
                  std::to_string(X) + "," + std::to_string(Y));
  };
  Canvas.OnMouseMove = [this](TShiftState Shift, int32_t X, int32_t Y) {
    Log.push_back("move " + std::to_string(Shift) + " " + std::to_string(X) + "," +
                  std::to_string(Y));
  };
  Canvas.OnMouseUp = [this](TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    Log.push_back("up " + std::to_string(Button) + " " + std::to_string(Shift) + " " +
                  std::to_string(X) + "," + std::to_string(Y));
  };
  Canvas.OnDblClick = [this] { Log.push_back("dblclick"); };
  // Qt sends moves without a held button only when tracking is on. SendMouse bypasses that filter,
  // so the property needs its own check.
  EXPECT_TRUE(Canvas.hasMouseTracking());

  SendMouse(QEvent::MouseMove, {3, 4}, Qt::NoButton, Qt::NoButton);
  SendMouse(QEvent::MouseButtonPress, {5, 7}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  SendMouse(QEvent::MouseMove, {6, 8}, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
  SendMouse(QEvent::MouseButtonRelease, {6, 8}, Qt::LeftButton, Qt::NoButton);
  // One double click gives two entries: "dblclick", then a press whose shift state includes
  // ssDouble.
  SendMouse(QEvent::MouseButtonDblClick, {6, 8}, Qt::LeftButton, Qt::LeftButton);
  SendMouse(QEvent::MouseButtonPress, {1, 2}, Qt::RightButton, Qt::RightButton, Qt::AltModifier);

  const auto Down = [](int Button, int Shift, const char* At) {
    return "down " + std::to_string(Button) + " " + std::to_string(Shift) + " " + At;
  };
  EXPECT_EQ(Log, (std::vector<std::string>{
                     "move 0 3,4",
                     Down(mbLeft, ssShift | ssLeft, "5,7"),
                     "move " + std::to_string(ssCtrl | ssLeft) + " 6,8",
                     "up 0 0 6,8",
                     "dblclick",
                     Down(mbLeft, ssLeft | ssDouble, "6,8"),
                     Down(mbRight, ssAlt | ssRight, "1,2"),
                 }));
}

TEST_F(SimpleCanvas, CursorOfTheScreenShowsOnTheWidget) {
  Canvas.Screen().SetCursor(crSizeWE);
  EXPECT_EQ(Canvas.cursor().shape(), Qt::SizeHorCursor);
  Canvas.SetCursor(crCross);
  EXPECT_EQ(Canvas.cursor().shape(), Qt::CrossCursor);
  // crDefault must replace the cross with the arrow, not leave the previous shape.
  Canvas.SetCursor(crDefault);
  EXPECT_EQ(Canvas.cursor().shape(), Qt::ArrowCursor);
}

} // namespace
