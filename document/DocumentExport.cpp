// The document's whole-drawing export: a picture of every object, painted
// apart from the window.
#include "document/DrawingDocument.h"

#include "diagram/CADDispatcher.h"
#include "document/DocumentView.h"
#include "drawing/Geometry.h"
#include "export/DrawingExport.h"
#include "headless/HeadlessDrawing.h"
#include "history/DrawingSnapshot.h"
#include "platform/CodePage.h"
#include "platform/Services.h"

// Paints a snapshot restored into a separate headless drawing, so the window's dispatcher is only
// read.
bool TDrawingDocument::ExportWhole(const QString& FileName, double Scale) {
  const TDrawingSnapshot Snapshot = TDrawingSnapshot::Capture(*FDispatcher);
  const double WindowZoom = ZoomFactor;
  // ZoomFactor is not a member of the document but shared state, so it holds Scale only while the
  // headless drawing exists and gets the window's value back before a result is reported.
  ZoomFactor = Scale;
  bool Painted = false;
  QString Error;
  {
    THeadlessDrawing Whole;
    Snapshot.Restore(Whole.Dispatcher());
    Painted = DrawingExport::PaintWhole(Whole.Dispatcher(), Whole.Screen());
    // WritePicture fills Error itself; a failed PaintWhole gives no text, so one is set here.
    if (Painted)
      Painted = DrawingExport::WritePicture(Whole.Screen(), FileName, Error);
    else
      Error = QStringLiteral("The drawing is too large for a picture at this scale.");
  }
  ZoomFactor = WindowZoom;
  if (!Painted) {
    Log(ToCp1251(Error));
    ShowMessage(ToCp1251(Error));
    return false;
  }
  View.ShowStatus(QStringLiteral("Exported %1").arg(FileName));
  return true;
}
