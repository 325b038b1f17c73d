// Feeds arbitrary bytes to the block type library as "Types.Dat", places a
// block of every type it read on a diagram, repaints and writes the library
// back. Then the block type editor's write-back of changed types: a second
// block of every type, wired on its first pin, is kept as placed while the
// first loses a pin, moves another and is written over its type; the kept
// blocks are updated from the changed library, the library is written again
// and must read back whole. Seeds: fuzz/corpus/library_loader.

#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/CADDispatcher.h"
#include "diagram/ConnectAttach.h"
#include "fuzz/FuzzSupport.h"
#include "library/BlockResourceContainer.h"
#include "library/BlockResource.h"
#include "library/BlockUpdate.h"
#include "platform/ScreenBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

TBlockPro* Place(TBlockResourceContainer& Library, const std::string& Name,
                 TCADDrawDispecher& Dispatcher, const TPoint& At) {
  TBlockPro* Block = nullptr;
  Library.PlaceBlock(Name, Block, Dispatcher, At);
  return Block;
}

void WireFirstPin(TBlockPro& Block, TCADDrawDispecher& Dispatcher) {
  if (Block.PinCount() == 0)
    return;
  TInOut* Pin = Block.Pin(0);
  auto* Connect = new TCADConnect;
  Connect->Dispatcher = &Dispatcher;
  Connect->AddPoint(Pin->AttachPlace());
  Connect->AddPoint({Pin->AttachPlace().X - 30, Pin->AttachPlace().Y});
  Dispatcher.AddObject(Connect);
  Pin->Link(Connect, Connect->PointAt(0));
}

// What the editor lets the user do to the pins before "Update Type".
void EditPins(TBlockPro& Block) {
  if (Block.PinCount() > 1)
    Block.RemovePin(0);
  if (Block.PinCount() == 0)
    return;
  const int32_t Last = Block.PinCount() - 1;
  const TInOut* Pin = Block.Pin(Last);
  Block.ChangePin(Last, Pin->Position % BlockLimits::MaxPosition + 1, "moved", Pin->IsInput,
                  Pin->ValueType);
}

void ChangeTypes(TBlockResourceContainer& Library, TCADDrawDispecher& Dispatcher,
                 const std::vector<std::string>& Names) {
  TDrawDispecherPro::TEventScope Scope(Dispatcher);
  std::vector<TBlockPro*> Kept;
  TPoint At{40, 200};
  for (const std::string& Name : Names) {
    TBlockPro* Edited = Place(Library, Name, Dispatcher, At);
    if (TBlockPro* Placed = Place(Library, Name, Dispatcher, {At.X, At.Y + 150})) {
      WireFirstPin(*Placed, Dispatcher);
      Kept.push_back(Placed);
    }
    if (Edited != nullptr) {
      EditPins(*Edited);
      Library.UpdateType(*Edited);
    }
    At.X += 100;
  }
  UpdateBlocks(Dispatcher, Kept, Library);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv) {
  StartHeadless(Argc, Argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const QString FileName = WriteInput("Types.Dat", Data, Size);
  TScreenBuffer Screen(64, 64);
  TBlockResourceContainer Library;
  Library.LoadFromFile(FileName);
  std::vector<std::string> Names;
  Library.GetTypeNames(Names);
  {
    TCADDrawDispecher Dispatcher;
    Dispatcher.AttachScreen(Screen);
    TPoint At{40, 20};
    for (const std::string& Name : Names) {
      Place(Library, Name, Dispatcher, At);
      At.X += 100;
    }
    Screen.InvalidateAll();
    Screen.Update();
  }
  Library.SaveToFile(FileName);
  {
    TCADDrawDispecher Dispatcher;
    Dispatcher.AttachScreen(Screen);
    ChangeTypes(Library, Dispatcher, Names);
    Screen.InvalidateAll();
    Screen.Update();
  }
  if (!Library.SaveToFile(FileName))
    return 0;
  TBlockResourceContainer Written;
  Written.LoadFromFile(FileName);
  if (Written.Count() != Library.Count())
    __builtin_trap();
  return 0;
}
