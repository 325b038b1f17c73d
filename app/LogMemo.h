#pragma once

#include "platform/Controls.h"

#include <QPlainTextEdit>

// The window's log: read-only, keeps every line it is given.
class TLogMemo final : public QPlainTextEdit, public TMemo {
public:
  explicit TLogMemo(QWidget* Parent = nullptr);
  void AddLine(const std::string& Line) override;
  QStringList Lines() const;
};
