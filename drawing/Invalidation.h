#pragma once

// What of a window to repaint when an object's image is to go: rectangles,
// segments, frames and the band, converted from drawing to window units and
// handed to the window's invalid region.

#include "platform/Types.h"

#include <cstdint>

class TWindowHandle;

// Each does nothing without a window (Window null).
void InvalidateWindowRect(TWindowHandle* Window, int64_t Left, int64_t Top, int64_t Right,
                          int64_t Bottom);
void InvalidateDrawingArea(TWindowHandle* Window, const TRect& R);
// R (drawing units) with its right and bottom edges: one unit beyond R,
// and at least one window pixel beyond its converted corners, where an
// outline of R rounds at a zoom below 1.
void InvalidateDrawingAreaWithEdges(TWindowHandle* Window, const TRect& R);
void InvalidateDrawingSegment(TWindowHandle* Window, const TRect& Segment);
// The strips an outline of R (drawing units) paints.
void InvalidateDrawingFrame(TWindowHandle* Window, const TRect& R);
// The lines of a band from A to B (window units).
void InvalidateBandLines(TWindowHandle* Window, const TPoint& A, const TPoint& B);
