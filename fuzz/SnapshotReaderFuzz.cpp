// Feeds arbitrary bytes to the reader of drawing snapshots kept on disk, and
// restores what it accepts onto a diagram dispatcher. Seeds:
// fuzz/corpus/snapshot_reader.

#include "diagram/CADDispatcher.h"
#include "fuzz/FuzzSupport.h"
#include "history/DrawingSnapshot.h"
#include "platform/ScreenBuffer.h"

#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv) {
  StartHeadless(Argc, Argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const auto Snapshot = TDrawingSnapshot::Deserialize(
      QByteArray::fromRawData(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size)),
      nullptr);
  if (!Snapshot)
    return 0;
  TScreenBuffer Screen(64, 64);
  TCADDrawDispecher Dispatcher;
  Dispatcher.AttachScreen(Screen);
  Snapshot->Restore(Dispatcher);
  Screen.InvalidateAll();
  Screen.Update();
  return 0;
}
