#pragma once

#include <QLabel>
#include <QPointer>

class QMouseEvent;
class QWheelEvent;

// The hover hint. It appears where the pointer rests, so it lies under the
// pointer, and like the classic hint window it is transparent to the mouse:
// the window system is asked to pass input through it, and where it still
// receives a press, a release, a double click or the wheel, the event goes on
// to Beneath at the same screen point, as if the hint were not there. A press
// hides the hint.
class THintWindow final : public QLabel {
public:
  THintWindow(QWidget* Owner, QWidget* Beneath);

protected:
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;

private:
  void PassOn(QMouseEvent* Event);

  QPointer<QWidget> Beneath;
};
