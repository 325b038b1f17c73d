#include "drawing/Geometry.h"

#include "platform/Canvas.h"
#include "surface/MyGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

double ZoomFactor = 1.0;
int32_t HandleSize = 7;
int32_t GridStepX = 3;
int32_t GridStepY = 3;
TColor DefaultBackColor = clWhite;
TColor BandColor = clBlue;

int32_t Snap(int32_t Value, int32_t Step) {
  if (Step <= 0)
    return Value;
  return (Value / Step) * Step;
}

TPoint SnapPoint(const TPoint& P) { return {Snap(P.X, GridStepX), Snap(P.Y, GridStepY)}; }

bool NearPoint(const TPoint& A, const TPoint& B) {
  return std::llabs(static_cast<int64_t>(A.X) - B.X) <= 5 &&
         std::llabs(static_cast<int64_t>(A.Y) - B.Y) <= 5;
}

float Slope(const TRect& Segment) {
  if (Segment.Left == Segment.Right)
    return 100000.0F;
  const double Dy = static_cast<double>(Segment.Bottom) - Segment.Top;
  const double Dx = static_cast<double>(Segment.Right) - Segment.Left;
  return static_cast<float>(Dy / Dx);
}

float LineOffset(const TPoint& P, float K) {
  return static_cast<float>(static_cast<double>(P.Y) - static_cast<double>(P.X) * K);
}

int32_t SegmentLength(const TRect& Segment) {
  const double Dx = static_cast<double>(Segment.Right) - Segment.Left;
  const double Dy = static_cast<double>(Segment.Bottom) - Segment.Top;
  return RoundHalfEven(std::sqrt(Dx * Dx + Dy * Dy));
}

// Distance from P to the line y = K * x + B: for K 0, B 3 and a P.Y of 10 it is 7. The rounded
// value is widened so that negating the lowest 32-bit number cannot overflow.
int32_t DistanceToLine(const TPoint& P, float K, float B) {
  const double Kd = K;
  const double Distance = (P.Y - Kd * P.X - static_cast<double>(B)) / std::sqrt(Kd * Kd + 1.0);
  const int64_t Rounded = RoundHalfEven(Distance);
  return ClampToInt32(Rounded < 0 ? -Rounded : Rounded);
}

void DrawSegment(TCanvas& Canvas, const TRect& Segment, TColor Color) {
  Canvas.Pen.Color = Color;
  Canvas.MoveTo(Segment.Left, Segment.Top);
  Canvas.LineTo(Segment.Right, Segment.Bottom);
}

TRect MakeSegment(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) { return {X0, Y0, X1, Y1}; }

TRect SegmentFromPoints(const TPoint& A, const TPoint& B) { return {A.X, A.Y, B.X, B.Y}; }

// Looks at the corners of A only: when A surrounds B with room to spare, the answer is false.
bool RectCornerIn(const TRect& A, const TRect& B) {
  return PointInRect({A.Left, A.Top}, B) || PointInRect({A.Right, A.Bottom}, B) ||
         PointInRect({A.Right, A.Top}, B) || PointInRect({A.Left, A.Bottom}, B);
}

// At zoom 1 both conversions give every integer back.
void ToModel(TPoint& P) {
  if (ZoomFactor == 1.0)
    return;
  P.X = RoundHalfEven(P.X / ZoomFactor);
  P.Y = RoundHalfEven(P.Y / ZoomFactor);
}

namespace {

template <void (*Convert)(TPoint&)> void ConvertCorners(TRect& R) {
  TPoint A{R.Left, R.Top};
  TPoint B{R.Right, R.Bottom};
  Convert(A);
  Convert(B);
  R = {A.X, A.Y, B.X, B.Y};
}

} // namespace

void RectToModel(TRect& R) { ConvertCorners<ToModel>(R); }

TRect SegmentToWindow(const TRect& Segment) {
  TRect Result = Segment;
  RectToWindow(Result);
  return Result;
}

// RectToWindow leaves the corners unsorted, so PointSpan is needed to make Left and Top the
// smaller ones.
TRect ZoomedWindowArea(const TRect& R) {
  TRect W = R;
  RectToWindow(W);
  return PointSpan({W.Left, W.Top}, {W.Right, W.Bottom});
}

