#pragma once

#include <QLabel>

// The block type editor's status line: always one line high, so a long
// message never moves the picture or the size box under it. A text wider than
// the line is cut at its end with an ellipsis where it is painted; text() and
// the tooltip keep the whole message.
class TStatusLine final : public QLabel {
public:
  using QLabel::QLabel;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // The text as painted: the whole text, or its start and an ellipsis.
  QString ShownText() const;

protected:
  void paintEvent(QPaintEvent* Event) override;
  bool event(QEvent* Event) override;
};
