#pragma once

#include "platform/Types.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

class TCanvas;

// Global settings shared by every dispatcher and object.
extern double ZoomFactor;        // window = round(drawing * ZoomFactor)
extern int32_t HandleSize;       // side of a new resize handle, drawing units
extern int32_t GridStepX;        // mouse points snap to this grid
extern int32_t GridStepY;
extern TColor DefaultBackColor;
extern TColor BandColor;

// (v div step) * step, truncating toward zero.
int32_t Snap(int32_t Value, int32_t Step);
TPoint SnapPoint(const TPoint& P);

// Coordinates read from files may be anywhere in the 32-bit range: sums and
// conversions saturate instead of overflowing. Inline, as the rounding below:
// a repaint at a zoom other than 1 converts every coordinate it paints.
inline int32_t ClampToInt32(double Value) {
  if (std::isnan(Value))
    return 0;
  constexpr double Low = std::numeric_limits<int32_t>::min();
  constexpr double High = std::numeric_limits<int32_t>::max();
  if (Value <= Low)
    return std::numeric_limits<int32_t>::min();
  if (Value >= High)
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(Value);
}
inline int32_t ClampToInt32(int64_t Value) {
  return static_cast<int32_t>(std::clamp<int64_t>(Value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
inline int32_t AddClamped(int32_t A, int64_t B) { return ClampToInt32(int64_t{A} + B); }

// Rounds to the nearest integer, halves to the even neighbour; values beyond
// the 32-bit range give its nearest end, NaN gives 0. The program never
// leaves the default rounding mode, in which rint rounds ties to even; it
// passes infinities and NaN through for the clamp.
inline int32_t RoundHalfEven(double Value) { return ClampToInt32(std::rint(Value)); }

bool NearPoint(const TPoint& A, const TPoint& B);
float Slope(const TRect& Segment);
float LineOffset(const TPoint& P, float K);
int32_t SegmentLength(const TRect& Segment);
int32_t DistanceToLine(const TPoint& P, float K, float B);
void DrawSegment(TCanvas& Canvas, const TRect& Segment, TColor Color);
TRect MakeSegment(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1);
TRect SegmentFromPoints(const TPoint& A, const TPoint& B);
bool RectCornerIn(const TRect& A, const TRect& B);
void ToModel(TPoint& P);
inline void ToWindow(TPoint& P) {
  if (ZoomFactor == 1.0)
    return;
  P.X = RoundHalfEven(P.X * ZoomFactor);
  P.Y = RoundHalfEven(P.Y * ZoomFactor);
}
void RectToModel(TRect& R);
inline void RectToWindow(TRect& R) {
  TPoint A{R.Left, R.Top};
  TPoint B{R.Right, R.Bottom};
  ToWindow(A);
  ToWindow(B);
  R = {A.X, A.Y, B.X, B.Y};
}
TRect SegmentToWindow(const TRect& Segment);

// The smallest rectangle (both corners included) that holds both points.
inline TRect PointSpan(const TPoint& A, const TPoint& B) {
  return {std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y)};
}

// R (drawing units) in window units with its corners put in order: the
// pixels a fill or a copy to R covers, right and bottom edges left out.
inline TRect OrderedWindowArea(TRect R) {
  RectToWindow(R);
  return PointSpan({R.Left, R.Top}, {R.Right, R.Bottom});
}

// Bounds of what an object paints, in window units with the right and bottom
// edges left out (an empty rectangle: nothing is painted).
//
// The area that the canvas fills or copies to for the drawing-unit rectangle
// R. Repaints ask it of every object: at zoom 1 it needs no conversion.
TRect ZoomedWindowArea(const TRect& R);
inline TRect FilledWindowArea(const TRect& R) {
  return ZoomFactor == 1.0 ? PointSpan({R.Left, R.Top}, {R.Right, R.Bottom}) : ZoomedWindowArea(R);
}
// The area that lines through points within Box (window units, both corners
// included) can touch with a pen of PenWidth: half the width beside a line,
// and a unit to spare for rounding.
inline TRect StrokedWindowArea(const TRect& Box, int32_t PenWidth) {
  const int64_t Reach = std::max<int64_t>(1, PenWidth) + 1;
  return {ClampToInt32(int64_t{Box.Left} - Reach), ClampToInt32(int64_t{Box.Top} - Reach),
          ClampToInt32(int64_t{Box.Right} + 1 + Reach),
          ClampToInt32(int64_t{Box.Bottom} + 1 + Reach)};
}
