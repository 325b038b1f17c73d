#pragma once

#include "drawing/Connect.h"
#include "drawing/ResizeRect.h"

// A thick bar as a label printer draws it: a filled rectangle of one colour,
// moved and resized like any resizable rectangle.
class TSatoLine final : public TResizeRectObj {
public:
  TSatoLine();

  TColor Color = clBlack;

  void Paint() override;
  void GetParams(TParamList& List) override;
  const char* ClassName() const override { return "TSatoLine"; }
  TSaved SavedAs() const override { return TSaved::LeavingOut; }
  bool GetPaintBounds(TRect& R) override { return FilledPaintBounds(R); }
  bool GetOpaqueArea(TRect& R) override { return FilledOpaqueArea(R); }
  bool MayBeHitAt(const TPoint& P) override { return TRectObj::IsPointIn(P); }
};

// A thin straight segment in LineColor. Only its ends are hit; the hit test
// remembers which end it found (Grabbed) and MouseMove moves that end.
class TLine final : public TDrawAbstract {
public:
  TPoint P1;
  TPoint P2;
  TPoint* Grabbed = nullptr; // &P1, &P2 or null

  bool IsPointIn(const TPoint& P) override;
  void Paint() override;
  void Prepare() override;
  void MouseMove(const TPoint& P) override;
  // The grabbed end, which a drag moves.
  std::optional<TGridAnchor> GridAnchor() const override;
  void Erase() override;
  // The ends follow a scroll of the canvas like every other object.
  void ShiftOrigin(const TPoint& Delta) override;
  const char* ClassName() const override { return "TLine"; }
  // Both ends move; a drag moves only the grabbed one.
  void MoveBy(const TPoint& Delta) override;
  // A hit test that misses clears Grabbed, so a line is always asked.
  bool GetPaintBounds(TRect& R) override;
};
