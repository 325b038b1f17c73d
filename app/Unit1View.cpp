// The main window's fitting of the view: zoom and scroll chosen so that
// the drawing, or the selection, shows whole.
#include "app/Unit1.h"

#include "diagram/CADDispatcher.h"
#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "drawing/Selection.h"
#include "export/DrawingExport.h"
#include "surface/SimpleCanvas.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

// Room left around what is fitted, window pixels.
constexpr int FitMargin = 10;

// The scroll that puts First (scroll-free drawing units) at the view's
// edge, as far as the bar reaches.
int ScrollTo(const QScrollBar& Bar, double First) {
  return std::clamp(static_cast<int>(std::floor(First)), Bar.minimum(), Bar.maximum());
}

} // namespace

void TForm1::ZoomToFit() { ZoomToShow(FDispatcher->Objects()); }

void TForm1::ZoomToSelection() {
  const std::vector<TDrawAbstract*> Selected = ActedOnBySelection(FDispatcher->Objects());
  if (Selected.empty()) {
    ShowStatus(tr("Zoom to Selection: select the objects first"));
    return;
  }
  ZoomToShow(Selected);
}

// The bounds are taken in scroll-free drawing units; the scroll that puts
// their corner at the margin is set first, then the zoom that fits the rest
// of them into what the canvas shows from there.
void TForm1::ZoomToShow(const std::vector<TDrawAbstract*>& Objects) {
  const TRect Painted = DrawingExport::PaintedBoundsOf(Objects);
  if (Painted.Right <= Painted.Left || Painted.Bottom <= Painted.Top)
    return;
  const double Zoom = ZoomFactor;
  const TPoint Scroll = ScrollPosition();
  const double Left = Painted.Left / Zoom + Scroll.X;
  const double Top = Painted.Top / Zoom + Scroll.Y;
  const double Right = Painted.Right / Zoom + Scroll.X;
  const double Bottom = Painted.Bottom / Zoom + Scroll.Y;
  const int NewX = ScrollTo(*FSBX, Left - FitMargin / Zoom);
  const int NewY = ScrollTo(*FSBY, Top - FitMargin / Zoom);
  const double Wide = std::max(1.0, Right - NewX);
  const double High = std::max(1.0, Bottom - NewY);
  const double Fit = std::min((FSC->width() - FitMargin) / Wide, (FSC->height() - FitMargin) / High);
  const int Position = std::clamp(static_cast<int>(std::floor(Fit * 1000)), FSBT->minimum(),
                                  FSBT->maximum());
  FSBX->setValue(NewX);
  FSBY->setValue(NewY);
  FSBT->setValue(Position);
  FSC->Paint();
}
