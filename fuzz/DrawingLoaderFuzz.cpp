// Feeds arbitrary bytes to the drawing loader as a drawing file, then repaints
// what was loaded. Seeds: fuzz/corpus/drawing.

#include "drawing/Dispatcher.h"
#include "platform/Errors.h"
#include "platform/ScreenBuffer.h"
#include "platform/Services.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QTemporaryDir* Scratch = nullptr;

} // namespace

// Fontconfig keeps caches for the life of the process, which the leak check
// would otherwise blame on the first input that renders a text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv) {
  // Text objects measure their text with Qt's fonts, which need a GUI
  // application; no window is ever shown.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication Application(*Argc, *Argv);
  static QTemporaryDir Dir;
  Scratch = &Dir;
  SetMessageService([](const std::string&) {});
  TScreenBuffer Warm(8, 8);
  Warm.Canvas().TextOut(0, 0, "Zadu");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const QString FileName = Scratch->filePath("Proba.Txt");
  {
    QFile File(FileName);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate))
      std::abort();
    File.write(reinterpret_cast<const char*>(Data), static_cast<qint64>(Size));
  }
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
