#pragma once

#include "platform/Canvas.h"
#include "platform/Controls.h"

#include <QImage>
#include <QRegion>
#include <functional>
#include <vector>

// The screen of one window: a backing image that the window's canvas draws on
// at any time, and the region that is waiting to be repainted by the owner.
// InvalidateRect only records the area (classic rectangles: right and bottom
// excluded); Update repaints it at once by calling OnPaint with the canvas
// clipped to it; a widget that shows the image calls Update before it copies
// the image to the window.
class TScreenBuffer final : public TWindowHandle, public TControl, public TCanvasObserver {
public:
  TScreenBuffer(int32_t Width, int32_t Height);
  ~TScreenBuffer() override;

  // Keeps the pixels that still fit; the whole new image becomes invalid.
  void Resize(int32_t Width, int32_t Height);
  QImage& Image() { return Picture; }
  const QImage& Image() const { return Picture; }
  TCanvas& Canvas() { return Painter; }

  void InvalidateRect(const TRect& Area) override;
  void InvalidateAll();
  const QRegion& Pending() const;
  void Update() override;
  // Runs Painting with the screen's canvas drawing on Target instead of the
  // screen, unclipped. The screen's image, its pending region and its
  // canvas's pen, brush, font and pen position stay as they were, so a test
  // may look at what a repaint would show at any moment outside a repaint.
  // Does nothing during a repaint.
  void PaintAside(QImage& Target, const std::function<void()>& Painting);
  // What a full repaint would show now: OnPaint into an image of the
  // screen's size that starts white, as a new screen does.
  QImage RepaintedWhole();
  void SetCursor(TCursor Value) override;
  TCursor Cursor() const { return CurrentCursor; }
  void CanvasChanged(const TRect& Area) override;

  // The owner's painting; called with Canvas() clipped to the area to repaint.
  std::function<void()> OnPaint;
  // Told of every area that became invalid, so a widget can schedule a paint.
  std::function<void(const QRect&)> OnInvalidated;
  // Told of every image area that changed, so a widget can show it.
  std::function<void(const QRect&)> OnImageChanged;
  std::function<void(TCursor)> OnCursorChanged;

private:
  QImage Picture;
  TCanvas Painter;
  // Rectangles invalidated since the region was last wanted: a drag
  // invalidates hundreds of strips, and a region grows by one at a time in
  // time of the square of their number.
  void Settle() const;
  mutable QRegion Invalid;
  mutable std::vector<QRect> Added;
  TCursor CurrentCursor = crDefault;
  bool Repainting = false;
};
