// The main window's editing beyond the designed commands: select all, moves
// by keys, the wheel and the zoom.
#include "app/Unit1.h"

#include "app/Inspector.h"
#include "diagram/CADDispatcher.h"
#include "document/DrawingDocument.h"

#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "drawing/Selection.h"
#include "history/DrawingHistory.h"
#include "surface/SimpleCanvas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr double ZoomPerPosition = 0.001;
constexpr double ZoomPerWheelStep = 1.1;
constexpr int WheelStep = 120;
constexpr int32_t LargeKeyStep = 10;

} // namespace

int TForm1::ZoomPosition(double Zoom) {
  return static_cast<int>(std::lround(Zoom / ZoomPerPosition));
}

void TForm1::ShowZoomLevel() {
  FZoomLabel->setText(
      tr("Zoom: %1 %").arg(std::lround(FSBT->value() * ZoomPerPosition * 100)));
}

void TForm1::ZoomBy(double Factor) {
  ZoomTo(static_cast<int>(std::lround(FSBT->value() * Factor)), {});
}

void TForm1::ZoomTo(int Position, QPoint Pointer) {
  const double Before = ZoomFactor;
  FSBT->setValue(std::clamp(Position, FSBT->minimum(), FSBT->maximum()));
  const double After = ZoomFactor;
  if (Before == After)
    return;
  // The drawing point under the pointer was Pointer / Before; a scroll by S
  // puts it at (Pointer / Before - S) * After.
  const auto Shift = [&](int Window) {
    return RoundHalfEven(Window / Before - Window / After);
  };
  FSBX->setValue(FSBX->value() + Shift(Pointer.x()));
  FSBY->setValue(FSBY->value() + Shift(Pointer.y()));
}

bool TForm1::CanvasWheel(QWheelEvent& Wheel) {
  const QPoint Angle = Wheel.angleDelta();
  if (Wheel.modifiers() & Qt::ControlModifier) {
    const double Steps = static_cast<double>(Angle.y()) / WheelStep;
    ZoomTo(static_cast<int>(std::lround(FSBT->value() * std::pow(ZoomPerWheelStep, Steps))),
           Wheel.position().toPoint());
    return true;
  }
  // Through the scroll bars, so the drawing scrolls as by the bars; Shift
  // turns a vertical wheel into a horizontal one.
  const bool Horizontal = Angle.x() != 0 || (Wheel.modifiers() & Qt::ShiftModifier);
  const int Delta = Angle.x() != 0 ? Angle.x() : Angle.y();
  QScrollBar* Bar = Horizontal ? FSBX : FSBY;
  const int Lines = QApplication::wheelScrollLines() * Delta / WheelStep;
  Bar->setValue(Bar->value() - Lines * Bar->singleStep());
  return true;
}

bool TForm1::CanvasKey(QKeyEvent& Key) {
  const int32_t Step = (Key.modifiers() & Qt::ShiftModifier) ? LargeKeyStep : 1;
  TPoint Delta;
  switch (Key.key()) {
  case Qt::Key_Left: Delta = {-Step, 0}; break;
  case Qt::Key_Right: Delta = {Step, 0}; break;
  case Qt::Key_Up: Delta = {0, -Step}; break;
  case Qt::Key_Down: Delta = {0, Step}; break;
  default: return false;
  }
  MoveSelection(Delta);
  return true;
}

// Not in the middle of a gesture: the objects a drag moves are the ones its
// press took, and a connector selected then would be moved on its own, off
// the pin or junction point that holds its end.
void TForm1::SelectAll() {
  if (GestureRunning())
    return;
  TDrawingChange Change(*FDocument, tr("Select all"));
  {
    TDrawDispecherPro::TEventScope Scope(*FDispatcher);
    // Selecting a rectangle adds its handles to the list.
    const std::vector<TDrawAbstract*> Snapshot = FDispatcher->Objects();
    for (TDrawAbstract* Object : Snapshot)
      if (FDispatcher->IndexOf(Object) >= 0 && !Object->Selected && !IsHandle(*Object))
        Object->Select();
  }
  FSC->Paint();
}

bool TForm1::GestureRunning() const {
  return FDispatcher->GestureState() != TGestureState::Idle;
}

// Selected connectors move first, all but their attached ends; then what
// holds those ends moves them along. The other way round, a block's release
// would tidy its wires' points while their shape is still being changed.
void TForm1::MoveSelection(TPoint Delta) {
  if (GestureRunning())
    return;
  ChangeDrawing(tr("Move"), [this, Delta] {
    std::vector<TDrawAbstract*> Moved = ActedOnBySelection(FDispatcher->Objects());
    std::stable_partition(Moved.begin(), Moved.end(),
                          [](const TDrawAbstract* Object) { return Object->IsConnector(); });
    for (TDrawAbstract* Object : Moved)
      if (FDispatcher->IndexOf(Object) >= 0)
        Object->MoveBy(Delta);
  });
}

void TForm1::ChangeDrawing(const QString& What, const std::function<void()>& Change) {
  TDrawingChange Step(*FDocument, What);
  {
    TDrawDispecherPro::TEventScope Scope(*FDispatcher);
    Change();
  }
  FSC->Paint();
}

void TForm1::OpenInspector() {
  const std::vector<TDrawAbstract*> Selected = ActedOnBySelection(FDispatcher->Objects());
  if (Selected.size() != 1) {
    ShowStatus(tr("Parameters: select one object first"));
    return;
  }
  TFInspector Inspector(*this, *Selected.front());
  if (RunInspector)
    RunInspector(Inspector);
}
