/*
 * Tests rectangles against a region by binary search over its rectangles, and builds regions from
 * many rectangles.
 */
#include "platform/RegionBands.h"

#include <algorithm>

TRegionBands::TRegionBands(const QRegion& Region) : Whole(Region) {
  Rects.assign(Region.begin(), Region.end());
  Banded = true;
  // Meets needs tops and bottoms that never decrease; otherwise it asks QRegion.
  for (size_t I = 1; I < Rects.size() && Banded; ++I)
    Banded = Rects[I].top() >= Rects[I - 1].top() && Rects[I].bottom() >= Rects[I - 1].bottom();
}

bool TRegionBands::Meets(const QRect& Area) const {
  // QRegion's answer for an empty or inverted rectangle is its own.
  if (!Banded || Area.isEmpty())
    return Whole.intersects(Area);
  // Skips the rectangles that end above Area; the loop then stops at the first that starts below
  // it.
  auto It = std::partition_point(Rects.begin(), Rects.end(),
                                 [&Area](const QRect& R) { return R.bottom() < Area.top(); });
  for (; It != Rects.end() && It->top() <= Area.bottom(); ++It)
    if (It->left() <= Area.right() && Area.left() <= It->right())
      return true;
  return false;
}

namespace {

// Count must be at least 1, as zero would recurse without end. Halving joins regions of similar
// size: 5 splits into 2 and 3.
QRegion UnionOfRange(const QRect* First, size_t Count) {
  if (Count == 1)
    return QRegion(*First);
  const size_t Half = Count / 2;
  return UnionOfRange(First, Half).united(UnionOfRange(First + Half, Count - Half));
}

} // namespace

QRegion UnionOf(const std::vector<QRect>& Rects) {
  return Rects.empty() ? QRegion() : UnionOfRange(Rects.data(), Rects.size());
}
