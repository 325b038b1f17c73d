#pragma once

#include <QLabel>

// The hover hint. It appears where the pointer rests, so it lies under the
// pointer, and like the classic hint window it is transparent to the mouse: a
// press, a release, a double click and the wheel over it reach the widget
// beneath, as if it were not there. It is a child of the window it hints in,
// above that window's other children, so no window of its own takes the
// pointer's events away from the window.
class THintWindow final : public QLabel {
public:
  explicit THintWindow(QWidget* Owner);

  // Shows Text with the hint's top-left corner at the screen point At.
  void ShowAt(const QPoint& At, const QString& Text);
};
