/*
 * Encodes a picture as PNG bytes in memory by saving it through a QBuffer.
 */
#include "platform/Png.h"

#include <QBuffer>
#include <QImage>

QByteArray PngOf(const QImage& Picture) {
  if (Picture.isNull())
    return {};
  QByteArray Bytes;
  QBuffer Target(&Bytes);
  Target.open(QIODevice::WriteOnly);
  Picture.save(&Target, "PNG");
  return Bytes;
}
