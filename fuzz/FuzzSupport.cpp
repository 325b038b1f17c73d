#include "fuzz/FuzzSupport.h"

#include "platform/ScreenBuffer.h"
#include "platform/Services.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

QTemporaryDir* Scratch = nullptr;

} // namespace

// Fontconfig keeps caches for the life of the process, which the leak check
// would otherwise blame on the first input that renders a text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

void StartHeadless(int* Argc, char*** Argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication Application(*Argc, *Argv);
  static QTemporaryDir Dir;
  Scratch = &Dir;
  SetMessageService([](const std::string&) {});
  TScreenBuffer Warm(8, 8);
  Warm.Canvas().TextOut(0, 0, "Zadu");
}

QString WriteInput(const char* Name, const uint8_t* Data, size_t Size) {
  const QString FileName = Scratch->filePath(QString::fromLatin1(Name));
  QFile File(FileName);
  if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate))
    std::abort();
  File.write(reinterpret_cast<const char*>(Data), static_cast<qint64>(Size));
  return FileName;
}
