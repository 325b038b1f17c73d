// Feeds arbitrary bytes to the diagram dispatcher as a drawing file, then
// works the loaded diagram: repaints it, hovers and asks for hints over the
// blocks and junction points (contour traces), drags them, and deletes every
// object. Seeds: fuzz/corpus/diagram_loader.

#include "diagram/Block.h"
#include "diagram/CADDispatcher.h"
#include "diagram/MultiConnector.h"
#include "drawing/Geometry.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Only the first objects are worked, so that a large input costs no more
// than loading it.
constexpr size_t WorkedObjects = 48;

std::vector<TPoint> PlacesToVisit(const TCADDrawDispecher& Dispatcher) {
  std::vector<TPoint> Places;
  for (TDrawAbstract* Object : Dispatcher.Objects()) {
    if (Places.size() >= WorkedObjects)
      break;
    if (auto* Point = dynamic_cast<TDrawPoint*>(Object)) {
      Places.push_back(Point->Center());
    } else if (auto* Block = dynamic_cast<TBlockPro*>(Object)) {
      for (int32_t I = 0; I < Block->PinCount() && I < 4; ++I)
        Places.push_back(Block->Pin(I)->AttachPlace());
      Places.push_back({AddClamped(Block->Left(), Block->Width() / 2),
                        AddClamped(Block->Top(), Block->Height() / 2)});
    }
  }
  return Places;
}

void WorkDiagram(TCADDrawDispecher& Dispatcher) {
  std::string Hint;
  for (const TPoint& P : PlacesToVisit(Dispatcher)) {
    Dispatcher.MouseMove(P);
    Dispatcher.GetHintAt(P, Hint);
    Dispatcher.MouseDown(mbLeft, 0, P);
    const TPoint To{AddClamped(P.X, 30), AddClamped(P.Y, 9)};
    Dispatcher.MouseMove(To);
    Dispatcher.MouseUp(To);
  }
  TDrawDispecherPro::TEventScope Scope(Dispatcher);
  while (Dispatcher.Count() > 0)
    Dispatcher.Item(Dispatcher.Count() - 1)->Delete();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv) {
  StartHeadless(Argc, Argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  LoadDrawing<TCADDrawDispecher>(Data, Size, WorkDiagram);
  return 0;
}
