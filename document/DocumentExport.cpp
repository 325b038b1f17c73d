// The document's whole-drawing export: a picture of every object, painted
// apart from the window.
#include "document/DrawingDocument.h"

#include "diagram/CADDispatcher.h"
#include "document/DocumentView.h"
#include "drawing/Geometry.h"
#include "export/DrawingExport.h"
#include "export/DrawingPages.h"
#include "headless/HeadlessDrawing.h"
#include "history/DrawingSnapshot.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/Services.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QScopeGuard>

bool TDrawingDocument::PaintWholeApart(double Scale,
                                       const std::function<bool(THeadlessDrawing&)>& Use) {
  const TDrawingSnapshot Snapshot = TDrawingSnapshot::Capture(*FDispatcher);
  const double WindowZoom = ZoomFactor;
  ZoomFactor = Scale;
  const auto RestoreZoom = qScopeGuard([WindowZoom] { ZoomFactor = WindowZoom; });
  THeadlessDrawing Whole;
  Snapshot.Restore(Whole.Dispatcher());
  if (!DrawingExport::PaintWhole(Whole.Dispatcher(), Whole.Screen())) {
    const char* const Error =
        QT_TRANSLATE_NOOP("TDrawingDocument", "The drawing is too large for a picture at this scale.");
    Log(Error);
    ShowMessage(ToCp1251(tr(Error)));
    return false;
  }
  return Use(Whole);
}

bool TDrawingDocument::ExportWhole(const QString& FileName, double Scale) {
  TPhrase Error;
  const bool Written = PaintWholeApart(Scale, [&](THeadlessDrawing& Whole) {
    return DrawingExport::WritePicture(Whole.Screen(), FileName, Error);
  });
  if (!Written && !Error.Empty()) {
    Log(ToCp1251(QString::fromStdString(Error.English())));
    ShowMessage(ToCp1251(QString::fromStdString(Error.ShownUtf8())));
  }
  if (!Written)
    return false;
  View.ShowStatus(tr("Exported %1").arg(FileName));
  return true;
}

// Painted at zoom 1; the pages' own scale does the rest.
int TDrawingDocument::PaintOnPages(QPagedPaintDevice& Device, std::optional<double> Scale) {
  int Pages = 0;
  PaintWholeApart(1.0, [&](THeadlessDrawing& Whole) {
    Pages = DrawingPages::Paint(Whole.Screen(), Device, Scale);
    return Pages > 0;
  });
  return Pages;
}

bool TDrawingDocument::ExportPdf(const QString& FileName, std::optional<double> Scale) {
  QBuffer Bytes;
  Bytes.open(QIODevice::WriteOnly);
  int Pages = 0;
  {
    QPdfWriter Writer(&Bytes);
    Writer.setCreator(QStringLiteral("zaducad"));
    Writer.setPageSize(QPageSize(QPageSize::A4));
    Writer.setPageOrientation(QPageLayout::Landscape);
    Pages = PaintOnPages(Writer, Scale);
  }
  if (Pages == 0)
    return false;
  try {
    TAtomicFile Target(FileName);
    if (Target.Write(Bytes.data().constData(), Bytes.size()) != Bytes.size())
      throw EPlatformError(Target.FailureText());
    Target.Commit();
  } catch (const EPlatformError& Error) {
    ReportFailure(QT_TRANSLATE_NOOP("TDrawingDocument", "The PDF was not written"), Error);
    return false;
  }
  View.ShowStatus(Pages == 1 ? tr("Exported %1 on one page").arg(FileName)
                             : tr("Exported %1 on %2 pages").arg(FileName).arg(Pages));
  return true;
}
