/*
 * Checks an arrow key in two halves. Before notes where the selected objects and connector points
 * stand and which of them must move; AfterEvent compares the new places with those notes once and
 * then disarms. Ordinary objects are compared by their top left corner, connectors point by point.
 */
#include "tests/app/ArrowStepCheck.h"

#include "diagram/CADConnect.h"
#include "diagram/Contur.h"
#include "diagram/MultiConnector.h"
#include "drawing/Connect.h"
#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/ResizeRect.h"

#include <typeinfo>

namespace {

bool GestureRunning(const TDrawDispecherPro& Dispatcher) {
  return Dispatcher.Dragging || Dispatcher.GroupDragging || Dispatcher.Banding;
}

std::string Describe(const TDrawAbstract& Object, TPoint Was, TPoint Now, TPoint Expected) {
  return std::string("arrow: ") + Object.ClassName() + " moved from (" + std::to_string(Was.X) +
         ", " + std::to_string(Was.Y) + ") to (" + std::to_string(Now.X) + ", " +
         std::to_string(Now.Y) + "), not by (" + std::to_string(Expected.X) + ", " +
         std::to_string(Expected.Y) + ")";
}

TPoint Plus(TPoint P, TPoint Step) { return {P.X + Step.X, P.Y + Step.Y}; }

} // namespace

// An attached end stays unless what holds it moves too.
void TArrowStepCheck::WatchConnector(TDrawDispecherPro& Dispatcher, TDrawAbstract& Connector) {
  auto& Connect = dynamic_cast<TConnectPro&>(Connector);
  auto* Diagram = dynamic_cast<TCADConnect*>(&Connector);
  for (int32_t I = 0; I < Connect.PointCount(); ++I) {
    const TConnectPoint* Point = Connect.PointAt(I);
    bool Moves = true;
    // Only the first and last point can be attached. Inner points and free ends keep Moves true;
    // an attached end moves only with a selected holder, and stays if FindAttach names no holder.
    const bool End = I == 0 || I == Connect.PointCount() - 1;
    TConnectAttach* Attach = nullptr;
    TMultiConnector* Holder = nullptr;
    if (Diagram != nullptr && End && FindAttach(Dispatcher, Diagram, Point, Attach, Holder))
      Moves = Holder != nullptr && Holder->Selected;
    Points[Point] = {Connect.GetPoint(I), Moves};
    PointOwners[Point] = &Connector;
  }
}

void TArrowStepCheck::Before(TDrawDispecherPro& Dispatcher, TPoint Step) {
  Origins.clear();
  Points.clear();
  PointOwners.clear();
  Armed = true;
  const bool Frozen = GestureRunning(Dispatcher);
  // During a gesture the expected step is zero, so the same comparison then demands that nothing
  // moved.
  Expected = Frozen ? TPoint{} : Step;
  for (TDrawAbstract* Object : Dispatcher.Objects()) {
    // The typeid test matches the exact class; an object of a class derived from TResizePoint
    // would still be watched.
    if (!Object->Selected || typeid(*Object) == typeid(TResizePoint))
      continue;
    if (Object->IsConnector())
      WatchConnector(Dispatcher, *Object);
    else
      Origins[Object] = {{Object->Left(), Object->Top()}, true};
  }
}

std::string TArrowStepCheck::AfterEvent(TDrawDispecherPro& Dispatcher) {
  if (!Armed)
    return {};
  // Disarmed before the checks, so a failure is returned once and not again after the next event.
  Armed = false;
  for (const auto& [Object, Watched] : Origins) {
    // The event may have deleted the object, so it is looked up by address before its members are
    // read.
    if (Dispatcher.IndexOf(Object) < 0)
      return "arrow: a moved object left the drawing";
    const TPoint Now{Object->Left(), Object->Top()};
    if (Now != Plus(Watched.Was, Expected))
      return Describe(*Object, Watched.Was, Now, Expected);
  }
  for (const auto& [Point, Watched] : Points) {
    auto* Connect = dynamic_cast<TConnectPro*>(PointOwners[Point]);
    if (Dispatcher.IndexOf(Connect) < 0)
      return "arrow: a moved connector left the drawing";
    // A block's release tidies its wires: a point it dropped is not asked.
    if (Connect->IndexOfPoint(Point) < 0)
      continue;
    const TPoint Now = Point->Place();
    // With a step of (5, 0), a point at (10, 10) must end at (15, 10) if it moves, and at (10, 10)
    // if its holder stays.
    const TPoint Step = Watched.Moves ? Expected : TPoint{};
    if (Now != Plus(Watched.Was, Step))
      return Describe(*Connect, Watched.Was, Now, Step);
  }
  return {};
}
