#include "drawing/Lines.h"

#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "platform/Canvas.h"
#include "platform/CodePage.h"

TSatoLine::TSatoLine() {
  SetExtent(100, 30);
}

void TSatoLine::Paint() { PaintFilled(Color); }

void TSatoLine::GetParams(TParamList& List) {
  TResizeRectObj::GetParams(List);
  AddParam(List, vtInteger, Cp1251("Ширина"), &FWidth, "2;400");
  AddParam(List, vtInteger, Cp1251("Височина"), &FHeight, "2;400");
  AddParam(List, vtColor, Cp1251("Цвят"), &Color);
}

// P1 wins when both ends are within reach.
bool TLine::IsPointIn(const TPoint& P) {
  if (NearPoint(P, P1))
    Grabbed = &P1;
  else if (NearPoint(P, P2))
    Grabbed = &P2;
  else
    Grabbed = nullptr;
  return Grabbed != nullptr;
}

void TLine::Paint() {
  if (Hidden || Canvas == nullptr)
    return;
  DrawSegment(*Canvas, SegmentToWindow(SegmentFromPoints(P1, P2)), LineColor);
}

bool TLine::GetPaintBounds(TRect& R) {
  if (Hidden || Canvas == nullptr) {
    R = {};
    return true;
  }
  const TRect S = SegmentToWindow(SegmentFromPoints(P1, P2));
  R = StrokedWindowArea(PointSpan({S.Left, S.Top}, {S.Right, S.Bottom}), Canvas->Pen.Width);
  return true;
}

void TLine::Prepare() { Paint(); }

void TLine::MouseMove(const TPoint& P) {
  if (Grabbed == nullptr)
    return;
  // Invalidated before the end changes, while P1 and P2 still give the old place.
  Dispatcher->InvalidateSegment(SegmentFromPoints(P1, P2));
  *Grabbed = P;
  Paint();
}

std::optional<TGridAnchor> TLine::GridAnchor() const {
  if (Grabbed == nullptr)
    return std::nullopt;
  return TGridAnchor{*Grabbed};
}

void TLine::Erase() { Dispatcher->InvalidateSegment(SegmentFromPoints(P1, P2)); }

void TLine::MoveBy(const TPoint& Delta) {
  Erase();
  // ShiftOrigin subtracts its argument, hence the negation: a Delta.X of 5 takes an end from 10 to
  // 10 - (-5) = 15.
  ShiftOrigin({-Delta.X, -Delta.Y});
  Paint();
}

void TLine::ShiftOrigin(const TPoint& Delta) {
  TDrawAbstract::ShiftOrigin(Delta);
  for (TPoint* End : {&P1, &P2}) {
    // Widened before negating, as the smallest 32-bit value has no 32-bit negative.
    End->X = AddClamped(End->X, -int64_t{Delta.X});
    End->Y = AddClamped(End->Y, -int64_t{Delta.Y});
  }
}
