#include "app/HintWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A widget that records the mouse events it gets, where it gets them.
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
  void wheelEvent(QWheelEvent* Event) override {
    Entries.push_back({Event->type(), Event->position().toPoint()});
  }

private:
  void Record(QMouseEvent* Event) { Entries.push_back({Event->type(), Event->position().toPoint()}); }
};

// The hint shown over a point of a widget, as the main window shows it over
// the point where the pointer rests.
class HintWindowTest : public ::testing::Test {
protected:
  HintWindowTest() : Hint(&Beneath, &Beneath) {
    Beneath.setGeometry(100, 100, 300, 200);
    Beneath.show();
    Hint.setText(QStringLiteral("Output, vtInteger, A"));
    Hint.adjustSize();
    Hint.move(Beneath.mapToGlobal(Rest));
    Hint.show();
  }

  // The point of the hint that lies over Beneath's point At.
  QPoint OnHint(QPoint At) const { return Hint.mapFromGlobal(Beneath.mapToGlobal(At)); }

  void Send(QEvent::Type Type, QPoint At) {
    const QPoint Local = OnHint(At);
    QMouseEvent Event(Type, Local, Hint.mapToGlobal(Local), Qt::LeftButton,
                      Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&Hint, &Event);
  }

  const QPoint Rest{40, 30};
  TRecorder Beneath;
  THintWindow Hint;
};

TEST_F(HintWindowTest, AsksTheWindowSystemToLetInputThrough) {
  EXPECT_TRUE(Hint.windowFlags().testFlag(Qt::WindowTransparentForInput));
  EXPECT_TRUE(Hint.windowFlags().testFlag(Qt::ToolTip));
}

TEST_F(HintWindowTest, MouseEventsReachTheWidgetBeneathAndAPressHidesIt) {
  const QPoint At = Rest + QPoint(3, 2);
  Send(QEvent::MouseButtonRelease, At);
  Send(QEvent::MouseButtonDblClick, At);
  {
    const QPoint Local = OnHint(At);
    QWheelEvent Wheel(Local, Hint.mapToGlobal(Local), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Hint, &Wheel);
  }
  EXPECT_TRUE(Hint.isVisible());
  Send(QEvent::MouseButtonPress, At);
  EXPECT_FALSE(Hint.isVisible());

  const QEvent::Type Expected[] = {QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                   QEvent::Wheel, QEvent::MouseButtonPress};
  ASSERT_EQ(Beneath.Entries.size(), std::size(Expected));
  for (size_t i = 0; i < std::size(Expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Beneath.Entries[i].Type, Expected[i]);
    EXPECT_EQ(Beneath.Entries[i].At, At) << "at the same screen point";
  }
}

} // namespace
