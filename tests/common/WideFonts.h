#pragma once

#include <QFont>

// Face with every text twice as wide, as on a machine whose fonts are wider
// than the ones a window was laid out with. Set on a window, its controls
// inherit the spacing even where they choose their own family and size.
inline QFont TwiceAsWide(QFont Face) {
  Face.setLetterSpacing(QFont::PercentageSpacing, 200);
  return Face;
}
