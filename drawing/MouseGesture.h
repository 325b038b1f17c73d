#pragma once

// The mouse gesture on a drawing: what a press starts (a band, the drag of
// one object, the drag of the selected group), what each move does in that
// state and how the release ends it.

#include "platform/Types.h"

#include <functional>

class TDrawAbstract;
class TDrawDispecherPro;

enum class TGestureState {
  Idle,          // the button is up: a move only updates the cursor
  Banding,       // a press on nothing: the band follows the pointer
  Dragging,      // a press took one object (DragObject), which follows the pointer
  GroupDragging, // a press on the selection of several: each selected object follows
};

// The state is read from the dispatcher's flags (Dragging, Banding,
// GroupDragging, DragObject), which objects set too: a block whose free pin
// is pressed starts a wire and makes it the dragged object. Independent of
// the state, NewPoint is the point a double click has just made; the release
// that follows only unselects it.
class TMouseGesture {
public:
  explicit TMouseGesture(TDrawDispecherPro& Owner);
  TMouseGesture(const TMouseGesture&) = delete;
  TMouseGesture& operator=(const TMouseGesture&) = delete;

  TGestureState State() const;

  // Points in window units, as the canvas control reports them.
  void Press(TMouseButton Button, TShiftState Shift, const TPoint& P);
  void Move(const TPoint& P);
  void Release(const TPoint& P);
  void DoubleClick();
  // Takes away the band drawn so far, where it was last drawn.
  void EndBand();
  // The drawing has been repainted under the gesture: the dragged objects
  // are told, and a band is drawn again where it shows.
  void Repainted();

private:
  void UnselectConnectors();
  void PressGroup(const TPoint& Q);
  void TakeObject(TDrawAbstract* Object, const TPoint& P, const TPoint& Q);
  void MoveBand(const TPoint& P);
  // The band's second NOT-XOR pass where it was last drawn; what lay under it
  // is repainted.
  void EraseBand();
  void ReleaseNewPoint(const TPoint& P);
  void ReleaseBand(const TPoint& P);
  void ReleaseGroup(const TPoint& R);
  void EndDrag(const TPoint& R);
  // The topmost object at LastPointer when it is a connector and the pointer
  // lies off the grid; null otherwise.
  TDrawAbstract* ConnectorAtPointer();
  void DrawBandAgain();
  // While the grid snaps, a move of the drag lands the anchor of Reference
  // (the dragged object, or the group's pressed object) on the grid point
  // nearest to where the pointer would take it: the move point is shifted
  // by the anchor's offset from it, measured after each move, and a move
  // that missed the grid (the first of a drag) is made again.
  void MoveOnGrid(TDrawAbstract* Reference, const TPoint& S,
                  const std::function<void(const TPoint&)>& MoveTo,
                  const std::function<bool()>& StillMoving);
  TDrawAbstract* GroupReference(const TPoint& Q);

  TDrawDispecherPro& Owner;
  TDrawAbstract* GridReference = nullptr;
  const TDrawAbstract* OffsetOf = nullptr;
  TPoint AnchorOffset;
};
