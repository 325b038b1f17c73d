/*
 * Converts between TColor, which has red in its lowest byte, and Qt's colours, which have blue
 * there.
 */
#include "platform/Color.h"

QRgb ToQRgb(TColor Color) {
  const auto Value = static_cast<uint32_t>(Color);
  // The top byte is ignored: 0x000000FF gives opaque red, 0xFFFF0000.
  return qRgb(static_cast<int>(Value & 0xFF), static_cast<int>((Value >> 8) & 0xFF),
              static_cast<int>((Value >> 16) & 0xFF));
}

QColor ToQColor(TColor Color) { return QColor(ToQRgb(Color)); }

TColor FromQRgb(QRgb Rgb) {
  return static_cast<TColor>(static_cast<uint32_t>(qRed(Rgb)) |
                             (static_cast<uint32_t>(qGreen(Rgb)) << 8) |
                             (static_cast<uint32_t>(qBlue(Rgb)) << 16));
}

TColor FromQColor(const QColor& Color) { return FromQRgb(Color.rgb()); }
