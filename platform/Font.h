#pragma once

#include "platform/Types.h"

#include <QFont>
#include <string>

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A classic font description. Height < 0 is the character height in pixels,
// Height > 0 the cell height; both map to a sans-serif face of that pixel
// size, since the classic faces ("MS Sans Serif", "Arial") are not installed.
class TFont {
public:
  std::string Name = "MS Sans Serif";
  int32_t Height = -11;
  TColor Color = clBlack;
  uint8_t Style = 0; // set of TFontStyle bits

  void Assign(const TFont& Source) { *this = Source; }
  QFont ToQFont() const;
  friend bool operator==(const TFont&, const TFont&) = default;
};
