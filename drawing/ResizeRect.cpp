#include "drawing/ResizeRect.h"

#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "platform/CodePage.h"
#include "platform/Controls.h"

#include <utility>

TColor HandleColor = clBlack;

namespace {

// Indexed by position in Handles, so the order must match Places in TResizePoint::Place and the
// cases of DragRect: 0 is top left, 5 bottom right, 6 left, 7 right.
constexpr TCursor HandleCursors[TResizeRectObj::HandleCount] = {
    crSizeNWSE, crSizeNS, crSizeNESW, crSizeNESW, crSizeNS, crSizeNWSE, crSizeWE, crSizeWE};

// The difference is taken in 64 bits so that far apart edges cannot overflow; it rounds towards A,
// so 10 and 15 give 12.
int32_t Middle(int32_t A, int32_t B) {
  return AddClamped(A, (static_cast<int64_t>(B) - A) / 2);
}

// Subtracts Delta: P.X 120 with Delta.X 5 gives 115. Widening before the minus sign keeps the
// lowest int32_t value from overflowing.
TPoint Offset(const TPoint& P, const TPoint& Delta) {
  return {AddClamped(P.X, -static_cast<int64_t>(Delta.X)),
          AddClamped(P.Y, -static_cast<int64_t>(Delta.Y))};
}

} // namespace

TResizePoint::TResizePoint() : Color(HandleColor) {
  SetPosition(50, 30);
  Clickable = true;
  Selectable = false;
  SetExtent(HandleSize, HandleSize);
}

void TResizePoint::Paint() { PaintFilled(Color); }

void TResizePoint::MouseDown(const TPoint& P) {
  TRectObj::MouseDown(P);
  if (Owner == nullptr)
    return;
  Owner->Erase();
  Owner->DrawOutline();
}

void TResizePoint::MouseMove(const TPoint& P) {
  if (Owner == nullptr)
    return;
  // P less GrabOffset is where the handle's top-left corner goes, which is what DragRect expects.
  const TRect R = DragRect(Offset(P, GrabOffset));
  // A refused rectangle leaves the owner at the last accepted one. This also stops a handle from
  // being dragged past the opposite edge, because the width or height would then be negative.
  if (!Owner->CheckSize(R))
    return;
  // Everything shown at the old place is invalidated and repainted before the owner moves, because
  // Erase and InvalidateShown read the current rectangles. Hidden stays set until Update has
  // returned, so that this repaint leaves the owner out.
  Owner->HideHandles();
  Owner->Hidden = true;
  Owner->InvalidateShown();
  if (Owner->Control != nullptr)
    Owner->Control->Update();
  Owner->Hidden = false;
  // SetSize leaves the origin alone, so handles on the left or top edge need the position set as
  // well.
  Owner->SetPosition(R.Left, R.Top);
  Owner->SetSize(R);
  Owner->PlaceHandles();
  Owner->ShowHandles();
  Owner->DrawOutline();
}

void TResizePoint::MouseUp(const TPoint& P) {
  TRectObj::MouseUp(P);
  Hidden = false;
  Paint();
  if (Owner != nullptr)
    Owner->Paint();
}

// Handles 0 to 2 lie above the owner, 3 to 5 below it, 6 and 7 beside it;
// 0, 3 and 6 on its left, 2, 5 and 7 on its right (Place).
std::optional<TGridAnchor> TResizePoint::GridAnchor() const {
  if (Owner == nullptr)
    return std::nullopt;
  const TRect O = Owner->GetRect();
  const int Entry = Index % TResizeRectObj::HandleCount;
  const bool Left = Entry == 0 || Entry == 3 || Entry == 6;
  const bool Right = Entry == 2 || Entry == 5 || Entry == 7;
  const bool Top = Entry <= 2;
  const bool Bottom = Entry >= 3 && Entry <= 5;
  return TGridAnchor{{Right ? O.Right : O.Left, Bottom ? O.Bottom : O.Top}, Left || Right,
                     Top || Bottom};
}

void TResizePoint::SetCursor(const TPoint&) {
  if (Owner == nullptr || Dispatcher == nullptr)
    return;
  for (int Entry = 0; Entry < TResizeRectObj::HandleCount; ++Entry)
    if (Owner->Handles[static_cast<size_t>(Entry)] == this) {
      Dispatcher->SetCursor(HandleCursors[Entry]);
      return;
    }
}

void TResizePoint::Erase() {
  if (Dispatcher != nullptr)
    Dispatcher->InvalidateArea(GetRect());
}

void TResizePoint::GetParams(TParamList&) {}

void TResizePoint::RepaintedInDrag() {
  if (Owner != nullptr)
    Owner->RepaintedInDrag();
}

void TResizePoint::Place(TResizeRectObj* NewOwner, uint8_t NewIndex) {
  Owner = NewOwner;
  Index = NewIndex;
  if (Owner == nullptr)
    return;
  const TRect O = Owner->GetRect();
  const int32_t S = HandleSize;
  const int32_t H = S / 2;
  // Handles stand outside the rectangle. If HandleSize were 6, an owner from 100 to 200 would give
  // 94 for Before, 147 for CentreX and 201 for After.
  const int32_t Before = AddClamped(O.Left, -static_cast<int64_t>(S));
  const int32_t Above = AddClamped(O.Top, -static_cast<int64_t>(S));
  const int32_t After = AddClamped(O.Right, 1);
  const int32_t Below = AddClamped(O.Bottom, 1);
  const int32_t CentreX = AddClamped(Middle(O.Left, O.Right), -static_cast<int64_t>(H));
  const int32_t CentreY = AddClamped(Middle(O.Top, O.Bottom), -static_cast<int64_t>(H));
  const TPoint Places[TResizeRectObj::HandleCount] = {
      {Before, Above}, {CentreX, Above}, {After, Above},  {Before, Below},
      {CentreX, Below}, {After, Below},  {Before, CentreY}, {After, CentreY}};
  const TPoint& Place = Places[Index % TResizeRectObj::HandleCount];
  SetPosition(Place.X, Place.Y);
}

TRect TResizePoint::DragRect(const TPoint& P) const {
  // H is the handle as dragged, and its sides facing the owner become the owner's new edges. For
  // handle 7 at P.X = 230, Right becomes 230 and the other three edges stay; a corner handle
  // replaces two edges.
  const TRect H{P.X, P.Y, AddClamped(P.X, Width()), AddClamped(P.Y, Height())};
  TRect R = Owner != nullptr ? Owner->GetRect() : TRect{};
  switch (Index) {
  case 0: return {H.Right, H.Bottom, R.Right, R.Bottom};
  case 1: return {R.Left, H.Bottom, R.Right, R.Bottom};
  case 2: return {R.Left, H.Bottom, H.Left, R.Bottom};
  case 3: return {H.Right, R.Top, R.Right, H.Top};
  case 4: return {R.Left, R.Top, R.Right, H.Top};
  case 5: return {R.Left, R.Top, H.Left, H.Top};
  case 6: return {H.Right, R.Top, R.Right, R.Bottom};
  case 7: return {R.Left, R.Top, H.Left, R.Bottom};
  default: return R;
  }
}

TResizeRectObj::TResizeRectObj() {
  SetPosition(50, 30);
}

TResizeRectObj::~TResizeRectObj() {
  // Handles already taken out of the list (by Clear) are freed by the
  // dispatcher; only those still in it are deleted here.
  for (TResizePoint*& Handle : Handles) {
    if (Handle == nullptr)
      continue;
    if (Dispatcher != nullptr && Dispatcher->IndexOf(Handle) >= 0) {
      Handle->Erase();
      Dispatcher->DeleteGrObj(Handle);
    }
    Handle = nullptr;
  }
}

// The whole area is painted apart from what was already waiting to be
// repainted (small strips beside it, say): alone it is one rectangle,
// and Qt clips a line to a rectangle at a fraction of what a region of
// several rectangles costs; under a large bar of a dense drawing that was
// half of the press. Both are painted without this object, as one painting
// of the two would be.
void TResizeRectObj::RepaintWithout(const TRect& R, bool Frame) {
  Hidden = true;
  if (!Frame && Control != nullptr)
    Control->Update();
  Invalidate(R, Frame);
  if (Control != nullptr)
    Control->Update();
  Hidden = false;
}

void TResizeRectObj::Invalidate(const TRect& R, bool Frame) {
  if (Dispatcher == nullptr)
    return;
  if (Frame)
    Dispatcher->InvalidateFrame(R);
  else
    Dispatcher->InvalidateWithEdges(R);
}

void TResizeRectObj::InvalidateShown() {
  // The exchange reads the flag and clears it in one step. If a repaint had painted the picture
  // whole, Frame is false and the full area goes; otherwise just the outline does.
  Invalidate(GetRect(), !std::exchange(ShownWhole, false));
}

void TResizeRectObj::MouseDown(const TPoint& P) {
  TRectObj::MouseDown(P);
  HideHandles();
  FreeHandles();
  Erase();
  // Set after Erase, which resets ErasedPlace; in the other order the release would have no place
  // to repaint.
  ErasedPlace = GetRect();
  ShownWhole = false;
  DrawOutline();
}

void TResizeRectObj::MouseMove(const TPoint& P) {
  // Comes before SetPosition, while GetRect still gives the place where the outline was drawn.
  RepaintWithout(GetRect(), !std::exchange(ShownWhole, false));
  const TPoint Origin = Offset(P, GrabOffset);
  SetPosition(Origin.X, Origin.Y);
  DrawOutline();
}

void TResizeRectObj::MouseUp(const TPoint& P) {
  TRectObj::MouseUp(P);
  if (Dispatcher != nullptr && ErasedPlace)
    Dispatcher->InvalidateWithEdges(*ErasedPlace);
  ErasedPlace.reset();
  ShownWhole = false;
  // Clears the drag outline at the final place, before the object is painted there.
  if (Dispatcher != nullptr)
    Dispatcher->InvalidateFrame(GetRect());
  Paint();
  // The order matters: new handles are created hidden, so PlaceHandles does not erase them at
  // their default position, and ShowHandles paints them once they are in place.
  CreateHandles();
  PlaceHandles();
  ShowHandles();
}

void TResizeRectObj::SetCursor(const TPoint&) {
  if (Selected && Dispatcher != nullptr)
    Dispatcher->SetCursor(crHandPoint);
}

void TResizeRectObj::Select() {
  TRectObj::Select();
  DrawOutline();
  // Selecting again is harmless to the handles, since CreateHandles fills just the empty slots.
  CreateHandles();
  PlaceHandles();
  ShowHandles();
}

void TResizeRectObj::Unselect() {
  TRectObj::Unselect();
  if (Dispatcher != nullptr)
    Dispatcher->InvalidateFrame(GetRect());
  // Hiding comes first because it needs the pointers that FreeHandles sets to null.
  HideHandles();
  FreeHandles();
  Paint();
}

// Where a press erased the picture is repainted too: a neighbour's erase may
// have painted it back there, and a delete in the middle of a drag never
// reaches the release that repaints it.
void TResizeRectObj::Erase() {
  if (Dispatcher != nullptr && ErasedPlace)
    Dispatcher->InvalidateWithEdges(*ErasedPlace);
  ErasedPlace.reset();
  RepaintWithout(GetRect(), false);
  ShownWhole = false;
}

void TResizeRectObj::RepaintedInDrag() {
  // While Hidden is set the repaint is one that leaves this object out, so it does not count as
  // having painted the picture.
  if (!Hidden)
    ShownWhole = true;
}

// A scroll in the middle of a drag repaints the picture at its shifted place.
void TResizeRectObj::ShiftOrigin(const TPoint& Delta) {
  TRectObj::ShiftOrigin(Delta);
  // The remembered place moves with the contents: Left 100 and Delta.X 30 give 70.
  if (ErasedPlace)
    ErasedPlace = TRect{AddClamped(ErasedPlace->Left, -int64_t{Delta.X}),
                        AddClamped(ErasedPlace->Top, -int64_t{Delta.Y}),
                        AddClamped(ErasedPlace->Right, -int64_t{Delta.X}),
                        AddClamped(ErasedPlace->Bottom, -int64_t{Delta.Y})};
}

void TResizeRectObj::GetParams(TParamList& List) {
  TRectObj::GetParams(List);
  AddParam(List, vtColor, Cp1251("Прозрачен цвят"), &TransparentColor);
}

void TResizeRectObj::SetSize(const TRect& R) {
  SetExtent(ClampToInt32(static_cast<int64_t>(R.Right) - R.Left),
            ClampToInt32(static_cast<int64_t>(R.Bottom) - R.Top));
  MarkSizeSet();
}

// The file keeps SizeSet: its change alone changes the drawing, as a handle
// released where it was pressed on a new bar does.
void TResizeRectObj::MarkSizeSet() {
  if (!SizeSet && Dispatcher != nullptr)
    Dispatcher->NoteChanged(this);
  SizeSet = true;
}

bool TResizeRectObj::CheckSize(const TRect& R) {
  // Both edges count, so Left 10 and Right 13 give 4 and fail, while Right 14 gives 5 and passes.
  return static_cast<int64_t>(R.Right) - R.Left + 1 > 4 &&
         static_cast<int64_t>(R.Bottom) - R.Top + 1 > 4;
}

void TResizeRectObj::CreateHandles() {
  // Without a dispatcher nothing would own the handles.
  if (Dispatcher == nullptr)
    return;
  // Noted even when the object is not Selected, so that dropping the selection still finds it by
  // its handles.
  Dispatcher->NoteSelected(this);
  for (TResizePoint*& Handle : Handles) {
    if (Handle != nullptr)
      continue;
    Handle = new TResizePoint;
    Handle->Dispatcher = Dispatcher;
    Handle->Hidden = true;
    Dispatcher->AddObject(Handle);
  }
}

// A shown handle takes its picture away before it moves: after a zoom the
// same handle stands elsewhere, placed by the handle size of the new zoom.
void TResizeRectObj::PlaceHandles() {
  for (size_t Entry = 0; Entry < Handles.size(); ++Entry) {
    TResizePoint* Handle = Handles[Entry];
    if (Handle == nullptr)
      continue;
    if (!Handle->Hidden)
      Handle->Erase();
    Handle->Place(this, static_cast<uint8_t>(Entry));
  }
}

void TResizeRectObj::ShowHandles() {
  for (TResizePoint* Handle : Handles)
    if (Handle != nullptr) {
      Handle->Hidden = false;
      Handle->Paint();
    }
}

void TResizeRectObj::HideHandles() {
  for (TResizePoint* Handle : Handles)
    if (Handle != nullptr) {
      Handle->Erase();
      Handle->Hidden = true;
    }
}

void TResizeRectObj::FreeHandles() {
  for (TResizePoint*& Handle : Handles)
    if (Handle != nullptr) {
      if (Dispatcher != nullptr)
        Dispatcher->DeleteGrObj(Handle);
      // An empty slot is what lets CreateHandles make a new handle and HasHandles answer false.
      Handle = nullptr;
    }
}

// Where handles overlap, the one with the lower entry wins.
TResizePoint* TResizeRectObj::HandleAt(const TPoint& P) const {
  for (TResizePoint* Handle : Handles)
    if (Handle != nullptr && Handle->IsPointIn(P))
      return Handle;
  return nullptr;
}

bool TResizeRectObj::HasHandles() const {
  for (const TResizePoint* Handle : Handles)
    if (Handle != nullptr)
      return true;
  return false;
}
