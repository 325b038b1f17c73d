#pragma once

#include "drawing/Dispatcher.h"

#include <vector>

class TDrawAbstract;
class TMultiConnector;

// The dispatcher of a block diagram: a double click on empty canvas places a
// junction point, loading resolves the links between the loaded objects, the
// class table knows the diagram classes, and hovering highlights the free pin
// or junction point under the pointer (ConnectTarget) instead of choosing a
// cursor. The load's linking is in CADDispatcherLoad.cpp (with LinkClaims.h),
// the hover highlight in ConnectTarget.cpp.
class TCADDrawDispecher : public TDrawDispecherPro {
public:
  // The block or junction point highlighted as the place where a dragged
  // connector end would be attached; forgotten when it leaves the list.
  TMultiConnector* ConnectTarget = nullptr;

  void EmptyDblClick(const TPoint& P) override;
  // Loads, then resolves the links of the objects just loaded, among those
  // objects only: objects already in the list are neither linked to nor
  // re-linked. A label or connector end that two links name is kept by the
  // first of them.
  void ReadDrawing(TStream& Source, TLoadCompanion* Companion) override;
  // Every link of the list is then checked as a load checks it: a label or
  // connector end that two links name is kept by the first of them.
  void LinkLoaded(const std::vector<TDrawAbstract*>& Loaded) override;
  void LinkRestored(const std::vector<TDrawAbstract*>& Loaded) override;
  TDrawAbstract* CreateObject(const std::string& Name) override;
  void UpdateCursor(const TPoint& P) override;

  void ClearConnectTarget();
  // The topmost multi-connector at P, or null.
  TMultiConnector* FindMultiConnectorAt(const TPoint& P);

protected:
  void ObjectRemoved(TDrawAbstract* Object) override;

private:
  void ResolveLoadedLinks(int32_t First);
  // Kept between hover searches, so a move allocates nothing.
  std::vector<TDrawAbstract*> Near;
  void DropSharedLinks(int32_t First);
};

// The diagram dispatcher that Object belongs to, or null.
TCADDrawDispecher* CADDispatcherOf(const TDrawAbstract& Object);
