// Feeds arbitrary bytes to the drawing loader as a drawing file, then repaints
// what was loaded. Seeds: fuzz/corpus/drawing_loader.

#include "drawing/Dispatcher.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Errors.h"
#include "platform/ScreenBuffer.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv) {
  StartHeadless(Argc, Argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const QString FileName = WriteInput("Proba.Txt", Data, Size);
  TScreenBuffer Screen(64, 64);
  {
    TDrawDispecherPro Dispatcher;
    Dispatcher.AttachScreen(Screen);
    try {
      Dispatcher.LoadFromFile(FileName);
    } catch (const EPlatformError&) {
    }
    Screen.InvalidateAll();
    Screen.Update();
  }
  return 0;
}
