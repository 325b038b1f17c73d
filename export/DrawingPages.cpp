#include "export/DrawingPages.h"

#include "platform/Canvas.h"
#include "platform/ScreenBuffer.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

namespace DrawingPages {

namespace {

constexpr double PointsPerInch = 72.0;
constexpr double PageMarginMillimetres = 10.0;

// The printable part of a page, in screen pixels at one page pixel per
// screen pixel.
QSizeF PageInScreenPixels(const QPagedPaintDevice& Device) {
  const QRectF Paint = Device.pageLayout().paintRectPoints();
  const double Scale = ScreenDpi / PointsPerInch;
  return {Paint.width() * Scale, Paint.height() * Scale};
}

int PagesAlong(int Picture, double Page) {
  if (Picture <= 0 || Page <= 0)
    return 1;
  return std::max(1, static_cast<int>(std::ceil(Picture / Page - 1e-9)));
}

// Device pixels per screen pixel: its own resolution at one page pixel per
// screen pixel.
double DeviceScale(const QPagedPaintDevice& Device) {
  return static_cast<double>(Device.logicalDpiX()) / ScreenDpi;
}

// The screen repaints itself onto Painter as well as onto its image.
void Record(TScreenBuffer& Screen, QPainter& Painter) {
  Screen.Canvas().SetRecorder(&Painter);
  Screen.InvalidateAll();
  Screen.Update();
  Screen.Canvas().SetRecorder(nullptr);
}

void PaintFitted(TScreenBuffer& Screen, QPagedPaintDevice& Device, QPainter& Painter) {
  const QSize Picture = Screen.Image().size();
  const QSizeF Page = PageInScreenPixels(Device);
  const double Fit = std::min(Page.width() / std::max(1, Picture.width()),
                              Page.height() / std::max(1, Picture.height()));
  Painter.scale(DeviceScale(Device) * Fit, DeviceScale(Device) * Fit);
  Record(Screen, Painter);
}

bool PaintTiled(TScreenBuffer& Screen, QPagedPaintDevice& Device, QPainter& Painter) {
  const QSizeF Page = PageInScreenPixels(Device);
  const QSize Grid = PageGrid(Screen.Image().size(), Device, TLayout::Tiled);
  for (int Row = 0; Row < Grid.height(); ++Row)
    for (int Column = 0; Column < Grid.width(); ++Column) {
      if ((Row != 0 || Column != 0) && !Device.newPage())
        return false;
      Painter.save();
      Painter.scale(DeviceScale(Device), DeviceScale(Device));
      Painter.setClipRect(QRectF(QPointF(0, 0), Page));
      Painter.translate(-Column * Page.width(), -Row * Page.height());
      Record(Screen, Painter);
      Painter.restore();
    }
  return true;
}

QByteArray PdfOf(TScreenBuffer& Screen, const QPageLayout& Layout, TLayout How) {
  QBuffer Bytes;
  Bytes.open(QIODevice::WriteOnly);
  bool Painted = false;
  {
    QPdfWriter Writer(&Bytes);
    Writer.setCreator(QStringLiteral("zaducad"));
    Writer.setPageLayout(Layout);
    Painted = PaintPages(Screen, Writer, How);
  }
  return Painted ? Bytes.data() : QByteArray();
}

} // namespace

QSize PageGrid(const QSize& PictureSize, const QPagedPaintDevice& Device, TLayout Layout) {
  if (Layout == TLayout::FitToPage)
    return {1, 1};
  const QSizeF Page = PageInScreenPixels(Device);
  return {PagesAlong(PictureSize.width(), Page.width()),
          PagesAlong(PictureSize.height(), Page.height())};
}

bool PaintPages(TScreenBuffer& Screen, QPagedPaintDevice& Device, TLayout Layout) {
  QPainter Painter;
  if (!Painter.begin(&Device))
    return false;
  const bool Painted = Layout == TLayout::FitToPage ? (PaintFitted(Screen, Device, Painter), true)
                                                    : PaintTiled(Screen, Device, Painter);
  return Painter.end() && Painted;
}

QByteArray PdfPages(TScreenBuffer& Screen, TLayout Layout) {
  const QMarginsF Margins(PageMarginMillimetres, PageMarginMillimetres, PageMarginMillimetres,
                          PageMarginMillimetres);
  const QPageLayout A4(QPageSize(QPageSize::A4), QPageLayout::Portrait, Margins,
                       QPageLayout::Millimeter);
  return PdfOf(Screen, A4, Layout);
}

QByteArray PdfPicture(TScreenBuffer& Screen) {
  const QSize Pixels = Screen.Image().size();
  const double Scale = PointsPerInch / ScreenDpi;
  const QSizeF Points(std::max(1, Pixels.width()) * Scale, std::max(1, Pixels.height()) * Scale);
  const QPageLayout Exact(QPageSize(Points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                          QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
  return PdfOf(Screen, Exact, TLayout::FitToPage);
}

} // namespace DrawingPages
