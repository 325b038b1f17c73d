#pragma once

#include "platform/Types.h"

#include <vector>

// Align and Distribute for selected objects, on their boxes (drawing units).
enum class TAlignment {
  Left,
  Right,
  Top,
  Bottom,
  // Every centre on one vertical line (the first box's), or one horizontal line.
  CentresOnVertical,
  CentresOnHorizontal,
  // Centres at equal distances between the outermost two, in their order
  // along the axis; the outermost two stay.
  DistributeHorizontally,
  DistributeVertically,
};

// How far each box moves, in Boxes' order: edges go to the edge of the box
// that lies furthest that way (the leftmost left, the rightmost right, ...),
// centres to the first box's centre. Fewer than two boxes (three for
// Distribute) do not move.
std::vector<TPoint> AlignmentMoves(const std::vector<TRect>& Boxes, TAlignment How);
