#include "diagram/CADDispatcher.h"

#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/MultiConnector.h"
#include "drawing/DrawAbstract.h"
#include "support/Mystr.h"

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

void TCADDrawDispecher::ReadDrawing(TStream& Source, TLoadCompanion* Companion) {
  TEventScope Scope(*this);
  // Objects already in the list are no link targets of the file's objects.
  for (TDrawAbstract* Object : Objects())
    Object->SavedIndex = -1;
  const int32_t First = Count();
  TDrawDispecherPro::ReadDrawing(Source, Companion);
  ResolveLoadedLinks(First);
}

void TCADDrawDispecher::ResolveLoadedLinks(int32_t First) {
  TSavedIndexLookup Lookup(*this);
  for (int32_t I = First; I < Count(); ++I)
    Item(I)->ResolveLinks();
  DropSharedLinks(First);
}

void TCADDrawDispecher::LinkLoaded(const std::vector<TDrawAbstract*>& Loaded) {
  {
    TSavedIndexLookup Lookup(*this);
    for (TDrawAbstract* Object : Loaded)
      Object->ResolveLinks();
  }
  DropSharedLinks(0);
}

// A damaged file may name one label, or one connector end, in several links.
// Each object keeps a single owner: deleting a block deletes its labels, and
// no other block may still refer to them then.
void TCADDrawDispecher::DropSharedLinks(int32_t First) {
  std::unordered_set<const void*> Claimed;
  const auto Claim = [&Claimed](auto*& Link) {
    if (Link != nullptr && !Claimed.insert(Link).second)
      Link = nullptr;
  };
  for (int32_t I = First; I < Count(); ++I) {
    auto* Multi = dynamic_cast<TMultiConnector*>(Item(I));
    if (Multi == nullptr)
      continue;
    for (int32_t A = 0; A < Multi->AttachCount(); ++A) {
      TConnectAttach* Attach = Multi->Attach(A);
      if (Attach->ConnectPoint != nullptr && Claimed.count(Attach->ConnectPoint) != 0)
        Attach->Link(nullptr, nullptr);
      Claim(Attach->ConnectPoint);
      if (auto* Pin = dynamic_cast<TInOut*>(Attach))
        Claim(Pin->Label);
    }
    if (auto* Block = dynamic_cast<TBlockPro*>(Multi)) {
      Claim(Block->CaptionText);
      Claim(Block->TypeText);
    }
  }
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
