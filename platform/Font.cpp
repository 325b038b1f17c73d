#include "platform/Font.h"

#include <cstdlib>

QFont TFont::ToQFont() const {
  QFont Result(QStringLiteral("DejaVu Sans"));
  Result.setStyleHint(QFont::SansSerif);
  // Crisp pixels as on the classic screen: colour-keyed copies of rendered
  // text must not meet blended edge pixels.
  Result.setStyleStrategy(QFont::NoAntialias);
  Result.setHintingPreference(QFont::PreferFullHinting);
  const int Pixels = Height == 0 ? 11 : std::abs(Height);
  Result.setPixelSize(Pixels);
  Result.setBold((Style & fsBold) != 0);
  Result.setItalic((Style & fsItalic) != 0);
  Result.setUnderline((Style & fsUnderline) != 0);
  Result.setStrikeOut((Style & fsStrikeOut) != 0);
  return Result;
}
