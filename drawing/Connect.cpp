#include "drawing/Connect.h"

#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "drawing/ObjectPool.h"
#include "drawing/PaintArea.h"
#include "platform/Canvas.h"
#include "platform/Services.h"
#include "support/NStream.h"
#include "surface/MyGraph.h"

#include <QtGlobal>
#include <algorithm>
#include <typeinfo>

TColor LineColor = clBlue;
TColor SelectedLineColor = clRed;

namespace {

constexpr int32_t HitDistance = 5;
// The sweep gives up after this many tries: a guard against a loop that
// never settles, not a limit any real connector reaches.
constexpr int32_t SweepLimit = 600;

// Distance of P from the infinite line through the segment's ends.
int32_t DistanceToSegmentLine(const TPoint& P, const TRect& Segment) {
  const float K = Slope(Segment);
  const float B = LineOffset(TPoint{Segment.Left, Segment.Top}, K);
  return DistanceToLine(P, K, B);
}

// Wider pens are drawn whatever their segments' places.
constexpr int32_t SegmentPenLimit = 1 << 20;

// The window pixels a line of Segment (window units) drawn with a pen
// reaching Reach beyond its ends may change, right and bottom edges left out.
TRect SegmentReach(const TRect& Segment, int32_t Reach) {
  return {AddClamped(std::min(Segment.Left, Segment.Right), -int64_t{Reach}),
          AddClamped(std::min(Segment.Top, Segment.Bottom), -int64_t{Reach}),
          AddClamped(std::max(Segment.Left, Segment.Right), int64_t{Reach} + 1),
          AddClamped(std::max(Segment.Top, Segment.Bottom), int64_t{Reach} + 1)};
}

} // namespace

void* TConnectPoint::operator new(std::size_t Size) { return ObjectPool::Allocate(Size); }

void TConnectPoint::operator delete(void* Point, std::size_t Size) noexcept {
  ObjectPool::Release(Point, Size);
}

TConnectPro::TConnectPro() { Selectable = true; }

TConnectPro::~TConnectPro() = default;

int32_t TConnectPro::IndexOfPoint(const TConnectPoint* Point) const {
  for (int32_t I = 0; I < PointCount(); ++I)
    if (PointAt(I) == Point)
      return I;
  return -1;
}

TPoint TConnectPro::GetPoint(int32_t Index) const {
  return PointAt(Index)->Place();
}

void TConnectPro::AddPoint(const TPoint& P) { InsertPoint(PointCount(), P); }

void TConnectPro::MovePoint(TConnectPoint* Point, const TPoint& P) {
  Q_ASSERT(IndexOfPoint(Point) >= 0);
  if (Point->FX == P.X && Point->FY == P.Y)
    return;
  Point->FX = P.X;
  Point->FY = P.Y;
  PointsChanged();
}

void TConnectPro::InvalidateSegmentsAt(const TConnectPoint* Point) {
  const int32_t Index = IndexOfPoint(Point);
  if (Index < 0 || Dispatcher == nullptr)
    return;
  if (Index > 0)
    Dispatcher->InvalidateSegment(SegmentAt(Index - 1));
  if (Index + 1 < PointCount())
    Dispatcher->InvalidateSegment(SegmentAt(Index));
}

void TConnectPro::ClearPoints() {
  if (Points.empty())
    return;
  Points.clear();
  PointsChanged();
}

void TConnectPro::PointsChanged() {
  PointBoxKnown = false;
  GeometryChanged();
}

void TConnectPro::InsertPoint(int32_t Index, const TPoint& P) {
  auto Point = std::make_unique<TConnectPoint>();
  Point->FX = P.X;
  Point->FY = P.Y;
  Points.insert(Points.begin() + Index, std::move(Point));
  // The bounds only grow: no other point needs to be read.
  if (PointBoxKnown)
    CachedPointBox = {std::min(CachedPointBox.Left, P.X), std::min(CachedPointBox.Top, P.Y),
                      std::max(CachedPointBox.Right, P.X), std::max(CachedPointBox.Bottom, P.Y)};
  GeometryChanged();
}

void TConnectPro::RemovePoint(int32_t Index) {
  Points.erase(Points.begin() + Index);
  PointsChanged();
}

bool TConnectPro::PointBox(TRect& Box) const {
  if (Points.empty())
    return false;
  if (!PointBoxKnown) {
    const TPoint First = GetPoint(0);
    CachedPointBox = {First.X, First.Y, First.X, First.Y};
    for (const auto& Point : Points) {
      CachedPointBox.Left = std::min(CachedPointBox.Left, Point->FX);
      CachedPointBox.Top = std::min(CachedPointBox.Top, Point->FY);
      CachedPointBox.Right = std::max(CachedPointBox.Right, Point->FX);
      CachedPointBox.Bottom = std::max(CachedPointBox.Bottom, Point->FY);
    }
    PointBoxKnown = true;
  }
  Box = CachedPointBox;
  return true;
}

bool TConnectPro::GetPaintBounds(TRect& R) {
  if (typeid(*this) != typeid(TConnectPro))
    return TDrawAbstract::GetPaintBounds(R);
  return PolylinePaintBounds(R);
}

bool TConnectPro::PolylinePaintBounds(TRect& R) {
  R = {};
  TRect Box;
  if (Hidden || Canvas == nullptr || PointCount() < 2 || !PointBox(Box))
    return true;
  // ToWindow keeps the order of coordinates, so the converted corners bound
  // the converted points.
  R = StrokedWindowArea(FilledWindowArea(Box), Canvas->Pen.Width);
  return true;
}

// Every hit lies within HitDistance of a point or on a segment, so within
// the box of a segment grown by HitDistance (of the point, for a single one).
bool TConnectPro::MayBeHitAt(const TPoint& P) {
  if (typeid(*this) != typeid(TConnectPro))
    return TDrawAbstract::MayBeHitAt(P);
  return PolylineMayBeHitAt(P);
}

bool TConnectPro::PolylineMayBeHitAt(const TPoint& P) {
  if (PointIndex() != -1)
    return true;
  TRect Box;
  if (!PointBox(Box))
    return false;
  if (!(int64_t{Box.Left} - HitDistance <= P.X && P.X <= int64_t{Box.Right} + HitDistance &&
        int64_t{Box.Top} - HitDistance <= P.Y && P.Y <= int64_t{Box.Bottom} + HitDistance))
    return false;
  if (PointCount() < 2)
    return true;
  for (int32_t I = 0; I + 1 < PointCount(); ++I) {
    const TRect Piece = HitPieceOf(I);
    if (Piece.Left <= P.X && P.X <= Piece.Right && Piece.Top <= P.Y && P.Y <= Piece.Bottom)
      return true;
  }
  return false;
}

TRect TConnectPro::HitPieceOf(int32_t Segment) const {
  TRect Piece = SegmentAt(Segment);
  NormalizeRect(Piece);
  return {AddClamped(Piece.Left, -HitDistance), AddClamped(Piece.Top, -HitDistance),
          AddClamped(Piece.Right, HitDistance), AddClamped(Piece.Bottom, HitDistance)};
}

// A single segment's piece is the index box itself.
void TConnectPro::GetHitPieces(std::vector<TRect>& Pieces) {
  Pieces.clear();
  if (PointCount() < 3)
    return;
  for (int32_t I = 0; I + 1 < PointCount(); ++I)
    Pieces.push_back(HitPieceOf(I));
}

bool TConnectPro::GetIndexBounds(TRect& R) {
  TRect Painted;
  if (!GetPaintBounds(Painted))
    return false;
  TRect Box;
  if (!PointBox(Box)) {
    R = {0, 0, -1, -1};
    return true;
  }
  R = {AddClamped(Box.Left, -HitDistance), AddClamped(Box.Top, -HitDistance),
       AddClamped(Box.Right, HitDistance), AddClamped(Box.Bottom, HitDistance)};
  return true;
}

void TConnectPro::SetPointIndex(int32_t Value) {
  const bool WasTaken = FPointIndex != -1;
  FPointIndex = Value;
  if (WasTaken != (Value != -1))
    GeometryChanged();
}

TRect TConnectPro::SegmentAt(int32_t Index) const {
  return SegmentFromPoints(GetPoint(Index), GetPoint(Index + 1));
}

// Every hit test takes a point: the first point within reach, or a new point
// inserted into the first segment that passes under P.
bool TConnectPro::IsPointIn(const TPoint& P) {
  SetPointIndex(-1);
  for (int32_t I = 0; I < PointCount(); ++I) {
    if (NearPoint(P, GetPoint(I))) {
      SetPointIndex(I);
      return true;
    }
  }
  for (int32_t I = 0; I + 1 < PointCount(); ++I) {
    const TRect Segment = SegmentAt(I);
    TRect Box = Segment;
    NormalizeRect(Box);
    if (PointInRect(P, Box) && DistanceToSegmentLine(P, Segment) <= HitDistance) {
      // Taken first: a connector with a taken point has only its box in the
      // index's cells, and the new point lies inside it, so nothing moves
      // there.
      SetPointIndex(I + 1);
      InsertPoint(I + 1, P);
      ShowInsertedPoint(I + 1, Segment);
      return true;
    }
  }
  return false;
}

// The new point lies off the segment by up to the hit distance, so the line
// bends there: the old line and the two new ones are repainted.
void TConnectPro::ShowInsertedPoint(int32_t Index, const TRect& Replaced) {
  if (Dispatcher == nullptr)
    return;
  Dispatcher->InvalidateSegment(Replaced);
  Dispatcher->InvalidateSegment(SegmentAt(Index - 1));
  Dispatcher->InvalidateSegment(SegmentAt(Index));
}

// A long connector crosses a small paint area with few of its segments: the
// others are passed by at the cost of a box test. The pen is left as drawing
// every segment leaves it.
void TConnectPro::Paint() {
  if (Hidden || Canvas == nullptr || PointCount() < 2)
    return;
  if (Canvas->Records() || Canvas->Pen.Width > SegmentPenLimit) {
    for (int32_t I = 1; I < PointCount(); ++I)
      DrawSegment(*Canvas, SegmentToWindow(SegmentAt(I - 1)), Color);
    return;
  }
  // Kept between paints: a repaint paints thousands of connectors.
  thread_local std::vector<TRect> Shown;
  Shown.clear();
  const TPaintArea& Area = PaintAreaOf(*Canvas);
  const int32_t Reach = std::max(Canvas->Pen.Width, 1) + 1;
  // Each point is converted once, though it ends one segment and starts the
  // next.
  TPoint End = GetPoint(0);
  ToWindow(End);
  TRect Segment;
  for (int32_t I = 1; I < PointCount(); ++I) {
    const TPoint Start = End;
    End = GetPoint(I);
    ToWindow(End);
    Segment = TRect{Start.X, Start.Y, End.X, End.Y};
    if (Area.Meets(SegmentReach(Segment, Reach)))
      Shown.push_back(Segment);
  }
  Canvas->Pen.Color = Color;
  Canvas->LineSegments(Shown);
  Canvas->MoveTo(Segment.Right, Segment.Bottom);
}

void TConnectPro::Prepare() {
  Color = LineColor;
  if (Dispatcher != nullptr)
    Dispatcher->PaintObject(this);
  else
    Paint();
}

void TConnectPro::MouseMove(const TPoint& P) {
  const int32_t J = PointIndex();
  const int32_t N = PointCount();
  if (J < 0 || J >= N || N <= 1)
    return;
  if (J == 0) {
    Dispatcher->InvalidateSegment(SegmentAt(0));
  } else if (J == N - 1) {
    Dispatcher->InvalidateSegment(SegmentFromPoints(GetPoint(J), GetPoint(J - 1)));
  } else {
    Dispatcher->InvalidateSegment(SegmentAt(J - 1));
    Dispatcher->InvalidateSegment(SegmentAt(J));
  }
  MovePoint(J, P);
  if (!AttachMove && (J == 0 || J == N - 1)) {
    Dispatcher->UpdateCursor(P);
    BringToFront();
  }
  Paint();
}

void TConnectPro::MoveBy(const TPoint& Delta) {
  Erase();
  for (int32_t I = 0; I < PointCount(); ++I) {
    if (PointHeld(I))
      continue;
    const TPoint P = GetPoint(I);
    MovePoint(I, {AddClamped(P.X, int64_t{Delta.X}), AddClamped(P.Y, int64_t{Delta.Y})});
  }
  Paint();
}

bool TConnectPro::PointHeld(int32_t) const { return false; }

// The red image stays only until the next repaint.
void TConnectPro::Select() {
  TDrawAbstract::Select();
  Color = SelectedLineColor;
  Paint();
  Color = LineColor;
}

void TConnectPro::Unselect() {
  TDrawAbstract::Unselect();
  Color = LineColor;
  Paint();
}

void TConnectPro::Erase() {
  for (int32_t I = 0; I + 1 < PointCount(); ++I)
    Dispatcher->InvalidateSegment(SegmentAt(I));
}

void TConnectPro::FetchForSave(int32_t Step) const {
  if (Step == FetchSteps - 1)
    FetchPoints();
  else if (Step == FetchSteps)
    for (const auto& Point : Points)
      __builtin_prefetch(Point.get());
}

void TConnectPro::SaveToStream(TStreamAttach& Stream) {
  TDrawAbstract::SaveToStream(Stream);
  Stream.WriteColor(Color);
  Stream.WriteInteger(PointCount());
  for (const auto& Point : Points)
    Stream.WritePoint(Point->Place());
}

// Each point read consumes eight bytes, so a damaged count cannot drive the
// loop past the end of the data. A connector read from a record has taken no
// point: no hit test has met it yet, and the first would only let the point
// go, after asking every connector read with one taken.
void TConnectPro::LoadFromStream(TStreamAttach& Stream) {
  FPointIndex = -1;
  TDrawAbstract::LoadFromStream(Stream);
  Color = Stream.ReadColor();
  const int32_t N = Stream.ReadInteger();
  for (int32_t I = 0; I < N && !Stream.ErrorFlag; ++I) {
    TPoint P;
    Stream.ReadPoint(P);
    if (!Stream.ErrorFlag)
      AddPoint(P);
  }
}

void TConnectPro::ShiftOrigin(const TPoint& Delta) {
  for (const auto& Point : Points) {
    Point->FX = AddClamped(Point->FX, -int64_t{Delta.X});
    Point->FY = AddClamped(Point->FY, -int64_t{Delta.Y});
  }
  PointsChanged();
}

void TConnectPro::RemoveRedundantPoints() {
  int32_t I = 1;
  int32_t Tries = 0;
  while (I < PointCount() - 1 && PointCount() >= 3) {
    const TRect Chord = SegmentFromPoints(GetPoint(I - 1), GetPoint(I + 1));
    if (DistanceToSegmentLine(GetPoint(I), Chord) <= HitDistance) {
      Erase();
      RemovePoint(I);
      Paint();
      I = 1;
    } else {
      ++I;
    }
    if (++Tries > SweepLimit) {
      ShowMessage("WachDog make Break: While Connect");
      return;
    }
  }
}

void TConnectPro::DeleteCurrentPoint() {
  if (PointIndex() < 0 || PointIndex() >= PointCount())
    return;
  if (PointCount() == 2) {
    Delete();
    return;
  }
  Erase();
  RemovePoint(PointIndex());
  if (PointIndex() != 0)
    SetPointIndex(PointIndex() - 1);
  Paint();
}
