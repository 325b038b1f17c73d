// Feeds arbitrary bytes to the drawing loader as a drawing file, then repaints
// what was loaded. Seeds: fuzz/corpus/drawing_loader.

#include "drawing/Dispatcher.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv) {
  StartHeadless(Argc, Argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  LoadDrawing<TDrawDispecherPro>(Data, Size, [](TDrawDispecherPro&) {});
  return 0;
}
