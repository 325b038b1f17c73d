#include "export/DrawingPages.h"

#include "platform/Canvas.h"
#include "platform/ScreenBuffer.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace DrawingPages {

namespace {

// Device points per inch, as a PDF counts them.
constexpr double PointsPerInch = 72.0;

void RecordScreen(TScreenBuffer& Screen, QPainter& Recorder) {
  Screen.Canvas().SetRecorder(&Recorder);
  Screen.InvalidateAll();
  Screen.Update();
  Screen.Canvas().SetRecorder(nullptr);
}

} // namespace

int Paint(TScreenBuffer& Screen, QPagedPaintDevice& Device, std::optional<double> Scale) {
  const QSize Picture = Screen.Image().size();
  if (Picture.isEmpty())
    return 0;
  QPainter Recorder;
  if (!Recorder.begin(&Device))
    return 0;
  // Labels and blocks reach the page as pictures of their pixels: a lossy
  // JPEG would blur their text and lines.
  Recorder.setRenderHint(QPainter::LosslessImageRendering);
  const QRectF Page = Device.pageLayout().paintRectPixels(Device.logicalDpiX());
  const double DevicePerPoint = Device.logicalDpiX() / PointsPerInch;
  const double Factor = Scale ? *Scale * DevicePerPoint
                              : std::min(Page.width() / Picture.width(),
                                         Page.height() / Picture.height());
  const int Columns = std::max(1, static_cast<int>(std::ceil(Picture.width() * Factor / Page.width() - 1e-9)));
  const int Rows = std::max(1, static_cast<int>(std::ceil(Picture.height() * Factor / Page.height() - 1e-9)));
  for (int Row = 0; Row < Rows; ++Row)
    for (int Column = 0; Column < Columns; ++Column) {
      if (Row + Column > 0)
        Device.newPage();
      Recorder.resetTransform();
      Recorder.translate(-Column * Page.width(), -Row * Page.height());
      Recorder.scale(Factor, Factor);
      RecordScreen(Screen, Recorder);
    }
  Recorder.end();
  return Rows * Columns;
}

} // namespace DrawingPages
