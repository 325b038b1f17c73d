#pragma once

#include "platform/Controls.h"
#include "platform/ScreenBuffer.h"
#include "platform/Types.h"

#include <QPointer>
#include <QRegion>
#include <QScrollBar>
#include <QWidget>
#include <functional>

class TCanvas;

// The control a drawing is shown on. It holds no picture of its own: its
// screen buffer (a backing image as large as the widget) is painted by the
// owner through OnPaint, and two external scroll bars are turned into
// position deltas reported through OnCanvasDeltaCoordChange; the owner moves
// its objects by them and the control repaints at once. Mouse events come in
// the control's own pixels.
class TSimpleCanvas final : public QWidget, public TControl {
  Q_OBJECT

public:
  using TOnPaint = std::function<void(TSimpleCanvas* Sender)>;
  // NewCoord is the change of the scroll position: (dx, 0) or (0, dy).
  using TOnCanvasDeltaCoordChange = std::function<void(TSimpleCanvas* Sender, TPoint NewCoord)>;
  using TOnMouseButton =
      std::function<void(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)>;
  using TOnMouseMove = std::function<void(TShiftState Shift, int32_t X, int32_t Y)>;
  using TOnDblClick = std::function<void()>;

  explicit TSimpleCanvas(QWidget* Parent = nullptr);
  ~TSimpleCanvas() override;

  TOnPaint OnPaint;
  TOnCanvasDeltaCoordChange OnCanvasDeltaCoordChange;
  TOnMouseButton OnMouseDown;
  TOnMouseMove OnMouseMove;
  TOnMouseButton OnMouseUp;
  TOnDblClick OnDblClick;

  // The screen that windows hand to their dispatcher as its window handle and
  // canvas control.
  TScreenBuffer& Screen() { return Buffer; }
  TCanvas& GetCanvas();

  QScrollBar* ScrollBarX() const { return FScrollBarX; }
  QScrollBar* ScrollBarY() const { return FScrollBarY; }
  // The bar is not owned; its position changes are reported from now on.
  void SetScrollBarX(QScrollBar* Value);
  void SetScrollBarY(QScrollBar* Value);
  int32_t WidthCanvas() const { return FWidthCanvas; }
  int32_t HeightCanvas() const { return FHeightCanvas; }
  // Sets the maximum of the scroll bar only if one is attached already.
  void SetWidthCanvas(int32_t Value);
  void SetHeightCanvas(int32_t Value);

  // Repaints everything through OnPaint at once.
  void Paint();
  // Takes back the paint handlers, the screen's too. An owner calls it in its
  // destructor: the handlers refer to the owner or to what it owns, which go
  // before Qt destroys the canvas with the other children, and the canvas may
  // still paint meanwhile.
  void DetachPaint();
  void ScrollBarXChange();
  void ScrollBarYChange();

  void Update() override;
  void SetCursor(TCursor Value) override;

protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
  void ImageChanged(const QRect& Area);
  void ReportMouseButton(const TOnMouseButton& Handler, QMouseEvent* Event, TShiftState Extra);
  void Attach(QPointer<QScrollBar>& Field, QMetaObject::Connection& Link, QScrollBar* Value,
              void (TSimpleCanvas::*Change)());
  void ReportScroll(QScrollBar* Bar, int32_t& LastPos, bool Horizontal);

  TScreenBuffer Buffer;
  QPointer<QScrollBar> FScrollBarX;
  QPointer<QScrollBar> FScrollBarY;
  QMetaObject::Connection LinkX;
  QMetaObject::Connection LinkY;
  int32_t FWidthCanvas = 1000;
  int32_t FHeightCanvas = 1000;
  int32_t FLastPosX = 0;
  int32_t FLastPosY = 0;
  // While a paint event repaints the buffer, the areas it changes outside the
  // event's region are collected here and scheduled afterwards.
  bool InPaintEvent = false;
  QRegion ChangedInPaint;
};
