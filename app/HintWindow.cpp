#include "app/HintWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

THintWindow::THintWindow(QWidget* Owner, QWidget* Beneath)
    : QLabel(Owner, Qt::ToolTip | Qt::WindowTransparentForInput), Beneath(Beneath) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWordWrap(true);
  setMargin(2);
  setFrameShape(QFrame::Box);
  setStyleSheet(QStringLiteral("background: #ffffe1; color: black;"));
}

void THintWindow::PassOn(QMouseEvent* Event) {
  if (!Beneath)
    return;
  const QPointF Global = Event->globalPosition();
  QMouseEvent Moved(Event->type(), Beneath->mapFromGlobal(Global), Global, Event->button(),
                    Event->buttons(), Event->modifiers());
  QApplication::sendEvent(Beneath, &Moved);
}

void THintWindow::mousePressEvent(QMouseEvent* Event) {
  hide();
  PassOn(Event);
}

void THintWindow::mouseReleaseEvent(QMouseEvent* Event) { PassOn(Event); }

void THintWindow::mouseDoubleClickEvent(QMouseEvent* Event) { PassOn(Event); }

void THintWindow::mouseMoveEvent(QMouseEvent* Event) { PassOn(Event); }

void THintWindow::wheelEvent(QWheelEvent* Event) {
  if (!Beneath)
    return;
  const QPointF Global = Event->globalPosition();
  QWheelEvent Moved(Beneath->mapFromGlobal(Global), Global, Event->pixelDelta(),
                    Event->angleDelta(), Event->buttons(), Event->modifiers(), Event->phase(),
                    Event->inverted());
  QApplication::sendEvent(Beneath, &Moved);
}
