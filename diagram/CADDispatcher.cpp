#include "diagram/CADDispatcher.h"

#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/MultiConnector.h"
#include "drawing/DrawAbstract.h"
#include "drawing/ObjectHash.h"
#include "support/Mystr.h"

#include <algorithm>
#include <unordered_set>

TCADDrawDispecher* CADDispatcherOf(const TDrawAbstract& Object) {
  return dynamic_cast<TCADDrawDispecher*>(Object.Dispatcher);
}

// The square's top-left corner lies on the snapped point; the release that
// follows the double click only unselects it.
void TCADDrawDispecher::EmptyDblClick(const TPoint&) {
  auto* Point = new TDrawPoint;
  Point->Dispatcher = this;
  Point->DrawMode = 0;
  Point->SetPosition(LastPoint.X, LastPoint.Y);
  Point->Clickable = true;
  Point->Prepare();
  AddObject(Point);
  NewPoint = Point;
}

namespace {

// A damaged file may name one label, or one connector end, in several links.
// Each object keeps a single owner, the first in list order: deleting a block
// deletes its labels, and no other block may still refer to them then.
class TLinkClaims {
public:
  // A label per pin, a caption and a type label per block: about as many
  // links as objects.
  explicit TLinkClaims(size_t Expected) { Claimed.reserve(Expected); }

  void Claim(TDrawAbstract* Object) {
    auto* Multi = dynamic_cast<TMultiConnector*>(Object);
    if (Multi == nullptr)
      return;
    for (int32_t A = 0; A < Multi->AttachCount(); ++A) {
      TConnectAttach* Attach = Multi->Attach(A);
      if (Attach->ConnectPoint != nullptr && Claimed.count(Attach->ConnectPoint) != 0)
        Attach->Link(nullptr, nullptr);
      if (Attach->ConnectPoint != nullptr)
        Claimed.insert(Attach->ConnectPoint);
      if (auto* Pin = dynamic_cast<TInOut*>(Attach))
        ClaimLink(Pin->Label);
    }
    if (auto* Block = dynamic_cast<TBlockPro*>(Multi)) {
      ClaimLink(Block->CaptionText);
      ClaimLink(Block->TypeText);
    }
  }

private:
  template <class T> void ClaimLink(T*& Link) {
    if (Link != nullptr && !Claimed.insert(Link).second)
      Link = nullptr;
  }

  std::unordered_set<const void*, TObjectHash> Claimed;
};

} // namespace

void TCADDrawDispecher::ReadDrawing(TStream& Source, TLoadCompanion* Companion) {
  TEventScope Scope(*this);
  // Objects already in the list are no link targets of the file's objects.
  for (TDrawAbstract* Object : Objects())
    Object->SavedIndex = -1;
  const int32_t First = Count();
  TDrawDispecherPro::ReadDrawing(Source, Companion);
  ResolveLoadedLinks(First);
}

// An object's links are its own, so each object's shared links can be
// dropped as soon as they are resolved: one pass over the loaded objects.
void TCADDrawDispecher::ResolveLoadedLinks(int32_t First) {
  TSavedIndexLookup Lookup(*this);
  TLinkClaims Claims(static_cast<size_t>(std::max(0, Count() - First)));
  for (int32_t I = First; I < Count(); ++I) {
    Item(I)->ResolveLinks();
    Claims.Claim(Item(I));
  }
}

void TCADDrawDispecher::LinkLoaded(const std::vector<TDrawAbstract*>& Loaded) {
  {
    TSavedIndexLookup Lookup(*this);
    for (TDrawAbstract* Object : Loaded)
      Object->ResolveLinks();
  }
  DropSharedLinks(0);
}

void TCADDrawDispecher::DropSharedLinks(int32_t First) {
  TLinkClaims Claims(static_cast<size_t>(std::max(0, Count() - First)));
  for (int32_t I = First; I < Count(); ++I)
    Claims.Claim(Item(I));
}

TDrawAbstract* TCADDrawDispecher::CreateObject(const std::string& Name) {
  if (TDrawAbstract* Known = TDrawDispecherPro::CreateObject(Name))
    return Known;
  if (EqualNoCase(Name, "TCADConnect"))
    return new TCADConnect;
  if (EqualNoCase(Name, "TBlockPro"))
    return new TBlockPro;
  if (EqualNoCase(Name, "TDrawPoint"))
    return new TDrawPoint;
  return nullptr;
}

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

// The pre-check is false only where IsPointIn is, so only the objects the
// index gives for P are asked, in list order.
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
