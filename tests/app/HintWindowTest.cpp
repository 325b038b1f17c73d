/*
 * Checks that a hint shown over a window sits at the resting point and lets mouse input through.
 * TRecorder stands in for the window beneath and notes the type and position of the events that
 * reach it. The tests send events to the native window, not to a widget, so that Qt itself has to
 * choose the receiver.
 */
#include "app/HintWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A window that records the mouse events it gets, where it gets them.
class TRecorder final : public QWidget {
public:
  struct TEntry {
    QEvent::Type Type;
    QPoint At;
  };
  std::vector<TEntry> Entries;

protected:
  void mousePressEvent(QMouseEvent* Event) override { Record(Event); }
  void mouseReleaseEvent(QMouseEvent* Event) override { Record(Event); }
  void mouseDoubleClickEvent(QMouseEvent* Event) override { Record(Event); }
  // QWheelEvent is no QMouseEvent, so it cannot go through Record, but it leaves the same kind of
  // entry.
  void wheelEvent(QWheelEvent* Event) override {
    Entries.push_back({Event->type(), Event->position().toPoint()});
  }

private:
  void Record(QMouseEvent* Event) { Entries.push_back({Event->type(), Event->position().toPoint()}); }
};

// The hint shown where the pointer rests over a window; the window system's
// events arrive at the window and Qt picks the widget under the point.
class HintWindowTest : public ::testing::Test {
protected:
  HintWindowTest() : Hint(&Beneath) {
    Beneath.setGeometry(100, 100, 300, 200);
    Beneath.show();
    Hint.ShowAt(Beneath.mapToGlobal(Rest), QStringLiteral("Output, vtInteger, A"));
  }

  void SendMouse(QEvent::Type Type, QPoint At) {
    QMouseEvent Event(Type, At, Beneath.mapToGlobal(At), Qt::LeftButton,
                      Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    // Sent to the window handle, so Qt looks for the widget under the point; sent straight to
    // Beneath, the event would pass the hint by.
    QApplication::sendEvent(Beneath.windowHandle(), &Event);
  }

  const QPoint Rest{40, 30};
  // Hint gets the address of Beneath in its constructor, so Beneath has to be declared first; it
  // is then also destroyed last.
  TRecorder Beneath;
  THintWindow Hint;
};

TEST_F(HintWindowTest, ShowsWithItsCornerAtTheRestingPoint) {
  EXPECT_TRUE(Hint.isVisible());
  EXPECT_EQ(Hint.mapToGlobal(QPoint()), Beneath.mapToGlobal(Rest));
  EXPECT_EQ(Hint.text(), QStringLiteral("Output, vtInteger, A"));
  EXPECT_LE(Hint.width(), 300);
}

TEST_F(HintWindowTest, MouseEventsUnderTheHintReachTheWidgetBeneath) {
  const QPoint At = Rest + QPoint(3, 2);
  ASSERT_TRUE(Hint.geometry().contains(At)) << "the point lies under the hint";
  SendMouse(QEvent::MouseButtonPress, At);
  SendMouse(QEvent::MouseButtonRelease, At);
  SendMouse(QEvent::MouseButtonDblClick, At);
  QWheelEvent Wheel(At, Beneath.mapToGlobal(At), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Beneath.windowHandle(), &Wheel);

  const QEvent::Type Expected[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                   QEvent::MouseButtonDblClick, QEvent::Wheel};
  // Stops the test on a wrong count, as the loop below reads Entries by the indexes of Expected.
  ASSERT_EQ(Beneath.Entries.size(), std::size(Expected));
  for (size_t i = 0; i < std::size(Expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Beneath.Entries[i].Type, Expected[i]);
    EXPECT_EQ(Beneath.Entries[i].At, At);
  }
}

} // namespace
