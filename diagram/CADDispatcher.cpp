/*
 * Places a junction point on an empty double click, makes diagram objects from their class names,
 * and finds the diagram dispatcher an object belongs to.
 */
#include "diagram/CADDispatcher.h"

#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/MultiConnector.h"
#include "drawing/DrawAbstract.h"
#include "support/Mystr.h"

TCADDrawDispecher* CADDispatcherOf(const TDrawAbstract& Object) {
  // Null both for an object without a dispatcher and for one whose dispatcher is not a diagram's.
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

TDrawAbstract* TCADDrawDispecher::CreateObject(const std::string& Name) {
  // The base class's names come first; a name neither knows gives null.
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
