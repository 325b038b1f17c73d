// Feeds arbitrary bytes to the block type library as "Types.Dat", places a
// block of every type it read on a diagram, repaints and writes the library
// back. Seeds: fuzz/corpus/library_loader.

#include "diagram/Block.h"
#include "diagram/CADDispatcher.h"
#include "fuzz/FuzzSupport.h"
#include "library/BlockResourceContainer.h"
#include "platform/ScreenBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv) {
  StartHeadless(Argc, Argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const QString FileName = WriteInput("Types.Dat", Data, Size);
  TScreenBuffer Screen(64, 64);
  TBlockResourceContainer Library;
  Library.LoadFromFile(FileName);
  {
    TCADDrawDispecher Dispatcher;
    Dispatcher.AttachScreen(Screen);
    std::vector<std::string> Names;
    Library.GetTypeNames(Names);
    TPoint At{40, 20};
    for (const std::string& Name : Names) {
      TBlockPro* Block = nullptr;
      Library.PlaceBlock(Name, Block, Dispatcher, At);
      At.X += 100;
    }
    Screen.InvalidateAll();
    Screen.Update();
  }
  Library.SaveToFile(FileName);
  return 0;
}
