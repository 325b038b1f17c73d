// How a diagram's load links its objects: the links the file names by
// position are resolved among the objects just loaded, and a linked object
// that two links name keeps the first (TLinkClaims).

#include "diagram/CADDispatcher.h"

#include "diagram/LinkClaims.h"
#include "drawing/DrawAbstract.h"
#include "drawing/FetchAhead.h"

#include <algorithm>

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
// dropped as soon as they are resolved: one pass over the loaded objects,
// which a large drawing no longer holds in the cache by then.
void TCADDrawDispecher::ResolveLoadedLinks(int32_t First) {
  TSavedIndexLookup Lookup(*this);
  TLinkClaims Claims(static_cast<size_t>(std::max(0, Count() - First)));
  for (int32_t I = First; I < Count(); ++I) {
    FetchAhead(Objects(), static_cast<size_t>(I));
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

void TCADDrawDispecher::LinkRestored(const std::vector<TDrawAbstract*>& Loaded) {
  for (TDrawAbstract* Object : Loaded)
    Object->ResolveLinks();
  TLinkClaims Claims(Loaded.size());
  for (TDrawAbstract* Object : Loaded)
    Claims.Claim(Object);
}

void TCADDrawDispecher::DropSharedLinks(int32_t First) {
  TLinkClaims Claims(static_cast<size_t>(std::max(0, Count() - First)));
  for (int32_t I = First; I < Count(); ++I)
    Claims.Claim(Item(I));
}
