/*
 * Declares the conversions between TColor and Qt's two colour forms.
 */
#pragma once

#include "platform/Types.h"

#include <QColor>
#include <QRgb>

QColor ToQColor(TColor Color);
QRgb ToQRgb(TColor Color);
TColor FromQColor(const QColor& Color);
TColor FromQRgb(QRgb Rgb);
