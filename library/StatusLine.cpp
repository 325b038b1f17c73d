#include "library/StatusLine.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

// Asking for no width lets the window keep its own size whatever the message.
QSize TStatusLine::sizeHint() const { return {0, QLabel::sizeHint().height()}; }

QSize TStatusLine::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QString TStatusLine::ShownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void TStatusLine::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  style()->drawItemText(&Painter, contentsRect(), static_cast<int>(alignment()), palette(),
                        isEnabled(), ShownText(), foregroundRole());
}

// A message that does not fit is still read whole in the tooltip.
bool TStatusLine::event(QEvent* Event) {
  if (Event->type() == QEvent::ToolTip)
    setToolTip(ShownText() == text() ? QString() : text());
  return QLabel::event(Event);
}
