#pragma once

// Painting a drawing on its canvas: the background, the objects that may
// show in the area being repainted, the rubber band and frames.

#include "platform/Types.h"

class TBitmap;
class TCanvas;
class TDrawAbstract;
class TDrawingIndex;
struct TDrawingGrid;

struct RBackground {
  TColor Color = 0;
  const TBitmap* Bitmap = nullptr; // painted instead of Color when set
  const TDrawingGrid* Grid = nullptr; // painted over either while shown
};

// Whether a repaint leaves out the objects that opaque objects above them
// hide wholly: the pixels are the same either way.
enum class TOcclusion : uint8_t { LeaveOutHidden, PaintAll };

// Paints Background over Size (with its grid, in the area being repainted)
// and then every object that may show in the
// area being repainted (the canvas's image, cut to its clip), in list order.
void PaintDrawingOn(TCanvas& Canvas, const RBackground& Background, const TPoint& Size,
                    const TDrawingIndex& Index,
                    TOcclusion Occlusion = TOcclusion::LeaveOutHidden);
// Object's Paint, unless all it would paint lies outside the canvas's image
// or clip; with no canvas, always.
void PaintIfShown(TCanvas* Canvas, TDrawAbstract& Object);
// The band's dotted NOT-XOR outline from A to B (window units): a second
// pass takes it away. The pen keeps its colour and gets back its mode,
// width and style.
void DrawBandOutline(TCanvas& Canvas, const TPoint& A, const TPoint& B);
// The outline of R (drawing units) in Color.
void DrawFrameOn(TCanvas& Canvas, const TRect& R, TColor Color);
