#include "drawing/DrawingGrid.h"

#include "drawing/Geometry.h"
#include "platform/Canvas.h"

#include <cmath>
#include <limits>

namespace {

int64_t FloorDiv(int64_t A, int64_t B) {
  const int64_t Q = A / B;
  return (A % B != 0 && (A < 0) != (B < 0)) ? Q - 1 : Q;
}

int32_t Nearest(int32_t Value, int32_t Step, int32_t Origin) {
  if (Step <= 0)
    return Value;
  const int64_t Offset = int64_t{Value} - Origin;
  const int64_t Cells = FloorDiv(2 * Offset + Step, 2 * int64_t{Step});
  int64_t Point = int64_t{Origin} + Cells * Step;
  // Near the ends of the range the nearest point inside it is taken, so the
  // answer is always on the grid.
  if (Point > std::numeric_limits<int32_t>::max())
    Point -= Step;
  if (Point < std::numeric_limits<int32_t>::min())
    Point += Step;
  return ClampToInt32(Point);
}

// The painted spacing: the step, doubled until its lines lie far enough
// apart on the screen.
int64_t ShownStep(int32_t Step) {
  int64_t Shown = Step;
  while (Shown * ZoomFactor < TDrawingGrid::NarrowestShownPixels && Shown < (int64_t{1} << 30))
    Shown *= 2;
  return Shown;
}

int32_t ToWindowUnits(int64_t Drawing) {
  return ZoomFactor == 1.0 ? ClampToInt32(Drawing)
                           : RoundHalfEven(static_cast<double>(Drawing) * ZoomFactor);
}

// Calls Line with the window coordinate of every shown grid line whose
// coordinate lies in [First, Last) (window units).
template <class TLine>
void ForEachLine(int32_t Step, int32_t Origin, int32_t First, int32_t Last, TLine&& Line) {
  if (Step <= 0 || Last <= First)
    return;
  const int64_t Shown = ShownStep(Step);
  const double Zoom = ZoomFactor;
  const int64_t FromDrawing = static_cast<int64_t>(std::floor(First / Zoom)) - 1;
  int64_t G = int64_t{Origin} + FloorDiv(FromDrawing - Origin, Shown) * Shown;
  for (;; G += Shown) {
    const int32_t W = ToWindowUnits(G);
    if (W >= Last)
      return;
    if (W >= First)
      Line(W);
  }
}

} // namespace

TPoint NearestGridPoint(const TDrawingGrid& Grid, const TPoint& P) {
  return {Nearest(P.X, Grid.Step.X, Grid.Origin.X), Nearest(P.Y, Grid.Step.Y, Grid.Origin.Y)};
}

bool OnGrid(const TDrawingGrid& Grid, const TPoint& P) { return NearestGridPoint(Grid, P) == P; }

void PaintGridOn(TCanvas& Canvas, const TDrawingGrid& Grid, const TRect& WindowArea) {
  const TPen Saved = Canvas.Pen;
  Canvas.Pen.Color = Grid.Color;
  Canvas.Pen.Width = 1;
  Canvas.Pen.Style = psSolid;
  Canvas.Pen.Mode = pmCopy;
  // LineTo leaves out its end pixel, as the area leaves out its right and
  // bottom edges.
  ForEachLine(Grid.Step.X, Grid.Origin.X, WindowArea.Left, WindowArea.Right, [&](int32_t X) {
    Canvas.MoveTo(X, WindowArea.Top);
    Canvas.LineTo(X, WindowArea.Bottom);
  });
  ForEachLine(Grid.Step.Y, Grid.Origin.Y, WindowArea.Top, WindowArea.Bottom, [&](int32_t Y) {
    Canvas.MoveTo(WindowArea.Left, Y);
    Canvas.LineTo(WindowArea.Right, Y);
  });
  Canvas.Pen = Saved;
}
