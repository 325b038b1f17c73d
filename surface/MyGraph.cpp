/*
 * Integer geometry on rectangles whose edges are inclusive, text rendered into a bitmap sized to
 * fit it, and bitmap rotation. Rotation works forward: the angle becomes one sine and cosine pair,
 * and every source pixel is sent through RotatePoint and AddPoints to its new place. RotateBitmap
 * therefore fills the background first, and it shows wherever no source pixel lands.
 */
#include "surface/MyGraph.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Font.h"

#include <QSize>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

// Nearest integer, exact halves to the even neighbour (the default rounding
// mode), saturated to the 32-bit range.
int32_t RoundHalfEven(long double Value) {
  const long double Rounded = std::nearbyint(Value);
  // The comparison is negated so that a NaN, which fails every comparison, also ends here instead
  // of reaching the cast, where it would be undefined.
  if (!(Rounded > std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  if (Rounded > std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(Rounded);
}

struct TTurn {
  long double Sin;
  long double Cos;
};

// Angle is in degrees. At 90 the cosine comes out as a tiny residue rather than 0, which the
// rounding in RotatePoint absorbs.
TTurn TurnOf(double Angle) {
  const long double Theta = Angle * std::numbers::pi_v<long double> * (1.0L / 180.0L);
  return {std::sin(Theta), std::cos(Theta)};
}

// The box (Left, Top, Right, Bottom) around the turned points.
TRect TurnedBox(const std::vector<TPoint>& Points, const TTurn& Turn) {
  // The box starts inside out, so the first point sets all four sides. An empty list would return
  // it that way.
  TRect Box{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
            std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};
  for (const TPoint& P : Points) {
    TPoint Q;
    RotatePoint(P, Q, Turn.Sin, Turn.Cos);
    Box = {std::min(Box.Left, Q.X), std::min(Box.Top, Q.Y), std::max(Box.Right, Q.X),
           std::max(Box.Bottom, Q.Y)};
  }
  return Box;
}

// Rounding can send two source pixels to one place: at 45 degrees both (1, 0) and (2, 0) turn to
// (1, -1) before the offset is added.
void DrawTurned(const TBitmap& Bitmap, const TPoint& Offset, TCanvas& Canvas, const TTurn& Turn) {
  const QImage& Source = Bitmap.Image();
  for (int32_t I = 0; I < Bitmap.Width(); ++I)
    for (int32_t J = 0; J < Bitmap.Height(); ++J) {
      TPoint Q;
      RotatePoint(TPoint{I, J}, Q, Turn.Sin, Turn.Cos);
      AddPoints(Q, Offset, Q);
      Canvas.SetPixels(Q.X, Q.Y, FromQRgb(Source.pixel(I, J)));
    }
}

} // namespace

TPoint MakePoint(int32_t X, int32_t Y) { return TPoint{X, Y}; }

// Both edges belong to the rectangle: Left 2 and Right 5 give 4, and equal edges give 1.
int32_t RectWidth(const TRect& R) { return R.Right - R.Left + 1; }

int32_t RectHeight(const TRect& R) { return R.Bottom - R.Top + 1; }

void SwapInt(int32_t& A, int32_t& B) { std::swap(A, B); }

void NormalizeRect(TRect& R) {
  if (R.Left > R.Right)
    SwapInt(R.Left, R.Right);
  if (R.Top > R.Bottom)
    SwapInt(R.Top, R.Bottom);
}

// Expects a normalized rectangle: with Left greater than Right no point passes.
bool PointInRect(const TPoint& P, const TRect& R) {
  return R.Left <= P.X && P.X <= R.Right && R.Top <= P.Y && P.Y <= R.Bottom;
}

int32_t MinInt(int32_t A, int32_t B) { return A < B ? A : B; }

int32_t MaxInt(int32_t A, int32_t B) { return A > B ? A : B; }

// Sharing an edge counts as overlap: spans 0..5 and 5..9 meet in 5..5. Without overlap R is reset,
// so the return value is what tells the two outcomes apart.
bool IntersectRects(const TRect& A, const TRect& B, TRect& R) {
  if (B.Left > A.Right || B.Right < A.Left || B.Top > A.Bottom || B.Bottom < A.Top) {
    R = TRect{};
    return false;
  }
  R = TRect{MaxInt(A.Left, B.Left), MaxInt(A.Top, B.Top), MinInt(A.Right, B.Right),
            MinInt(A.Bottom, B.Bottom)};
  return true;
}

QSize TextPictureSize(const std::string& Text, TCanvas& Canvas, TColor FontColor, TColor BackColor,
                      const TFont& Font) {
  // Font may be this very canvas's font.
  const TFont Copy = Font;
  Canvas.Font.Assign(Copy);
  Canvas.Font.Color = FontColor;
  Canvas.Brush.Color = BackColor;
  Canvas.Brush.Style = bsSolid;
  return QSize(Canvas.TextWidth(Text) + 1, Canvas.TextHeight(Text) + 1);
}

void TextToBitmap(const std::string& Text, TBitmap* Bitmap, TColor FontColor, TColor BackColor,
                  const TFont& Font) {
  if (Bitmap == nullptr)
    return;
  TCanvas& Canvas = Bitmap->Canvas();
  // Measuring also leaves the font and brush set on this canvas, and the fill and text output
  // below depend on them. The canvas reference is used again after SetSize, so resizing has to
  // keep the same canvas object.
  const QSize Size = TextPictureSize(Text, Canvas, FontColor, BackColor, Font);
  Bitmap->SetSize(Size.width(), Size.height());
  // The extra column and row show the background too.
  Canvas.FillRect(TRect{0, 0, Size.width(), Size.height()});
  Canvas.TextOut(0, 0, Text);
}

// With Y growing downwards a positive angle turns counterclockwise on screen: Sin 1 and Cos 0 take
// (3, 0) to (0, -3). P is read before Q is written, so both may be the same point.
void RotatePoint(const TPoint& P, TPoint& Q, long double SinTheta, long double CosTheta) {
  const long double X = P.X;
  const long double Y = P.Y;
  Q = TPoint{RoundHalfEven(X * CosTheta + Y * SinTheta), RoundHalfEven(-X * SinTheta + Y * CosTheta)};
}

// The sum is built before it is assigned, so Sum may be one of the addends, as in DrawTurned.
void AddPoints(const TPoint& A, const TPoint& B, TPoint& Sum) { Sum = TPoint{A.X + B.X, A.Y + B.Y}; }

// The turn is about the bitmap's pixel (0, 0), which lands exactly on Offset; the other pixels may
// fall on any side of it.
void DrawRotatedBitmap(const TBitmap* Bitmap, const TPoint& Offset, TCanvas& Canvas, double Angle) {
  if (Bitmap == nullptr)
    return;
  DrawTurned(*Bitmap, Offset, Canvas, TurnOf(Angle));
}

void RotateBitmap(const TBitmap& Source, TBitmap& Dest, TColor BackColor, double Angle) {
  // Only an exact 0 takes the plain copy, and BackColor is not used then; 360 goes through the
  // full turn.
  if (Angle == 0) {
    Dest.Assign(Source);
    return;
  }
  const TTurn Turn = TurnOf(Angle);
  const int32_t W = Source.Width();
  const int32_t H = Source.Height();
  const TRect Corners = TurnedBox({{0, 0}, {W, 0}, {0, H}, {W, H}}, Turn);
  // The offset comes from the turned outermost pixels, not from the corners:
  // pixel (W - 1, 0) turned by 90 degrees lands at Y = 1 - W, and an offset of
  // W would push it one row past the bottom and leave the top row empty.
  const int32_t LastX = std::max(W - 1, 0);
  const int32_t LastY = std::max(H - 1, 0);
  // A 4 x 2 source at 90 degrees has a corner box of 2 x 4, which sets the size. Its outermost
  // pixels reach up to Y = -3, so the offset is 3: pixel (3, 0) goes to row 0 and pixel (0, 0) to
  // row 3.
  const TRect Pixels = TurnedBox({{0, 0}, {LastX, 0}, {0, LastY}, {LastX, LastY}}, Turn);
  TBitmap Turned;
  Turned.SetSize(Corners.Right - Corners.Left, Corners.Bottom - Corners.Top);
  Turned.Canvas().Brush.Color = BackColor;
  Turned.Canvas().Brush.Style = bsSolid;
  Turned.Canvas().FillRect(TRect{0, 0, Turned.Width(), Turned.Height()});
  if (W > 0 && H > 0)
    DrawTurned(Source, TPoint{-Pixels.Left, -Pixels.Top}, Turned.Canvas(), Turn);
  // Built aside so that Source and Dest may be the same bitmap.
  Dest.Assign(Turned);
  Dest.Canvas().Brush.Color = BackColor;
}
