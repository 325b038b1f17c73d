#pragma once

#include "drawing/DrawAbstract.h"

#include <array>
#include <cstdint>
#include <optional>

// Fill colour of a new resize handle.
extern TColor HandleColor;

class TResizeRectObj;

// One of the eight squares around a selected TResizeRectObj. A handle is an
// ordinary object of the dispatcher's list, created and deleted by its owner;
// it is never selected and never written to the drawing file.
class TResizePoint final : public TRectObj {
public:
  TResizePoint();

  TResizeRectObj* Owner = nullptr;
  uint8_t Index = 0;
  TColor Color = 0;

  void Paint() override;
  void MouseMove(const TPoint& P) override;
  void MouseDown(const TPoint& P) override;
  void MouseUp(const TPoint& P) override;
  // The owner's corner or edge that this handle moves.
  std::optional<TGridAnchor> GridAnchor() const override;
  void SetCursor(const TPoint& P) override;
  void Erase() override;
  void RepaintedInDrag() override;
  // A handle has no parameters: the list is left exactly as it was.
  void GetParams(TParamList& List) override;
  const char* ClassName() const override { return "TResizePoint"; }
  TSaved SavedAs() const override { return TSaved::NotSaved; }
  bool GetPaintBounds(TRect& R) override { return FilledPaintBounds(R); }
  bool GetOpaqueArea(TRect& R) override { return FilledOpaqueArea(R); }
  bool MayBeHitAt(const TPoint& P) override { return TRectObj::IsPointIn(P); }

  // Sets Owner and Index and moves the handle beside the owner's rectangle;
  // the handle keeps its size.
  void Place(TResizeRectObj* NewOwner, uint8_t NewIndex);
  // The owner's rectangle if this handle's top-left corner were at P.
  TRect DragRect(const TPoint& P) const;
};

// A rectangle that shows eight resize handles while it is selected. While it
// is dragged by its body or a handle only a black outline follows the mouse;
// the object is painted again at the release.
class TResizeRectObj : public TRectObj {
public:
  static constexpr int HandleCount = 8;

  TResizeRectObj();
  ~TResizeRectObj() override;

  // Owned through the dispatcher's list (AddObject / DeleteGrObj).
  std::array<TResizePoint*, HandleCount> Handles{};
  uint8_t DrawMode = 0;
  TColor TransparentColor = 0;
  bool SizeSet = false;

  void MouseMove(const TPoint& P) override;
  void MouseDown(const TPoint& P) override;
  void MouseUp(const TPoint& P) override;
  void SetCursor(const TPoint& P) override;
  void Select() override;
  void Unselect() override;
  void Erase() override;
  void RepaintedInDrag() override;
  // Invalidates what a drag shows of the picture where it is now: its
  // outline, or all of it after a repaint painted it whole.
  void InvalidateShown();
  void ShiftOrigin(const TPoint& Delta) override;
  void GetParams(TParamList& List) override;
  const char* ClassName() const override { return "TResizeRectObj"; }

  // Takes the size of R (Right - Left by Bottom - Top); the origin stays.
  virtual void SetSize(const TRect& R);                    // 22
  // True when R, counted with both edges, is wider and higher than 4.
  virtual bool CheckSize(const TRect& R);                  // 23

  void CreateHandles();
  void PlaceHandles();
  void ShowHandles();
  void HideHandles();
  void FreeHandles();
  TResizePoint* HandleAt(const TPoint& P) const;
  bool HasHandles() const;
  bool ShowsHandles() const override { return HasHandles(); }

protected:
  // Sets SizeSet, and tells the dispatcher when that changes the object.
  void MarkSizeSet();
  // Repaints at once without this object the area R (drawing units) with
  // its right and bottom edges, or only its frame.
  void RepaintWithout(const TRect& R, bool Frame);
  void Invalidate(const TRect& R, bool Frame);

private:
  // Where the press erased the picture. Another object's erase in the same
  // group press may have painted it there again; the release repaints it.
  std::optional<TRect> ErasedPlace;
  // A repaint during the drag painted the picture whole where it is now.
  bool ShownWhole = false;
};
