#include "surface/SimpleCanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

Qt::CursorShape ToCursorShape(TCursor Cursor) {
  switch (Cursor) {
  case crCross:
    return Qt::CrossCursor;
  case crIBeam:
    return Qt::IBeamCursor;
  case crSizeNESW:
    return Qt::SizeBDiagCursor;
  case crSizeNS:
    return Qt::SizeVerCursor;
  case crSizeNWSE:
    return Qt::SizeFDiagCursor;
  case crSizeWE:
    return Qt::SizeHorCursor;
  case crUpArrow:
    return Qt::UpArrowCursor;
  case crHourGlass:
    return Qt::WaitCursor;
  case crDrag:
    return Qt::DragMoveCursor;
  case crHandPoint:
    return Qt::PointingHandCursor;
  case crSizeAll:
    return Qt::SizeAllCursor;
  // There is no default label, so a compiler can warn about a TCursor value without a case; a
  // value outside the list still gets the arrow.
  case crDefault:
  case crArrow:
    break;
  }
  return Qt::ArrowCursor;
}

// On false, for side buttons or no button, Result is left untouched and the caller drops the
// event.
bool ToMouseButton(Qt::MouseButton Button, TMouseButton& Result) {
  switch (Button) {
  case Qt::LeftButton:
    Result = mbLeft;
    return true;
  case Qt::RightButton:
    Result = mbRight;
    return true;
  case Qt::MiddleButton:
    Result = mbMiddle;
    return true;
  default:
    return false;
  }
}

// The buttons held during the event: pressed ones included at a press, the
// released one left out at a release.
TShiftState ToShiftState(const QMouseEvent* Event) {
  TShiftState Shift = 0;
  const Qt::KeyboardModifiers Keys = Event->modifiers();
  const Qt::MouseButtons Buttons = Event->buttons();
  if (Keys & Qt::ShiftModifier)
    Shift |= ssShift;
  if (Keys & Qt::AltModifier)
    Shift |= ssAlt;
  if (Keys & Qt::ControlModifier)
    Shift |= ssCtrl;
  if (Buttons & Qt::LeftButton)
    Shift |= ssLeft;
  if (Buttons & Qt::RightButton)
    Shift |= ssRight;
  if (Buttons & Qt::MiddleButton)
    Shift |= ssMiddle;
  return Shift;
}

} // namespace

TSimpleCanvas::TSimpleCanvas(QWidget* Parent) : QWidget(Parent), Buffer(width(), height()) {
  // Qt does not erase the background before a paint event, so paintEvent has to cover the exposed
  // area itself from the buffer.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, moves would arrive only while a button is held.
  setMouseTracking(true);
  // OnPaint is looked up at each repaint, so the owner may set or replace it at any time after
  // construction.
  Buffer.OnPaint = [this] {
    if (OnPaint)
      OnPaint(this);
  };
  // An invalid area is repainted by the next paint event, so it needs one.
  Buffer.OnInvalidated = [this](const QRect& Area) { ImageChanged(Area); };
  Buffer.OnImageChanged = [this](const QRect& Area) { ImageChanged(Area); };
  Buffer.OnCursorChanged = [this](TCursor Value) { setCursor(ToCursorShape(Value)); };
}

TSimpleCanvas::~TSimpleCanvas() = default;

TCanvas& TSimpleCanvas::GetCanvas() { return Buffer.Canvas(); }

void TSimpleCanvas::DetachPaint() {
  Buffer.OnPaint = nullptr;
  OnPaint = nullptr;
}

void TSimpleCanvas::SetScrollBarX(QScrollBar* Value) {
  Attach(FScrollBarX, LinkX, Value, &TSimpleCanvas::ScrollBarXChange);
}

void TSimpleCanvas::SetScrollBarY(QScrollBar* Value) {
  Attach(FScrollBarY, LinkY, Value, &TSimpleCanvas::ScrollBarYChange);
}

void TSimpleCanvas::Attach(QPointer<QScrollBar>& Field, QMetaObject::Connection& Link,
                           QScrollBar* Value, void (TSimpleCanvas::*Change)()) {
  // The old bar must stop reporting before the new one takes its place; disconnecting a link that
  // was never made does nothing. The last reported position is kept: if it was 30 and the new bar
  // stands at 50, the first report after its next move is measured from 30.
  disconnect(Link);
  Field = Value;
  if (Value != nullptr)
    Link = connect(Value, &QScrollBar::valueChanged, this, Change);
}

void TSimpleCanvas::SetWidthCanvas(int32_t Value) {
  // Stored before the bar is touched: a maximum below the bar's value makes Qt clamp the value and
  // emit valueChanged, which can run the scroll handler and a repaint inside this call.
  FWidthCanvas = Value;
  if (FScrollBarX)
    FScrollBarX->setMaximum(Value);
}

void TSimpleCanvas::SetHeightCanvas(int32_t Value) {
  FHeightCanvas = Value;
  if (FScrollBarY)
    FScrollBarY->setMaximum(Value);
}

void TSimpleCanvas::Paint() {
  Buffer.InvalidateAll();
  Buffer.Update();
}

void TSimpleCanvas::ScrollBarXChange() { ReportScroll(FScrollBarX, FLastPosX, true); }

void TSimpleCanvas::ScrollBarYChange() { ReportScroll(FScrollBarY, FLastPosY, false); }

// Without a handler nothing moves, so nothing is repainted; the position is
// taken as reported all the same, so the next report carries only its own
// change.
void TSimpleCanvas::ReportScroll(QScrollBar* Bar, int32_t& LastPos, bool Horizontal) {
  // The bar may have been detached or destroyed, which clears the QPointer, while the change
  // methods remain callable from outside.
  if (Bar == nullptr)
    return;
  const int32_t Delta = Bar->value() - LastPos;
  if (OnCanvasDeltaCoordChange) {
    // A bar going from 100 to 130 reports 30. The owner has to move its objects before Paint, or
    // the old positions would be drawn again.
    OnCanvasDeltaCoordChange(this, Horizontal ? TPoint{Delta, 0} : TPoint{0, Delta});
    Paint();
  }
  LastPos = Bar->value();
}

void TSimpleCanvas::Update() { Buffer.Update(); }

void TSimpleCanvas::SetCursor(TCursor Value) { Buffer.SetCursor(Value); }

// During a paint event, calling update at once would schedule another paint for areas that this
// one is about to copy, and that could repeat without end.
void TSimpleCanvas::ImageChanged(const QRect& Area) {
  if (InPaintEvent)
    ChangedInPaint += Area;
  else
    update(Area);
}

void TSimpleCanvas::paintEvent(QPaintEvent* Event) {
  // The flag covers just the buffer update, since that is where OnPaint runs and changes are
  // reported back.
  InPaintEvent = true;
  Buffer.Update();
  InPaintEvent = false;
  // Changes inside the event's region reach the screen with the copy below; only the rest needs
  // another event. With columns 0..99 exposed and 50..149 changed, columns 100..149 are scheduled.
  const QRegion Elsewhere = ChangedInPaint.subtracted(Event->region());
  ChangedInPaint = QRegion();
  QPainter Painter(this);
  // Buffer and widget share one coordinate system, so the same rectangle serves as target and
  // source.
  Painter.drawImage(Event->rect(), Buffer.Image(), Event->rect());
  if (!Elsewhere.isEmpty())
    update(Elsewhere);
}

void TSimpleCanvas::resizeEvent(QResizeEvent* Event) {
  // The buffer has to follow the widget's size, or the paint copy would find no pixels for the
  // newly exposed part.
  Buffer.Resize(width(), height());
  QWidget::resizeEvent(Event);
}

void TSimpleCanvas::ReportMouseButton(const TOnMouseButton& Handler, QMouseEvent* Event,
                                      TShiftState Extra) {
  TMouseButton Button = mbLeft;
  // A button without a TMouseButton counterpart is dropped silently, like an event without a
  // handler.
  if (!Handler || !ToMouseButton(Event->button(), Button))
    return;
  const QPoint At = Event->position().toPoint();
  Handler(Button, ToShiftState(Event) | Extra, At.x(), At.y());
}

void TSimpleCanvas::mousePressEvent(QMouseEvent* Event) { ReportMouseButton(OnMouseDown, Event, 0); }

void TSimpleCanvas::mouseMoveEvent(QMouseEvent* Event) {
  if (!OnMouseMove)
    return;
  const QPoint At = Event->position().toPoint();
  OnMouseMove(ToShiftState(Event), At.x(), At.y());
}

void TSimpleCanvas::mouseReleaseEvent(QMouseEvent* Event) { ReportMouseButton(OnMouseUp, Event, 0); }

// The second press of a double click: the double click first, then the press
// marked ssDouble, as the classic controls report it.
void TSimpleCanvas::mouseDoubleClickEvent(QMouseEvent* Event) {
  // OnDblClick is for the left button alone, while the press marked ssDouble is reported for the
  // right and middle buttons too.
  if (Event->button() == Qt::LeftButton && OnDblClick)
    OnDblClick();
  ReportMouseButton(OnMouseDown, Event, ssDouble);
}
