/*
 * A word-wrapped label that stays hidden until ShowAt sizes it to its text, places it and raises
 * it above its siblings.
 */
#include "app/HintWindow.h"

namespace {

constexpr int MaxHintWidth = 300;

} // namespace

THintWindow::THintWindow(QWidget* Owner) : QLabel(Owner) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setWordWrap(true);
  setMargin(2);
  setFrameShape(QFrame::Box);
  setStyleSheet(QStringLiteral("background: #ffffe1; color: black;"));
  hide();
}

void THintWindow::ShowAt(const QPoint& At, const QString& Text) {
  setMaximumWidth(MaxHintWidth);
  setText(Text);
  adjustSize();
  // move counts from the parent's corner, so the screen point is converted first; this needs a
  // non-null Owner.
  move(parentWidget()->mapFromGlobal(At));
  raise();
  show();
}
