#pragma once

#include <QRect>
#include <QRegion>
#include <vector>

// Whether rectangles meet a region, answered by reading only the region's
// rectangles in the rows they span. A repaint after a drag clips to hundreds
// of rectangles, and every object painted asks; QRegion reads them all.
class TRegionBands {
public:
  TRegionBands() = default;
  explicit TRegionBands(const QRegion& Region);
  bool Meets(const QRect& Area) const;

private:
  QRegion Whole;
  std::vector<QRect> Rects;
  // QRegion hands out its rectangles in bands from top to bottom; if this
  // one did not, it is asked itself.
  bool Banded = false;
};

// The union of Rects, built in pairs: adding rectangles one at a time to a
// region of many costs the square of their number.
QRegion UnionOf(const std::vector<QRect>& Rects);
