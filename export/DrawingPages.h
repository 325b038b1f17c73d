#pragma once

// Pages of a drawing: what a screen shows, repainted as vectors onto a PDF or
// a printer, fitted to one page or at its own size over as many pages as it
// takes.

#include <QByteArray>
#include <QSize>

class QPagedPaintDevice;
class TScreenBuffer;

namespace DrawingPages {

// How a picture meets the page: shrunk (or grown) to fill one page, or at
// one page pixel per screen pixel, cut into pages left to right, then down.
enum class TLayout { FitToPage, Tiled };

// A screen pixel is 1/96 inch on paper, as on a common screen.
constexpr int ScreenDpi = 96;

// The pages a picture of PictureSize screen pixels takes on Device.
QSize PageGrid(const QSize& PictureSize, const QPagedPaintDevice& Device, TLayout Layout);

// Repaints the whole screen onto Device, page after page; false when Device
// cannot be painted on.
bool PaintPages(TScreenBuffer& Screen, QPagedPaintDevice& Device, TLayout Layout);

// An A4 PDF of the screen's picture in Layout; empty when it cannot be made.
QByteArray PdfPages(TScreenBuffer& Screen, TLayout Layout);

// A PDF of one page exactly the picture's size, as the PNG and SVG are.
QByteArray PdfPicture(TScreenBuffer& Screen);

} // namespace DrawingPages
