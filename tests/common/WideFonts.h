#pragma once

// What a test of a window's layout whatever the fonts needs: a face twice as
// wide as the installed one, the places and sizes of controls as text, and a
// table of rows, each a control's look against what its form gives.

#include <QFont>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>
#include <span>
#include <string>

// Face with every text twice as wide, as on a machine whose fonts are wider
// than the ones a window was laid out with. Set on a window, its controls
// inherit the spacing even where they choose their own family and size.
inline QFont TwiceAsWide(QFont Face) {
  Face.setLetterSpacing(QFont::PercentageSpacing, 200);
  return Face;
}

// "632x386"
inline QString SizeOf(const QWidget* W) {
  return QStringLiteral("%1x%2").arg(W->width()).arg(W->height());
}

// "4,4 90x25": the place relative to the parent, then the size.
inline QString PlaceOf(const QWidget* W) {
  return QStringLiteral("%1,%2 ").arg(W->x()).arg(W->y()) + SizeOf(W);
}

struct RControlRow {
  const char* Control;
  QString Actual;
  QString Expected;
};

inline void ExpectEveryRow(std::span<const RControlRow> Rows) {
  for (const RControlRow& Row : Rows) {
    SCOPED_TRACE(Row.Control);
    EXPECT_EQ(Row.Actual.toStdString(), Row.Expected.toStdString());
  }
}

// Names the cases of a layout test run with the fonts as installed (false)
// and twice as wide (true).
inline std::string FontsCaseName(const testing::TestParamInfo<bool>& Info) {
  return Info.param ? "TwiceAsWide" : "AsInstalled";
}
