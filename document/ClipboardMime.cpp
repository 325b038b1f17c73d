#include "document/ClipboardMime.h"

#include "document/DrawingClipboard.h"

#include <QMimeData>

namespace DrawingClipboard {

std::unique_ptr<QMimeData> MimeDataOf(const RCopy& Copy) {
  auto Data = std::make_unique<QMimeData>();
  Data->setData(QString::fromLatin1(DrawingMimeType), Copy.Drawing);
  if (!Copy.Png.isEmpty())
    Data->setData(QStringLiteral("image/png"), Copy.Png);
  if (!Copy.Svg.isEmpty())
    Data->setData(QStringLiteral("image/svg+xml"), Copy.Svg);
  return Data;
}

QByteArray DrawingOf(const QMimeData& Data) {
  return Data.data(QString::fromLatin1(DrawingMimeType));
}

} // namespace DrawingClipboard
