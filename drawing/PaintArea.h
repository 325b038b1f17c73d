#pragma once

// Culling: which pixels a paint can change now, and whether an object can
// change one of them.

#include "platform/RegionBands.h"
#include "platform/Types.h"

#include <QRect>
#include <QRegion>
#include <vector>

class TCanvas;
class TDrawAbstract;

// The pixels that painting on a canvas can change now: its image, cut to its
// clip region while it has one.
class TPaintArea {
public:
  explicit TPaintArea(const TCanvas& Canvas);

  bool Empty() const { return Nothing; }
  TRect WindowBounds() const {
    return {Bounds.left(), Bounds.top(), Bounds.right() + 1, Bounds.bottom() + 1};
  }
  // R in window units, right and bottom edges left out.
  bool Meets(const TRect& R) const;
  // The window areas (right and bottom edges left out) that together make
  // the area, when a few of them cover much less than its bounds, as the
  // frame of a rectangle does; otherwise nothing, and the bounds serve.
  std::vector<TRect> SparseParts() const;
  // The pixels themselves: the bounds, and the region within them unless
  // the bounds are the whole area.
  const QRect& PixelBounds() const { return Bounds; }
  bool IsRectangle() const { return Plain; }
  const QRegion& PixelRegion() const { return Region; }

private:
  QRect Bounds;
  QRegion Region;
  TRegionBands Bands;
  bool Plain = true;
  bool Nothing = true;
};

// The paint area of Canvas as it is set up now, worked out again only when
// its target, its size or its clip has changed since the last call: every
// connector of a repaint asks it. Valid until the next call.
const TPaintArea& PaintAreaOf(const TCanvas& Canvas);

// Whether painting Object on Canvas can change a pixel of Area. An object that
// paints on another canvas, or does not know its bounds, may.
bool MayShow(TDrawAbstract& Object, const TCanvas* Canvas, const TPaintArea& Area);

// The drawing area (both corners included) whose objects can paint in the
// window area Bounds of Canvas: the whole plane when there is no zoom to
// convert by.
TRect DrawingAreaOf(const TCanvas& Canvas, const TRect& Bounds);
