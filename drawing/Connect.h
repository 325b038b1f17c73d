#pragma once

#include "drawing/DrawAbstract.h"

#include <cstddef>
#include <memory>
#include <vector>

// Normal colour of connectors and of straight lines.
extern TColor LineColor;
// Colour a connector is drawn in at the moment it is selected.
extern TColor SelectedLineColor;

// A bend or end of a connector, drawing units. Other objects may point at it;
// it lives as long as it is in its connector's Points.
class TConnectPoint final {
public:
  // Moved only by its connector (TConnectPro::MovePoint), which tells the
  // dispatcher.
  int32_t X() const { return FX; }
  int32_t Y() const { return FY; }
  TPoint Place() const { return {FX, FY}; }

  // Kept beside the drawing objects (ObjectPool.h): a connector's points are
  // read whenever it is painted, saved or hit-tested.
  static void* operator new(std::size_t Size);
  static void operator delete(void* Point, std::size_t Size) noexcept;

private:
  friend class TConnectPro;
  int32_t FX = 0;
  int32_t FY = 0;
};

// A polyline connector. Its hit test takes the point near the pointer, or
// inserts a new point where the pointer lies on a segment and takes that;
// MouseMove moves the taken point (PointIndex).
class TConnectPro : public TDrawAbstract {
public:
  TConnectPro();
  ~TConnectPro() override;

  // Index of the point the latest hit test took, -1 when it took none.
  // While it is not -1 the connector may be hit anywhere (MayBeHitAt), so the
  // setter tells the dispatcher.
  int32_t PointIndex() const { return FPointIndex; }
  void SetPointIndex(int32_t Value);
  TColor Color = LineColor;
  // True while a junction point or a block drags one of this connector's ends.
  bool AttachMove = false;

  bool IsPointIn(const TPoint& P) override;
  void Paint() override;
  void Prepare() override;
  void MouseMove(const TPoint& P) override;
  std::optional<TGridAnchor> GridAnchor() const override { return std::nullopt; }
  void Select() override;
  void Unselect() override;
  void Erase() override;
  void SaveToStream(TStreamAttach& Stream) override;
  void FetchForSave(int32_t Step) const override;
  // A damaged record ends the point list at the first failed read; the
  // connector read has no taken point (PointIndex -1).
  void LoadFromStream(TStreamAttach& Stream) override;
  void ShiftOrigin(const TPoint& Delta) override;
  const char* ClassName() const override { return "TConnectPro"; }
  // Every point that is not held in place (PointHeld) moves; a drag moves
  // only the taken one.
  void MoveBy(const TPoint& Delta) override;
  bool IsConnector() const override { return true; }
  bool GetPaintBounds(TRect& R) override;
  // A hit test that misses sets PointIndex to -1: until one has, the
  // connector is always asked.
  bool MayBeHitAt(const TPoint& P) override;
  bool GetIndexBounds(TRect& R) override;
  bool HitAnywhere() override { return FPointIndex != -1; }
  // One piece per segment: a long connector's box holds much that is far from
  // it.
  void GetHitPieces(std::vector<TRect>& Pieces) override;

  int32_t PointCount() const { return static_cast<int32_t>(Points.size()); }
  TConnectPoint* PointAt(int32_t Index) const { return Points[static_cast<size_t>(Index)].get(); }
  // Asks for the list of points to be brought into the cache.
  void FetchPoints() const { __builtin_prefetch(Points.data()); }
  // -1 when the point is not one of this connector's.
  int32_t IndexOfPoint(const TConnectPoint* Point) const;
  TPoint GetPoint(int32_t Index) const;
  void AddPoint(const TPoint& P);
  // Point must be one of this connector's.
  void MovePoint(TConnectPoint* Point, const TPoint& P);
  void MovePoint(int32_t Index, const TPoint& P) { MovePoint(PointAt(Index), P); }
  // Invalidates the segments that meet at Point, which must be one of this
  // connector's points: around a move of the point that nothing else repaints.
  void InvalidateSegmentsAt(const TConnectPoint* Point);
  void ClearPoints();

  // Removes inner points that lie within 5 units of the line through their
  // neighbours. PointIndex is left as it was.
  void RemoveRedundantPoints();
  // Removes the point PointIndex; a connector of two points deletes itself
  // instead. Does nothing when PointIndex is not a valid index.
  void DeleteCurrentPoint();

protected:
  // Whether the point at Index stays where it is when the connector moves by
  // MoveBy: none does here.
  virtual bool PointHeld(int32_t Index) const;
  // Where Paint draws, and the hit pre-check, for a class whose Paint and
  // IsPointIn are this class's.
  bool PolylinePaintBounds(TRect& R);
  bool PolylineMayBeHitAt(const TPoint& P);

private:
  // The points' bounds are cached for painting and hit tests; every change
  // of the points ends here, and tells the dispatcher.
  void PointsChanged();

  // The smallest rectangle (both corners included) that holds every point;
  // false when there is none.
  bool PointBox(TRect& Box) const;

  TRect SegmentAt(int32_t Index) const;
  // The segment's box grown by the hit distance: every hit near the segment or
  // its ends lies in it.
  TRect HitPieceOf(int32_t Segment) const;
  void InsertPoint(int32_t Index, const TPoint& P);
  void ShowInsertedPoint(int32_t Index, const TRect& Replaced);
  void RemovePoint(int32_t Index);

  int32_t FPointIndex = 0;
  std::vector<std::unique_ptr<TConnectPoint>> Points;
  mutable TRect CachedPointBox;
  mutable bool PointBoxKnown = false;
};
