#pragma once

#include <QByteArray>
#include <memory>

class QMimeData;

namespace DrawingClipboard {

struct RCopy;

// The clipboard's flavours of a copy: the drawing bytes under this program's
// own type, for pasting between its editors, and PNG and SVG pictures for
// other programs.
inline constexpr char DrawingMimeType[] = "application/x-zaducad-drawing";

std::unique_ptr<QMimeData> MimeDataOf(const RCopy& Copy);
// The drawing bytes of Data; empty when it holds none.
QByteArray DrawingOf(const QMimeData& Data);

} // namespace DrawingClipboard
