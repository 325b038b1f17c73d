#pragma once

#include "bench/BenchDrawing.h"

#include <QString>
#include <cstdint>
#include <memory>

class TBlockPro;
class TBlockResourceContainer;
class TCADConnect;
class TCADDrawDispecher;
class TInOut;

namespace bench {

// The generated diagram is made of units of 25 objects, each a small circuit
// of its own: two sources, an adder and a display block of one value type
// (4 blocks with 15 labels: type, caption and one per pin), a junction point
// that branches the first source's net to the adder and the display, and 5
// diagram connectors routed with right-angle bends between the pins. By
// count: 16 % blocks, 60 % labels, 20 % connectors, 4 % junctions. Every net
// has exactly one output and one value type, and no net closes a loop.
inline constexpr int32_t DiagramUnitObjects = 25;

// What the drag cases take, all in the last unit: it lies on screen, apart
// from every other object, and nothing lies above it. The display's first input is free and the
// connector from the adder's output ends free, DragEndOffset below the
// connection point of that input.
struct RDiagramHandles {
  TBlockPro* Adder = nullptr;
  TCADConnect* FreeConnect = nullptr;
  TInOut* FreePin = nullptr;
};
inline constexpr int32_t DragEndOffset = 150;

// How far past its corner a unit of the spread diagram may reach, drawing
// units, with the labels and wires around it.
inline constexpr int32_t UnitRoom = 400;

// The block types the diagram is built from, as a library holds them:
// "IntSource", "IntAdder", "IntDisplay" and the same three for reals.
TBlockResourceContainer& DiagramLibrary();

// Adds the diagram's objects to a dispatcher unit by unit, so that a caller
// can build it without holding it whole. Count objects in all: the units
// first, then free labels that make up the count, then the last unit. A
// count below one unit gives free labels only.
class TDiagramGenerator {
public:
  // Side 0: the dense diagram, every unit and free label on DrawingSide.
  // Otherwise the spread one: their corners anywhere on the square of Side
  // from the origin (at least the screen, which holds the last unit).
  explicit TDiagramGenerator(int32_t Count, int32_t Side = 0);
  // Adds the next unit (or the next free label); false after the last.
  bool Next(TCADDrawDispecher& Dispatcher);
  // Set once the last unit is added.
  const RDiagramHandles& Handles() const { return Taken; }

private:
  void AddUnit(TCADDrawDispecher& Dispatcher, int32_t Left, int32_t Top, bool Last);
  void AddFreeLabel(TCADDrawDispecher& Dispatcher);

  uint64_t State;
  int32_t Side;
  bool Spread;
  int32_t Units;
  int32_t FreeLabels;
  int32_t UnitsAdded = 0;
  int32_t LabelsAdded = 0;
  RDiagramHandles Taken;
};

// The deterministic diagram of Count objects added to Dispatcher (which may
// have no screen).
RDiagramHandles MakeBenchDiagram(TCADDrawDispecher& Dispatcher, int32_t Count,
                                 int32_t Side = 0);

// The side of the area that holds Count objects at 1,000 objects a screen's
// area, at every size. Half the screen is kept for the last unit's room, so
// a screen shows about 500; at 1,000 objects the area is the screen, and the
// units crowd the half that is not kept.
int32_t SpreadSide(int32_t Count);

// Writes the diagram of Count objects as a drawing file; false when the file
// could not be written.
bool WriteBenchDiagram(const QString& FileName, int32_t Count);

} // namespace bench
