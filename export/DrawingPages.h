#pragma once

#include <optional>

class QPagedPaintDevice;
class TScreenBuffer;

// A picture of a drawing on the pages of a printer or a PDF, vector: the
// screen is repainted onto the device (TCanvas::SetRecorder), so lines and
// fills stay paths and only pictures of bitmaps and texts are images. The
// screen must show what is wanted (DrawingExport::PaintWhole).
namespace DrawingPages {

// Without Scale the picture is fitted to one page, keeping its proportions;
// with Scale, it is painted at Scale device points per screen pixel over as
// many pages as it needs, left to right, then top to bottom. Returns the
// number of pages painted; 0 when the device could not be painted on.
int Paint(TScreenBuffer& Screen, QPagedPaintDevice& Device, std::optional<double> Scale);

} // namespace DrawingPages
