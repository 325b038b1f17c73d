#pragma once

// The grid a window may show under a drawing and land moves and placements
// on: its step, where its points lie among the objects' coordinates, and how
// it is painted. Neither the file, the export nor the print knows of it.

#include "platform/Types.h"

#include <optional>

class TCanvas;

struct TDrawingGrid {
  // One cell of a block (TBlockPro's default CellSize on the 3-unit pointer
  // grid): blocks placed on the grid line up their pins row by row, and
  // while the canvas is scrolled by the bars' steps of 3 units every grid
  // point is a point the pointer can reach.
  static constexpr TPoint DefaultStep{12, 15};
  // Grid lines closer than this on the screen would grey the canvas: then
  // only every second, fourth... line is painted, while moves keep the step.
  static constexpr int32_t NarrowestShownPixels = 6;

  bool Shown = false;
  bool Snap = false;
  TPoint Step = DefaultStep;
  // A grid point in the objects' coordinates, which scrolling shifts as it
  // shifts the objects.
  TPoint Origin{0, 0};
  TColor Color = 0xEEE6DC; // a light blue-grey that wires and texts stand out from
};

// The grid point nearest to P (halves go up), both in drawing units.
TPoint NearestGridPoint(const TDrawingGrid& Grid, const TPoint& P);
bool OnGrid(const TDrawingGrid& Grid, const TPoint& P);

// Paints Grid's lines across WindowArea (window units, right and bottom
// left out) at the current zoom; the lines lie where they would lie for any
// other area, so a partial repaint matches a full one.
void PaintGridOn(TCanvas& Canvas, const TDrawingGrid& Grid, const TRect& WindowArea);

// The point of an object that a move lands on the grid, and in which
// directions it moves with the pointer.
struct TGridAnchor {
  TPoint At;
  bool AlongX = true;
  bool AlongY = true;
};
