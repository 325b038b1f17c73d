/*
 * A read-only, unwrapped text view that appends CP1251 lines converted to Unicode.
 */
#include "app/LogMemo.h"

#include "platform/CodePage.h"

TLogMemo::TLogMemo(QWidget* Parent) : QPlainTextEdit(Parent) {
  setReadOnly(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setLineWrapMode(QPlainTextEdit::NoWrap);
}

void TLogMemo::AddLine(const std::string& Line) { appendPlainText(FromCp1251(Line)); }

// Empty lines are left out, so the list can be shorter than the log.
QStringList TLogMemo::Lines() const { return toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
