// The main window's canvas events, passed on to the document's dispatcher:
// each gesture (a press to its release), double click and key that may
// change the drawing is one TDrawingChange, so these are the undo step
// boundaries of the window's editing; scrolling and zooming are no step.
#include "app/Unit1.h"

#include "app/HintWindow.h"
#include "diagram/CADDispatcher.h"
#include "document/DrawingDocument.h"
#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "history/DrawingHistory.h"
#include "support/WaitTmr.h"
#include "surface/SimpleCanvas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int DeleteKey = 46;

} // namespace

void TForm1::SCMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  // The press went through the hint; like the classic hint, it hides it.
  if (FHintWindow)
    FHintWindow->hide();
  if (Button == mbRight)
    FRightPressIdle = !GestureRunning();
  // A press while the gesture's button is still held (another button, the
  // second press of a double click) goes on with the gesture's step.
  if (FGesture)
    FGesture->Reopen();
  else
    FGesture.emplace(*FDocument, tr("Edit"));
  // What the status line says belongs to the gesture before; a shift press
  // only adds to the selection and keeps it.
  if ((Shift & ssShift) == 0)
    ShowStatus(QString());
  FDispatcher->MouseDown(Button, Shift, TPoint{X, Y});
}

void TForm1::SCMouseMove(TShiftState, int32_t X, int32_t Y) {
  const TPoint P{X, Y};
  FPointerOnCanvas = true;
  if (P == LastMousePos)
    return;
  LastMousePos = P;
  FDispatcher->MouseMove(P);
  FTOT->StopAll();
  FTOT->Start(nullptr, std::string());
  FHintPoint = P;
  if (FHintWindow)
    FHintWindow->hide();
}

void TForm1::SCMouseUp(TMouseButton Button, TShiftState, int32_t X, int32_t Y) {
  // A release whose press the canvas did not see still ends a step.
  if (!FGesture)
    FGesture.emplace(*FDocument, tr("Edit"));
  FDispatcher->MouseUp(TPoint{X, Y});
  FGesture.reset();
  GestureDone();
  if (Button == mbRight && FRightPressIdle && !GestureRunning())
    SCContextMenu(TPoint{X, Y});
  FRightPressIdle = false;
}

// The double click comes before the press it belongs to, or inside the
// gesture of its second press: either way the junction point it makes is a
// step of its own.
void TForm1::SCDblClick() {
  TDrawingChange Change(*FDocument, tr("Junction point"));
  FDispatcher->DblClick();
}

void TForm1::SCCanvasDeltaCoordChange(TPoint NewCoord) {
  FDispatcher->ShiftOrigins(NewCoord);
  UpdateGridOrigin();
  History().Scrolled();
}

void TForm1::SBTChange() {
  ZoomFactor = FSBT->value() * 0.001;
  HandleSize = RoundHalfEven(6.0 / ZoomFactor);
  FSC->Paint();
}

void TForm1::FormKeyUp(int Key) {
  if (Key != DeleteKey)
    return;
  {
    TDrawingChange Change(*FDocument, tr("Delete"));
    DeleteSelected();
  }
  GestureDone();
}

void TForm1::DeleteSelected() {
  TDrawDispecherPro::TEventScope Scope(*FDispatcher);
  for (;;) {
    TDrawAbstract* Target = nullptr;
    for (TDrawAbstract* Object : FDispatcher->Objects())
      if (Object->Selected) {
        Target = Object;
        break;
      }
    if (!Target)
      break;
    Target->Delete();
  }
}

bool TForm1::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FSC && Event->type() == QEvent::Leave)
    SCMouseLeave();
  if (Watched == FSC && CanvasDragAndDrop(*Event))
    return true;
  if (Watched == FSC && Event->type() == QEvent::Wheel)
    return CanvasWheel(*static_cast<QWheelEvent*>(Event));
  if (Watched == FSC && Event->type() == QEvent::KeyPress &&
      CanvasKey(*static_cast<QKeyEvent*>(Event)))
    return true;
  // Every key released in this window reaches FormKeyUp once, whichever
  // control has the focus; propagation to parents is not counted again.
  if (Event->type() == QEvent::KeyRelease) {
    auto* Key = static_cast<QKeyEvent*>(Event);
    auto* Target = qobject_cast<QWidget*>(Watched);
    QWidget* Focus = QApplication::focusWidget();
    const bool Delivered = Target && (Target == Focus || (!Focus && Target == this));
    if (Delivered && !Key->isAutoRepeat() && (Target == this || isAncestorOf(Target)))
      FormKeyUp(Key->key() == Qt::Key_Delete ? DeleteKey : 0);
  }
  return QWidget::eventFilter(Watched, Event);
}
