#include "drawing/Invalidation.h"

#include "drawing/Geometry.h"
#include "platform/Controls.h"
#include "surface/MyGraph.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond this many pieces a segment is walked in longer pieces: the strips
// still cover it, and a hostile coordinate cannot make the walk run for ever.
constexpr int32_t MaxSegmentPieces = 4096;

int32_t FrameHalfWidth() {
  if (ZoomFactor < 0.3)
    return 5;
  if (ZoomFactor < 0.5)
    return 3;
  if (ZoomFactor < 0.9999)
    return 2;
  return 1;
}

} // namespace

void InvalidateWindowRect(TWindowHandle* Window, int64_t Left, int64_t Top, int64_t Right,
                          int64_t Bottom) {
  if (Window != nullptr)
    Window->InvalidateRect({ClampToInt32(Left), ClampToInt32(Top), ClampToInt32(Right),
                            ClampToInt32(Bottom)});
}

void InvalidateDrawingArea(TWindowHandle* Window, const TRect& R) {
  TRect W = R;
  RectToWindow(W);
  InvalidateWindowRect(Window, W.Left, W.Top, W.Right, W.Bottom);
}

void InvalidateDrawingAreaWithEdges(TWindowHandle* Window, const TRect& R) {
  TRect W = R;
  RectToWindow(W);
  TRect Grown{R.Left, R.Top, AddClamped(R.Right, 1), AddClamped(R.Bottom, 1)};
  RectToWindow(Grown);
  InvalidateWindowRect(Window, W.Left, W.Top, std::max(int64_t{W.Right} + 1, int64_t{Grown.Right}),
                       std::max(int64_t{W.Bottom} + 1, int64_t{Grown.Bottom}));
}

void InvalidateDrawingSegment(TWindowHandle* Window, const TRect& Segment) {
  if (Window == nullptr)
    return;
  const TRect S = SegmentToWindow(Segment);
  const auto InvalidateAround = [Window](const TPoint& A, const TPoint& B) {
    TRect R{A.X, A.Y, B.X, B.Y};
    NormalizeRect(R);
    InvalidateWindowRect(Window, int64_t{R.Left} - 1, int64_t{R.Top} - 1, int64_t{R.Right} + 1,
                         int64_t{R.Bottom} + 1);
  };
  const TPoint Start{S.Left, S.Top};
  const TPoint End{S.Right, S.Bottom};
  const int32_t Pieces = std::min(SegmentLength(S) / 7, MaxSegmentPieces);
  const double DX = static_cast<double>(End.X) - Start.X;
  const double DY = static_cast<double>(End.Y) - Start.Y;
  if (Pieces == 0 || std::fabs(DX / Pieces) < 1.0 || std::fabs(DY / Pieces) < 1.0) {
    InvalidateAround(Start, End);
    return;
  }
  // Each piece ends where its own share of the segment ends: steps added up
  // one by one drift off the line over thousands of pieces, and the last
  // pieces then miss pixels that the line passes.
  const auto PieceEnd = [&](int32_t Piece) -> TPoint {
    if (Piece == Pieces)
      return End;
    const double Share = static_cast<double>(Piece) / Pieces;
    return {RoundHalfEven(Start.X + DX * Share), RoundHalfEven(Start.Y + DY * Share)};
  };
  TPoint Previous = Start;
  for (int32_t Piece = 1; Piece <= Pieces; ++Piece) {
    const TPoint Next = PieceEnd(Piece);
    InvalidateAround(Previous, Next);
    Previous = Next;
  }
}

// An outline of R (DrawOutline) runs one drawing unit inside R's right and
// bottom edges: more than a window pixel inside at a zoom above 1. The right
// and bottom strips reach in to it.
void InvalidateDrawingFrame(TWindowHandle* Window, const TRect& R) {
  TRect W = R;
  RectToWindow(W);
  TRect Outline{R.Left, R.Top, AddClamped(R.Right, -1), AddClamped(R.Bottom, -1)};
  RectToWindow(Outline);
  const int64_t Left = int64_t{W.Left} + 1;
  const int64_t Top = int64_t{W.Top} + 1;
  const int64_t Right = int64_t{W.Right} - 1;
  const int64_t Bottom = int64_t{W.Bottom} - 1;
  const int64_t RightInside = std::min(Right, int64_t{Outline.Right});
  const int64_t BottomInside = std::min(Bottom, int64_t{Outline.Bottom});
  const int64_t D = FrameHalfWidth();
  InvalidateWindowRect(Window, Left - D, Top - D, Left + D, Bottom + D);
  InvalidateWindowRect(Window, Left - D, Top - D, Right + D, Top + D);
  InvalidateWindowRect(Window, RightInside - D, Top - D, Right + D, Bottom + D);
  InvalidateWindowRect(Window, Left - D, BottomInside - D, Right + D, Bottom + D);
}

// What was painted into the band's lines while they showed (an object placed
// or painted on top meanwhile) turns to its negative under the NOT-XOR pass
// that takes them away: where the band was is repainted from the drawing.
void InvalidateBandLines(TWindowHandle* Window, const TPoint& A, const TPoint& B) {
  const int64_t Left = std::min(A.X, B.X);
  const int64_t Top = std::min(A.Y, B.Y);
  const int64_t Right = int64_t{std::max(A.X, B.X)} + 1;
  const int64_t Bottom = int64_t{std::max(A.Y, B.Y)} + 1;
  InvalidateWindowRect(Window, Left, Top, Right, Top + 1);
  InvalidateWindowRect(Window, Left, Bottom - 1, Right, Bottom);
  InvalidateWindowRect(Window, Left, Top, Left + 1, Bottom);
  InvalidateWindowRect(Window, Right - 1, Top, Right, Bottom);
}
