// The document's whole-drawing export: a picture of every object, or pages
// of it, painted apart from the window.
#include "document/DrawingDocument.h"

#include "diagram/CADDispatcher.h"
#include "document/DocumentView.h"
#include "drawing/Geometry.h"
#include "export/DrawingExport.h"
#include "headless/HeadlessDrawing.h"
#include "history/DrawingSnapshot.h"
#include "platform/CodePage.h"
#include "platform/Services.h"

bool TDrawingDocument::WithWholePicture(
    double Scale, const std::function<bool(TScreenBuffer&, QString& Error)>& Use) {
  const TDrawingSnapshot Snapshot = TDrawingSnapshot::Capture(*FDispatcher);
  const double WindowZoom = ZoomFactor;
  ZoomFactor = Scale;
  bool Done = false;
  QString Error;
  {
    THeadlessDrawing Whole;
    Snapshot.Restore(Whole.Dispatcher());
    Done = DrawingExport::PaintWhole(Whole.Dispatcher(), Whole.Screen());
    if (Done)
      Done = Use(Whole.Screen(), Error);
    else
      Error = QStringLiteral("The drawing is too large for a picture at this scale.");
  }
  ZoomFactor = WindowZoom;
  if (!Done) {
    Log(ToCp1251(Error));
    ShowMessage(ToCp1251(Error));
  }
  return Done;
}

bool TDrawingDocument::ExportWhole(const QString& FileName, double Scale) {
  const bool Written = WithWholePicture(Scale, [&](TScreenBuffer& Screen, QString& Error) {
    return DrawingExport::WritePicture(Screen, FileName, Error);
  });
  if (Written)
    View.ShowStatus(QStringLiteral("Exported %1").arg(FileName));
  return Written;
}

bool TDrawingDocument::ExportPdf(const QString& FileName, double Scale,
                                 DrawingPages::TLayout Layout) {
  const bool Written = WithWholePicture(Scale, [&](TScreenBuffer& Screen, QString& Error) {
    return DrawingExport::WriteBytes(DrawingPages::PdfPages(Screen, Layout), FileName, Error);
  });
  if (Written)
    View.ShowStatus(QStringLiteral("Exported %1").arg(FileName));
  return Written;
}

bool TDrawingDocument::PrintPages(QPagedPaintDevice& Printer, double Scale,
                                  DrawingPages::TLayout Layout) {
  return WithWholePicture(Scale, [&](TScreenBuffer& Screen, QString& Error) {
    if (DrawingPages::PaintPages(Screen, Printer, Layout))
      return true;
    Error = QStringLiteral("The printer could not be painted on.");
    return false;
  });
}
