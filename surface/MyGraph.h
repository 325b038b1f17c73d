#pragma once

#include "platform/Types.h"

#include <QSize>
#include <string>

class TBitmap;
class TCanvas;
class TFont;

// Rectangle, point and bitmap helpers of the drawing objects. Rounding is to
// the nearest integer with halves to the even neighbour.

TPoint MakePoint(int32_t X, int32_t Y);
int32_t RectWidth(const TRect& R);
int32_t RectHeight(const TRect& R);
void SwapInt(int32_t& A, int32_t& B);
void NormalizeRect(TRect& R);
bool PointInRect(const TPoint& P, const TRect& R);
int32_t MinInt(int32_t A, int32_t B);
int32_t MaxInt(int32_t A, int32_t B);
bool IntersectRects(const TRect& A, const TRect& B, TRect& R);
// Text is Windows-1251. A null Bitmap is ignored.
void TextToBitmap(const std::string& Text, TBitmap* Bitmap, TColor FontColor, TColor BackColor,
                  const TFont& Font);
// The size of the picture that TextToBitmap renders, measured on Canvas,
// which is left as TextToBitmap leaves a bitmap's.
QSize TextPictureSize(const std::string& Text, TCanvas& Canvas, TColor FontColor, TColor BackColor,
                      const TFont& Font);
void RotatePoint(const TPoint& P, TPoint& Q, long double SinTheta, long double CosTheta);
void AddPoints(const TPoint& A, const TPoint& B, TPoint& Sum);
void DrawRotatedBitmap(const TBitmap* Bitmap, const TPoint& Offset, TCanvas& Canvas, double Angle);
void RotateBitmap(const TBitmap& Source, TBitmap& Dest, TColor BackColor, double Angle);
