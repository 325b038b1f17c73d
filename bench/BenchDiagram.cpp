#include "bench/BenchDiagram.h"

#include "bench/BenchDrawing.h"
#include "bench/BenchRandom.h"
#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/CADDispatcher.h"
#include "drawing/Geometry.h"
#include "drawing/NotResizeRect.h"
#include "library/BlockResource.h"
#include "library/BlockResourceContainer.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

namespace bench {

namespace {

constexpr uint64_t DiagramSeed = 20261215;
// Room one unit takes, drawing units; units overlap where they fall.
constexpr int32_t UnitWidth = 330;
constexpr int32_t UnitHeight = 180;
// The last unit, on screen. Nothing else lies where it and its free end are:
// hovering over a block raises it, so a block of another unit there would
// come between the pointer and the objects the drags take.
constexpr TPoint LastUnitAt{420, 360};
constexpr TRect Reserved{LastUnitAt.X - UnitWidth, LastUnitAt.Y - UnitHeight,
                         LastUnitAt.X + UnitWidth, LastUnitAt.Y + UnitHeight + DragEndOffset};

enum class TBlockKind : uint8_t { Source, Adder, Display };

struct RValueKind {
  const char* Prefix;
  TValueType Type;
};
constexpr RValueKind ValueKinds[] = {{"Int", vtInteger}, {"Real", vtReal}};

std::string TypeName(TBlockKind Kind, const RValueKind& Value) {
  static const char* const Names[] = {"Source", "Adder", "Display"};
  return std::string(Value.Prefix) + Names[static_cast<size_t>(Kind)];
}

std::unique_ptr<TBlockResource> NewType(TBlockKind Kind, const RValueKind& Value) {
  auto Type = std::make_unique<TBlockResource>();
  Type->TypeName = TypeName(Kind, Value);
  Type->Caption = Cp1251("Блок");
  Type->CellSize = {4, 5};
  Type->BrushColor = clWhite;
  Type->FontColor = clBlack;
  Type->PenColor = clBlue;
  Type->SpareColor = clBlue;
  switch (Kind) {
  case TBlockKind::Source:
    Type->BlockSize = {3, 3};
    Type->AddIO(1, "out", false, Value.Type);
    break;
  case TBlockKind::Adder:
    Type->BlockSize = {4, 4};
    Type->AddIO(1, "a", true, Value.Type);
    Type->AddIO(2, "b", true, Value.Type);
    Type->AddIO(2, "sum", false, Value.Type);
    break;
  case TBlockKind::Display:
    Type->BlockSize = {4, 4};
    Type->AddIO(1, "x", true, Value.Type);
    Type->AddIO(2, "y", true, Value.Type);
    break;
  }
  return Type;
}

TBlockResourceContainer* NewLibrary() {
  auto* Library = new TBlockResourceContainer;
  for (const RValueKind& Value : ValueKinds)
    for (const TBlockKind Kind : {TBlockKind::Source, TBlockKind::Adder, TBlockKind::Display})
      Library->Add(NewType(Kind, Value));
  return Library;
}

int32_t OnGrid(int32_t V) { return V - V % GridStepX; }

// A top-left corner on the grid for something of Width x Height units, drawn
// again until it stays clear of the reserved area. Without Spread the whole
// of it lies on the square of Side; with Spread the corner lies anywhere on
// it (and the thing may reach past the right and bottom edges), so that the
// corners are as dense on the screen as anywhere at every Side.
TPoint PlaceClear(TRandom& Random, int32_t Side, bool Spread, int32_t Width, int32_t Height) {
  const int32_t Right = Spread ? Side - 1 : Side - Width;
  const int32_t Bottom = Spread ? Side - 1 : Side - Height;
  for (;;) {
    const int32_t Left = OnGrid(Random.Between(0, Right));
    const int32_t Top = OnGrid(Random.Between(0, Bottom));
    if (Left + Width <= Reserved.Left || Left >= Reserved.Right || Top + Height <= Reserved.Top ||
        Top >= Reserved.Bottom)
      return {Left, Top};
  }
}

// As the block type window places a block: labels first, then the block.
TBlockPro* PlaceBlock(TCADDrawDispecher& Dispatcher, TBlockKind Kind, const RValueKind& Value,
                      TPoint At, const std::string& Caption) {
  TBlockPro* Block = nullptr;
  DiagramLibrary().PlaceBlock(TypeName(Kind, Value), Block, Dispatcher, At);
  Block->SetCaption(Caption);
  return Block;
}

// From P to Q with right-angle bends halfway across.
std::vector<TPoint> Route(TPoint P, TPoint Q) {
  if (P.Y == Q.Y)
    return {P, Q};
  const int32_t Middle = OnGrid((P.X + Q.X) / 2);
  return {P, {Middle, P.Y}, {Middle, Q.Y}, Q};
}

TCADConnect* AddConnect(TCADDrawDispecher& Dispatcher, const std::vector<TPoint>& Points) {
  auto* Connect = new TCADConnect;
  Connect->Dispatcher = &Dispatcher;
  for (const TPoint& P : Points)
    Connect->AddPoint(P);
  // As the release that ends drawing a connector leaves it: no point taken.
  Connect->SetPointIndex(-1);
  Dispatcher.AddObject(Connect);
  return Connect;
}

TConnectPoint* FirstEnd(TCADConnect* Connect) { return Connect->PointAt(0); }
TConnectPoint* LastEnd(TCADConnect* Connect) { return Connect->PointAt(Connect->PointCount() - 1); }

void WirePins(TCADDrawDispecher& Dispatcher, TInOut* From, TInOut* To) {
  TCADConnect* Connect = AddConnect(Dispatcher, Route(From->AttachPlace(), To->AttachPlace()));
  From->Link(Connect, FirstEnd(Connect));
  To->Link(Connect, LastEnd(Connect));
}

void WireToJunction(TCADDrawDispecher& Dispatcher, TInOut* From, TDrawPoint* To) {
  TCADConnect* Connect = AddConnect(Dispatcher, Route(From->AttachPlace(), To->Center()));
  From->Link(Connect, FirstEnd(Connect));
  To->AttachEnd(Connect, LastEnd(Connect));
}

// Through the points Via, then with right-angle bends to the pin.
void WireFromJunction(TCADDrawDispecher& Dispatcher, TDrawPoint* From,
                      const std::vector<TPoint>& Via, TInOut* To) {
  std::vector<TPoint> Points{From->Center()};
  Points.insert(Points.end(), Via.begin(), Via.end());
  const std::vector<TPoint> Last = Route(Points.back(), To->AttachPlace());
  Points.insert(Points.end(), Last.begin() + 1, Last.end());
  TCADConnect* Connect = AddConnect(Dispatcher, Points);
  From->AttachEnd(Connect, FirstEnd(Connect));
  To->Link(Connect, LastEnd(Connect));
}

TDrawPoint* AddJunction(TCADDrawDispecher& Dispatcher, TPoint Center) {
  auto* Point = new TDrawPoint;
  Point->Dispatcher = &Dispatcher;
  Point->Clickable = true;
  Point->SetPosition(Center.X - Point->Image->Width() / 2, Center.Y - Point->Image->Height() / 2);
  Point->Prepare();
  Dispatcher.AddObject(Point);
  return Point;
}

} // namespace

TBlockResourceContainer& DiagramLibrary() {
  // Never freed: blocks of it may be made until the process ends.
  static TBlockResourceContainer* Library = NewLibrary();
  return *Library;
}

TDiagramGenerator::TDiagramGenerator(int32_t Count, int32_t AreaSide)
    : State(DiagramSeed), Side(AreaSide > 0 ? std::max(AreaSide, ScreenSide) : DrawingSide),
      Spread(AreaSide > 0), Units(std::max(Count, 0) / DiagramUnitObjects),
      FreeLabels(std::max(Count, 0) % DiagramUnitObjects) {}

bool TDiagramGenerator::Next(TCADDrawDispecher& Dispatcher) {
  if (UnitsAdded + 1 < Units) {
    TRandom Random(State);
    const TPoint At = PlaceClear(Random, Side, Spread, UnitWidth, UnitHeight);
    AddUnit(Dispatcher, At.X, At.Y, false);
  } else if (LabelsAdded < FreeLabels) {
    AddFreeLabel(Dispatcher);
  } else if (UnitsAdded < Units) {
    AddUnit(Dispatcher, LastUnitAt.X, LastUnitAt.Y, true);
  } else {
    return false;
  }
  return true;
}

void TDiagramGenerator::AddFreeLabel(TCADDrawDispecher& Dispatcher) {
  TRandom Random(State);
  auto* Label = new TNotResizeText;
  Label->Dispatcher = &Dispatcher;
  const TPoint At = PlaceClear(Random, Side, Spread, 100, 20);
  Label->SetPosition(At.X, At.Y);
  Label->Clickable = true;
  Label->SetText(Cp1251("Бележка ") + std::to_string(LabelsAdded));
  Dispatcher.AddObject(Label);
  ++LabelsAdded;
}

// Blocks (with their labels), then the junction, then the connectors, as a
// user draws them. In the last unit the adder's output ends free below the
// display's first input, and that connector is the topmost object.
void TDiagramGenerator::AddUnit(TCADDrawDispecher& Dispatcher, int32_t Left, int32_t Top,
                                bool Last) {
  const RValueKind& Value = ValueKinds[static_cast<size_t>(UnitsAdded) % std::size(ValueKinds)];
  const std::string Number = std::to_string(UnitsAdded);
  TBlockPro* First = PlaceBlock(Dispatcher, TBlockKind::Source, Value, {Left, Top + 24}, "S" + Number);
  TBlockPro* Second =
      PlaceBlock(Dispatcher, TBlockKind::Source, Value, {Left, Top + 114}, "T" + Number);
  TBlockPro* Adder =
      PlaceBlock(Dispatcher, TBlockKind::Adder, Value, {Left + 141, Top + 60}, "A" + Number);
  TBlockPro* Display =
      PlaceBlock(Dispatcher, TBlockKind::Display, Value, {Left + 258, Top + 24}, "D" + Number);
  TDrawPoint* Junction = AddJunction(Dispatcher, {Left + 84, First->Pin(0)->AttachPlace().Y});
  WireToJunction(Dispatcher, First->Pin(0), Junction);
  WireFromJunction(Dispatcher, Junction, {}, Adder->Pin(0));
  // Over the top of the unit to the display's second input.
  const TPoint Fork = Junction->Center();
  const TPoint Far = Display->Pin(1)->AttachPlace();
  WireFromJunction(Dispatcher, Junction, {{Fork.X, Top + 3}, {Far.X - 12, Top + 3}},
                   Display->Pin(1));
  WirePins(Dispatcher, Second->Pin(0), Adder->Pin(1));
  TInOut* Sum = Adder->Pin(2);
  if (Last) {
    const TPoint Near = Display->Pin(0)->AttachPlace();
    TCADConnect* Connect =
        AddConnect(Dispatcher, Route(Sum->AttachPlace(), {Near.X, Near.Y + DragEndOffset}));
    Sum->Link(Connect, FirstEnd(Connect));
    Taken = {Adder, Connect, Display->Pin(0)};
  } else {
    WirePins(Dispatcher, Sum, Display->Pin(0));
  }
  ++UnitsAdded;
}

RDiagramHandles MakeBenchDiagram(TCADDrawDispecher& Dispatcher, int32_t Count, int32_t Side) {
  TDiagramGenerator Generator(Count, Side);
  while (Generator.Next(Dispatcher)) {
  }
  return Generator.Handles();
}

int32_t SpreadSide(int32_t Count) {
  constexpr double ObjectsOnScreen = 1000;
  const double Side = ScreenSide * std::sqrt(std::max(Count, 1) / ObjectsOnScreen);
  return std::max(ScreenSide, OnGrid(static_cast<int32_t>(Side)));
}

bool WriteBenchDiagram(const QString& FileName, int32_t Count) {
  TDiscardMemo Memo;
  TCADDrawDispecher Dispatcher;
  Dispatcher.Memo = &Memo;
  // As the main window's dispatcher: the labels take this background.
  Dispatcher.BackColor = DefaultBackColor;
  MakeBenchDiagram(Dispatcher, Count);
  try {
    Dispatcher.SaveToFile(FileName);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

} // namespace bench
