#include "drawing/MouseGesture.h"

#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "drawing/ResizeRect.h"
#include "platform/Canvas.h"
#include "platform/CodePage.h"
#include "surface/MyGraph.h"

#include <unordered_set>
#include <vector>

TMouseGesture::TMouseGesture(TDrawDispecherPro& Dispatcher) : Owner(Dispatcher) {}

TGestureState TMouseGesture::State() const {
  if (Owner.Banding)
    return TGestureState::Banding;
  if (Owner.GroupDragging)
    return TGestureState::GroupDragging;
  if (Owner.Dragging)
    return TGestureState::Dragging;
  return TGestureState::Idle;
}

void TMouseGesture::Press(TMouseButton Button, TShiftState Shift, const TPoint& P) {
  if (Button != mbLeft)
    return;
  // A second press during a band (its release never came) starts afresh: the
  // band drawn so far is taken away, or its image would stay for good.
  EndBand();
  if ((Shift & ssShift) != 0) {
    Owner.SelectAt(P);
    return;
  }
  UnselectConnectors();
  GridReference = nullptr;
  OffsetOf = nullptr;
  TPoint Q = SnapPoint(P);
  ToModel(Q);
  if (!Owner.Selection.PressFallsOnSelection(Q))
    Owner.UnselectAll();
  if (Owner.SelectedCount() > 1) {
    PressGroup(Q);
    return;
  }
  TDrawAbstract* Dragged = Owner.DragObject;
  if (Dragged != nullptr && Owner.IndexOf(Dragged) >= 0 && Dragged->Selected) {
    auto* Resizable = dynamic_cast<TResizeRectObj*>(Dragged);
    if (Resizable != nullptr && !Resizable->IsPointIn(Q) && Resizable->HandleAt(Q) == nullptr)
      Resizable->Unselect();
  }
  if (TDrawAbstract* Found = Owner.ObjectAt(Q)) {
    TakeObject(Found, P, Q);
    return;
  }
  Owner.BandStart = P;
  Owner.BandEnd = P;
  Owner.Banding = true;
}

void TMouseGesture::UnselectConnectors() {
  for (TDrawAbstract* Object : Owner.Selection.SelectedSnapshot()) {
    if (!Object->IsConnector() || Owner.IndexOf(Object) < 0)
      continue;
    Object->Unselect();
    Owner.ShowError(111, "Unselect Connect.");
  }
}

void TMouseGesture::PressGroup(const TPoint& Q) {
  // A press may add or remove objects; the scan then starts again, and an
  // object already pressed is not pressed a second time.
  std::unordered_set<const TDrawAbstract*> Pressed;
  int32_t Index = 0;
  while (Index < Owner.Count()) {
    TDrawAbstract* Object = Owner.Item(Index);
    if (!Object->Selected || Pressed.count(Object) != 0) {
      ++Index;
      continue;
    }
    Pressed.insert(Object);
    const int32_t Before = Owner.Count();
    Object->PressPoint = Q;
    Object->MouseDown(Q);
    Index = Owner.Count() != Before ? 0 : Index + 1;
  }
  Owner.GroupDragging = !Pressed.empty();
  GridReference = GroupReference(Q);
}

// The topmost selected object under the press that lands on the grid, or
// else the first selected one that does.
TDrawAbstract* TMouseGesture::GroupReference(const TPoint& Q) {
  TDrawAbstract* First = nullptr;
  TDrawAbstract* Pressed = nullptr;
  for (TDrawAbstract* Object : Owner.Selection.SelectedSnapshot()) {
    if (Owner.IndexOf(Object) < 0 || !Object->GridAnchor())
      continue;
    if (First == nullptr)
      First = Object;
    if (PointInRect(Q, Object->GetRect()) &&
        (Pressed == nullptr || Owner.IndexOf(Object) > Owner.IndexOf(Pressed)))
      Pressed = Object;
  }
  return Pressed != nullptr ? Pressed : First;
}

void TMouseGesture::TakeObject(TDrawAbstract* Object, const TPoint& P, const TPoint& Q) {
  Owner.DragObject = Object;
  const int32_t Index = Owner.IndexOf(Object);
  if (Index != Owner.Count() - 1) {
    Owner.RemoveAt(Index);
    Owner.Add(Object);
    Object->Paint();
  }
  if (!Object->IsConnector())
    Object->Select();
  Owner.Dragging = true;
  Object->PressPoint = P;
  Object->MouseDown(Q);
  if (Owner.ParamList != nullptr && Owner.IndexOf(Object) >= 0)
    Object->GetParams(*Owner.ParamList);
}

void TMouseGesture::Move(const TPoint& P) {
  const TGestureState Now = State();
  if (Now == TGestureState::Banding) {
    MoveBand(P);
    return;
  }
  TPoint R = P;
  ToModel(R);
  const TPoint S = SnapPoint(R);
  Owner.LastPoint = S;
  Owner.LastPointer = R;
  if (Now == TGestureState::GroupDragging) {
    TDrawAbstract* Reference =
        GridReference != nullptr && Owner.IndexOf(GridReference) >= 0 ? GridReference : nullptr;
    MoveOnGrid(
        Reference, S,
        [this](const TPoint& To) {
          for (TDrawAbstract* Object : Owner.Selection.SelectedSnapshot())
            if (Owner.IndexOf(Object) >= 0)
              Object->MouseMove(To);
        },
        [this, Reference] { return Owner.GroupDragging && Owner.IndexOf(Reference) >= 0; });
  } else if (Now == TGestureState::Dragging) {
    TDrawAbstract* Dragged = Owner.DragObject;
    if (Dragged != nullptr && Owner.IndexOf(Dragged) >= 0)
      MoveOnGrid(
          Dragged, S, [Dragged](const TPoint& To) { Dragged->MouseMove(To); },
          [this, Dragged] {
            return Owner.Dragging && Owner.DragObject == Dragged && Owner.IndexOf(Dragged) >= 0;
          });
    else
      Owner.ShowError(100, Cp1251("Липсващ DMove->MainMouseMove!"));
  } else {
    Owner.UpdateCursor(S);
  }
}

namespace {

// The move point that puts an anchor Offset away from it on the grid point
// nearest to S + Offset, along the directions the anchor moves in.
TPoint Landing(const TDrawingGrid& Grid, const TPoint& S, const TPoint& Offset,
               const TGridAnchor& Anchor) {
  const TPoint Wanted = NearestGridPoint(
      Grid, {AddClamped(S.X, int64_t{Offset.X}), AddClamped(S.Y, int64_t{Offset.Y})});
  return {Anchor.AlongX ? AddClamped(Wanted.X, -int64_t{Offset.X}) : S.X,
          Anchor.AlongY ? AddClamped(Wanted.Y, -int64_t{Offset.Y}) : S.Y};
}

} // namespace

void TMouseGesture::MoveOnGrid(TDrawAbstract* Reference, const TPoint& S,
                               const std::function<void(const TPoint&)>& MoveTo,
                               const std::function<bool()>& StillMoving) {
  const TDrawingGrid& Grid = Owner.Grid;
  std::optional<TGridAnchor> Anchor =
      Grid.Snap && Reference != nullptr ? Reference->GridAnchor() : std::nullopt;
  if (!Anchor) {
    MoveTo(S);
    return;
  }
  const TPoint To = OffsetOf == Reference ? Landing(Grid, S, AnchorOffset, *Anchor) : S;
  MoveTo(To);
  if (!StillMoving() || !(Anchor = Reference->GridAnchor()))
    return;
  OffsetOf = Reference;
  AnchorOffset = {AddClamped(Anchor->At.X, -int64_t{To.X}),
                  AddClamped(Anchor->At.Y, -int64_t{To.Y})};
  const TPoint Again = Landing(Grid, To, AnchorOffset, *Anchor);
  if (Again != To)
    MoveTo(Again);
}

void TMouseGesture::MoveBand(const TPoint& P) {
  EraseBand();
  Owner.DrawBand(Owner.BandStart, P);
  Owner.BandEnd = P;
}

// The band is removed where it was last drawn, also when the release comes at
// another point than the last move.
void TMouseGesture::EndBand() {
  if (!Owner.Banding)
    return;
  EraseBand();
  Owner.Banding = false;
}

void TMouseGesture::EraseBand() {
  if (Owner.Canvas != nullptr)
    Owner.Canvas->Pen.Color = BandColor;
  Owner.DrawBand(Owner.BandStart, Owner.BandEnd);
  Owner.InvalidateBand();
}

// Every release ends the gesture: a drag left set here (a group press on a
// free pin starts a wire and sets it) would hand the next hover to the old
// drag object, and a move without the button would drag it.
void TMouseGesture::Release(const TPoint& P) {
  if (Owner.NewPoint != nullptr) {
    ReleaseNewPoint(P);
    return;
  }
  const TGestureState Now = State();
  if (Now == TGestureState::Banding) {
    ReleaseBand(P);
    return;
  }
  TPoint R = P;
  ToModel(R);
  if (Now == TGestureState::GroupDragging)
    ReleaseGroup(R);
  else
    EndDrag(R);
}

void TMouseGesture::ReleaseNewPoint(const TPoint& P) {
  TDrawAbstract* Made = Owner.NewPoint;
  Made->Unselect();
  Owner.NewPoint = nullptr;
  // The press of the double click that made the point may have missed it
  // (it is snapped otherwise than the point's place) and started a band: the
  // band ends here too, or the next press would drag with the band still set
  // and its release would select instead of ending the drag.
  EndBand();
  // The release that follows the double click only unselects the new point,
  // also when a second press took it. Another object that a press took was
  // erased for its drag, and only its release paints it back; so were the
  // objects of a group that the press took.
  TPoint R = P;
  ToModel(R);
  if (State() == TGestureState::GroupDragging) {
    ReleaseGroup(R);
    return;
  }
  if (Owner.DragObject == Made) {
    Owner.Dragging = false;
    return;
  }
  EndDrag(R);
}

void TMouseGesture::ReleaseBand(const TPoint& P) {
  Owner.Dragging = false;
  EndBand();
  TRect R{Owner.BandStart.X, Owner.BandStart.Y, P.X, P.Y};
  NormalizeRect(R);
  RectToModel(R);
  Owner.SelectInRect(R);
}

void TMouseGesture::ReleaseGroup(const TPoint& R) {
  Owner.GroupDragging = false;
  Owner.Dragging = false;
  const std::vector<TDrawAbstract*> Group = Owner.Selection.SelectedSnapshot();
  for (TDrawAbstract* Object : Group)
    if (Owner.IndexOf(Object) >= 0 && Object->Selected)
      Object->Prepare();
  for (TDrawAbstract* Object : Group)
    if (Owner.IndexOf(Object) >= 0 && Object->Selected)
      Object->MouseUp(R);
}

void TMouseGesture::EndDrag(const TPoint& R) {
  if (Owner.Dragging && Owner.DragObject != nullptr) {
    Owner.DragObject->MouseUp(R);
    if (Owner.DragObject != nullptr && Owner.DragObject->PressPoint == R)
      Owner.DragObject->Select();
  }
  Owner.Dragging = false;
}

// A connector whose line runs off the grid (as every wire from a pin's
// connection point mostly does) lies under no grid point but its own points:
// when nothing is hit at LastPoint, a connector under the pointer itself
// takes the double click there.
void TMouseGesture::DoubleClick() {
  if (TDrawAbstract* Found = Owner.ObjectAt(Owner.LastPoint))
    Found->MouseDblClick(Owner.LastPoint);
  else if (TDrawAbstract* Connector = ConnectorAtPointer())
    Connector->MouseDblClick(Owner.LastPointer);
  else
    Owner.EmptyDblClick(Owner.LastPoint);
}

TDrawAbstract* TMouseGesture::ConnectorAtPointer() {
  if (Owner.LastPointer == Owner.LastPoint)
    return nullptr;
  TDrawAbstract* Found = Owner.ObjectAt(Owner.LastPointer);
  return Found != nullptr && Found->IsConnector() ? Found : nullptr;
}

void TMouseGesture::Repainted() {
  if (Owner.GroupDragging) {
    for (TDrawAbstract* Object : Owner.Selection.SelectedSnapshot())
      Object->RepaintedInDrag();
  } else if (Owner.Dragging && Owner.DragObject != nullptr &&
             Owner.IndexOf(Owner.DragObject) >= 0) {
    Owner.DragObject->RepaintedInDrag();
  }
  // A repaint during a band keeps the band where it repaints, so that the
  // band's next NOT-XOR pass takes away exactly what is shown.
  if (Owner.Banding)
    DrawBandAgain();
}

void TMouseGesture::DrawBandAgain() {
  TCanvas& Canvas = *Owner.Canvas;
  const TColor Saved = Canvas.Pen.Color;
  Canvas.Pen.Color = BandColor;
  Owner.DrawBand(Owner.BandStart, Owner.BandEnd);
  Canvas.Pen.Color = Saved;
}
