/*
 * Gathers the areas of a window's image that need repainting and repaints them on request.
 * InvalidateRect queues rectangles, Settle merges them into one region, and Update takes that
 * region, clips the canvas to it and calls OnPaint. The canvas reports to this object through
 * CanvasChanged, which passes the area on to OnImageChanged. PaintAside borrows the same canvas
 * for another image and then puts its state back; Repainting keeps it and Update from running
 * inside each other.
 */
#include "platform/ScreenBuffer.h"

#include <QPainter>

namespace {

// Both corner points of a QRect lie inside it, hence the minus one: edges 10 and 30 give columns
// 10 to 29, and equal edges give an empty rectangle. Swapped edges are put in order first.
QRect ToQRect(const TRect& R) {
  return QRect(QPoint(std::min(R.Left, R.Right), std::min(R.Top, R.Bottom)),
               QPoint(std::max(R.Left, R.Right) - 1, std::max(R.Top, R.Bottom) - 1));
}

// Beyond this many, the rectangles waiting are added to the region at once,
// so that a screen nobody repaints does not gather them without bound.
constexpr size_t MaxAdded = 4096;

} // namespace

TScreenBuffer::TScreenBuffer(int32_t Width, int32_t Height) : Painter(&Picture) {
  Painter.SetObserver(this);
  Resize(Width, Height);
}

TScreenBuffer::~TScreenBuffer() { Painter.SetObserver(nullptr); }

void TScreenBuffer::Resize(int32_t Width, int32_t Height) {
  Width = std::max(1, Width);
  Height = std::max(1, Height);
  if (!Picture.isNull() && Picture.width() == Width && Picture.height() == Height)
    return;
  QImage Resized(Width, Height, QImage::Format_RGB32);
  Resized.fill(Qt::white);
  if (!Picture.isNull()) {
    // A QPainter must be finished before its image is moved, so it lives only in this block.
    QPainter P(&Resized);
    P.drawImage(QPoint(0, 0), Picture);
  }
  Picture = std::move(Resized);
  InvalidateAll();
}

void TScreenBuffer::InvalidateRect(const TRect& Area) {
  const QRect Bounds = ToQRect(Area).intersected(Picture.rect());
  if (Bounds.isEmpty())
    return;
  Added.push_back(Bounds);
  if (Added.size() >= MaxAdded)
    Settle();
  if (OnInvalidated)
    OnInvalidated(Bounds);
}

void TScreenBuffer::Settle() const {
  if (Added.empty())
    return;
  Invalid = Invalid.united(UnionOf(Added));
  Added.clear();
}

const QRegion& TScreenBuffer::Pending() const {
  Settle();
  return Invalid;
}

void TScreenBuffer::InvalidateAll() {
  Added.clear();
  Invalid = QRegion(Picture.rect());
  if (OnInvalidated)
    OnInvalidated(Picture.rect());
}

void TScreenBuffer::Update() {
  // Painting may invalidate again; that waits for the next Update instead of
  // recursing.
  if (Repainting)
    return;
  Settle();
  if (Invalid.isEmpty())
    return;
  const QRegion Area = Invalid;
  // Emptied before painting, so that what OnPaint invalidates is kept for the next Update.
  Invalid = QRegion();
  if (OnPaint) {
    Repainting = true;
    Painter.SetClip(Area);
    Painter.BeginBatch();
    OnPaint();
    Painter.EndBatch();
    Painter.ClearClip();
    Repainting = false;
  }
  if (OnImageChanged)
    OnImageChanged(Area.boundingRect());
}

void TScreenBuffer::PaintAside(QImage& Target, const std::function<void()>& Painting) {
  if (Repainting || !Painting)
    return;
  Settle();
  // Settle has moved the waiting rectangles into Invalid, so this copy holds them all and whatever
  // Painting invalidates can be dropped at the end.
  const QRegion PendingBefore = Invalid;
  const TPen Pen = Painter.Pen;
  const TBrush Brush = Painter.Brush;
  const TFont Font = Painter.Font;
  const TPoint PenPos = Painter.PenPos;
  const bool WasClipped = Painter.HasClip();
  const QRegion Clip = Painter.ClipRegion();
  Repainting = true;
  // Without an observer, drawing on Target is not reported as a change of the screen.
  Painter.SetObserver(nullptr);
  Painter.ClearClip();
  Painter.SetTarget(&Target);
  Painter.BeginBatch();
  Painting();
  Painter.EndBatch();
  Painter.SetTarget(&Picture);
  Painter.SetObserver(this);
  if (WasClipped)
    Painter.SetClip(Clip);
  Painter.Pen = Pen;
  Painter.Brush = Brush;
  Painter.Font = Font;
  Painter.PenPos = PenPos;
  Repainting = false;
  Added.clear();
  Invalid = PendingBefore;
}

QImage TScreenBuffer::RepaintedWhole() {
  QImage Fresh(Picture.size(), QImage::Format_RGB32);
  Fresh.fill(Qt::white);
  PaintAside(Fresh, OnPaint);
  return Fresh;
}

void TScreenBuffer::SetCursor(TCursor Value) {
  CurrentCursor = Value;
  if (OnCursorChanged)
    OnCursorChanged(Value);
}

void TScreenBuffer::CanvasChanged(const TRect& Area) {
  if (OnImageChanged)
    OnImageChanged(ToQRect(Area));
}
