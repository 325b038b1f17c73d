#include "drawing/DrawAbstract.h"

#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "drawing/ObjectPool.h"
#include "platform/Canvas.h"
#include "platform/CodePage.h"
#include "support/NStream.h"
#include "surface/MyGraph.h"

void* TDrawAbstract::operator new(std::size_t Size) { return ObjectPool::Allocate(Size); }

// The virtual destructor makes Size that of the object's real class even when it is deleted
// through a base pointer, so the pool gets back the size it was asked for.
void TDrawAbstract::operator delete(void* Object, std::size_t Size) noexcept {
  ObjectPool::Release(Object, Size);
}

TRect TDrawAbstract::GetRect() { return {}; }

bool TDrawAbstract::IsPointIn(const TPoint&) { return false; }

void TDrawAbstract::Paint() {}

void TDrawAbstract::Prepare() {}

void TDrawAbstract::MouseMove(const TPoint&) {}

void TDrawAbstract::MouseDown(const TPoint& P) {
  const TPoint S = SnapPoint(P);
  // Widened before the negation, because the lowest int32_t has no positive counterpart. A press
  // snapped to (30, 20) on an object at (10, 5) gives the offset (20, 15).
  GrabOffset = {AddClamped(S.X, -static_cast<int64_t>(FLeft)),
                AddClamped(S.Y, -static_cast<int64_t>(FTop))};
}

void TDrawAbstract::MouseUp(const TPoint&) {}

// A drag of the object alone, as the dispatcher drives one: press, move,
// prepare, release. The press is at the origin.
void TDrawAbstract::MoveBy(const TPoint& Delta) {
  const TPoint Press{FLeft, FTop};
  PressPoint = Press;
  MouseDown(Press);
  // Must follow MouseDown, which sets the GrabOffset read here. If the press at 13 snaps to 10,
  // the offset is -3; a Delta of 1 then aims at origin 14 through pointer 11.
  const TPoint To = DragPointFor(
      {AddClamped(FLeft, int64_t{Delta.X}), AddClamped(FTop, int64_t{Delta.Y})});
  MouseMove(To);
  Prepare();
  MouseUp(To);
}

// Mouse points are snapped to the grid; the grab offset keeps the drag exact.
TPoint TDrawAbstract::DragPointFor(const TPoint& Origin) const {
  return {AddClamped(Origin.X, int64_t{GrabOffset.X}), AddClamped(Origin.Y, int64_t{GrabOffset.Y})};
}

std::optional<TGridAnchor> TDrawAbstract::GridAnchor() const { return TGridAnchor{{FLeft, FTop}}; }

void TDrawAbstract::MouseDblClick(const TPoint&) {}

void TDrawAbstract::SetCursor(const TPoint&) {}

void TDrawAbstract::Select() {
  if (Selectable)
    SetSelected(true);
}

void TDrawAbstract::Unselect() { SetSelected(false); }

void TDrawAbstract::SetSelected(bool Value) {
  Selected.Value = Value;
  // Only selecting is noted; after an unselect the dispatcher drops the stale note when it next
  // gathers its candidates.
  if (Value && Dispatcher != nullptr)
    Dispatcher->NoteSelected(this);
}

void TDrawAbstract::Erase() {}

void TDrawAbstract::Delete() {
  // Raising and erasing come first, while the object is still listed and has its dispatcher's
  // services.
  BringToFront();
  Erase();
  if (Dispatcher == nullptr)
    return;
  Dispatcher->DragObject = nullptr;
  Dispatcher->Dragging = false;
  Dispatcher->DeleteGrObj(this);
}

void TDrawAbstract::BringToFront() {
  if (Dispatcher != nullptr)
    Dispatcher->BringToFront(this);
}

void TDrawAbstract::SaveToStream(TStreamAttach& Stream) {
  // Writes the current list position, not SavedIndex; a load reads it back into SavedIndex, by
  // which links are then found.
  Stream.WriteInteger(IndexInList());
  Stream.WritePoint({FLeft, FTop});
  Stream.WriteBool(Clickable);
}

void TDrawAbstract::LoadFromStream(TStreamAttach& Stream) {
  SavedIndex = Stream.ReadInteger();
  TPoint Origin{FLeft, FTop};
  Stream.ReadPoint(Origin);
  SetPosition(Origin.X, Origin.Y);
  Clickable = Stream.ReadBool();
}

void TDrawAbstract::GetHint(const TPoint&, std::string& Text) { Text.clear(); }

void TDrawAbstract::ShiftOrigin(const TPoint& Delta) {
  // Delta is subtracted: origin (50, 40) with Delta (10, -5) becomes (40, 45).
  SetPosition(AddClamped(FLeft, -static_cast<int64_t>(Delta.X)),
              AddClamped(FTop, -static_cast<int64_t>(Delta.Y)));
}

void TDrawAbstract::ResolveLinks() {}

void TDrawAbstract::MarkContur(TConnectAttach*) {}

void TDrawAbstract::GetParams(TParamList& List) {
  ClearParams(List);
  // The list gets the fields' own addresses, so an edit through it bypasses SetPosition and its
  // GeometryChanged.
  AddParam(List, vtInteger, Cp1251("Ляво"), &FLeft, "-700;700");
  AddParam(List, vtInteger, Cp1251("Горе"), &FTop, "-700;700");
}

void TDrawAbstract::ApplyParams() { Paint(); }

bool TDrawAbstract::GetPaintBounds(TRect&) { return false; }

bool TDrawAbstract::GetOpaqueArea(TRect&) { return false; }

bool TDrawAbstract::MayBeHitAt(const TPoint&) { return true; }

bool TDrawAbstract::GetIndexBounds(TRect&) { return false; }

void TDrawAbstract::GetHitPieces(std::vector<TRect>& Pieces) { Pieces.clear(); }

void TDrawAbstract::SetLeft(int32_t Value) { SetPosition(Value, FTop); }

void TDrawAbstract::SetTop(int32_t Value) { SetPosition(FLeft, Value); }

void TDrawAbstract::SetPosition(int32_t NewLeft, int32_t NewTop) {
  if (NewLeft == FLeft && NewTop == FTop)
    return;
  FLeft = NewLeft;
  FTop = NewTop;
  GeometryChanged();
}

void TDrawAbstract::GeometryChanged() {
  if (Dispatcher != nullptr)
    Dispatcher->ObjectGeometryChanged(this);
}

void TDrawAbstract::Mark() {
  Marked = true;
  if (Dispatcher != nullptr)
    Dispatcher->NoteMarked(this);
}

void TDrawAbstract::FetchForSave(int32_t) const {}

int32_t TDrawAbstract::IndexInList() const {
  return Dispatcher != nullptr ? Dispatcher->IndexOf(this) : -1;
}

TDrawAbstract* TDrawAbstract::FindBySavedIndex(int32_t N) const {
  return Dispatcher != nullptr ? Dispatcher->FindBySavedIndex(N) : nullptr;
}

void TDrawAbstract::DrawOutline() {
  TRect R = GetRect();
  // GetRect ends one unit past the extent: Left 10 with Width 10 gives Right 20, and the frame is
  // drawn to 19.
  R.Right = AddClamped(R.Right, -1);
  R.Bottom = AddClamped(R.Bottom, -1);
  if (Dispatcher != nullptr)
    Dispatcher->DrawFrame(R, clBlack);
}

TRect TRectObj::GetRect() {
  return {FLeft, FTop, AddClamped(FLeft, FWidth), AddClamped(FTop, FHeight)};
}

bool TRectObj::IsPointIn(const TPoint& P) { return Clickable && PointInRect(P, GetRect()); }

bool TRectObj::GetIndexBounds(TRect& R) {
  TRect Painted;
  // Asked only whether the bounds are known; Painted is in window units and is discarded, as the
  // index needs drawing units.
  if (!GetPaintBounds(Painted))
    return false;
  R = TRectObj::GetRect();
  return true;
}

void TRectObj::PaintFilled(TColor Color) {
  if (Hidden || Canvas == nullptr)
    return;
  TRect R = GetRect();
  RectToWindow(R);
  Canvas->Brush.Color = Color;
  Canvas->FillRect(R);
}

bool TRectObj::FilledPaintBounds(TRect& R) {
  // The same test as in PaintFilled: an empty area with a true result says that nothing is
  // painted, not that the area is unknown.
  R = Hidden || Canvas == nullptr ? TRect{} : FilledWindowArea(TRectObj::GetRect());
  return true;
}

bool TRectObj::FilledOpaqueArea(TRect& R) {
  if (Hidden || Canvas == nullptr || Canvas->Brush.Style == bsClear)
    return false;
  R = OrderedWindowArea(TRectObj::GetRect());
  return R.Left < R.Right && R.Top < R.Bottom;
}

void TRectObj::SetWidth(int32_t Value) { SetExtent(Value, FHeight); }

void TRectObj::SetHeight(int32_t Value) { SetExtent(FWidth, Value); }

void TRectObj::SetExtent(int32_t NewWidth, int32_t NewHeight) {
  if (NewWidth == FWidth && NewHeight == FHeight)
    return;
  FWidth = NewWidth;
  FHeight = NewHeight;
  GeometryChanged();
}

void TRectObj::SetBounds(const TRect& R) {
  const bool Moved = R.Left != FLeft || R.Top != FTop;
  FLeft = R.Left;
  FTop = R.Top;
  // Compared before the fields are overwritten, so that a move and a resize together send a single
  // notification, and unchanged bounds none.
  const bool Resized = RectWidth(R) != FWidth || RectHeight(R) != FHeight;
  FWidth = RectWidth(R);
  FHeight = RectHeight(R);
  if (Moved || Resized)
    GeometryChanged();
}
