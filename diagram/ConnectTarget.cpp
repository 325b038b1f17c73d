// The connect target of a diagram: while the pointer hovers, the free pin or
// junction point under it is highlighted as the place where a dragged
// connector end would be attached.

#include "diagram/CADDispatcher.h"

#include "diagram/MultiConnector.h"
#include "drawing/DrawAbstract.h"

// A target that the pointer has left shows its normal look again, also when
// another target takes its place at once.
void TCADDrawDispecher::UpdateCursor(const TPoint& P) {
  TMultiConnector* Found = FindMultiConnectorAt(P);
  if (Found != nullptr && Found != ConnectTarget)
    ClearConnectTarget();
  if (Found != nullptr) {
    Found->BringToFront();
    if (Found->HighlightTarget(P)) {
      ConnectTarget = Found;
      return;
    }
  }
  ClearConnectTarget();
}

void TCADDrawDispecher::ClearConnectTarget() {
  if (ConnectTarget == nullptr)
    return;
  TMultiConnector* Target = ConnectTarget;
  ConnectTarget = nullptr;
  Target->UnhighlightTarget();
  Target->Paint();
}

// The hit-test rule (drawing/HitTest.h) asked of multi-connectors only: the
// pre-check is false only where IsPointIn is, so only the objects the index
// gives for P are asked, in list order, and the last hit is the topmost.
TMultiConnector* TCADDrawDispecher::FindMultiConnectorAt(const TPoint& P) {
  ObjectsMeeting({P.X, P.Y, P.X, P.Y}, Near);
  TMultiConnector* Found = nullptr;
  for (TDrawAbstract* Object : Near)
    if (auto* Multi = AsMultiConnector(Object); Multi && Multi->MayBeHitAt(P) && Multi->IsPointIn(P))
      Found = Multi;
  return Found;
}

void TCADDrawDispecher::ObjectRemoved(TDrawAbstract* Object) {
  if (Object == ConnectTarget)
    ConnectTarget = nullptr;
}
