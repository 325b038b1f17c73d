#include "bench/PeakMemory.h"

#include "bench/BenchDiagramScene.h"
#include "bench/BenchDrawing.h"

#include <QCoreApplication>
#include <QProcess>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <new>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace bench {

int64_t PeakResidentBytes() {
  std::ifstream Status("/proc/self/status");
  std::string Line;
  // The size is given in kB: stoll skips the blanks and stops at the unit, so 2048 kB becomes
  // 2097152 bytes.
  while (std::getline(Status, Line))
    if (Line.rfind("VmHWM:", 0) == 0)
      return std::stoll(Line.substr(6)) * 1024;
  return -1;
}

namespace {

// The exit code of a measuring child whose allocation failed.
constexpr int OutOfMemoryExit = 4;
// Left to the rest of the machine (other processes, the page cache) beside
// a measuring child.
constexpr int64_t SpareBytes = int64_t{2} << 30;

int64_t AvailableBytes() {
  std::ifstream Info("/proc/meminfo");
  std::string Line;
  while (std::getline(Info, Line))
    if (Line.rfind("MemAvailable:", 0) == 0)
      return std::stoll(Line.substr(13)) * 1024;
  return 0;
}

// Runs Flag with Args; the exit code, or -1 when the child did not exit by
// itself.
int RunChildWithin(const char* Flag, const QStringList& Args, int64_t Limit,
                   QByteArray& Output) {
  QProcess Child;
  Child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  if (Limit > 0)
    Child.setChildProcessModifier([Limit] {
      const rlimit Space{static_cast<rlim_t>(Limit), static_cast<rlim_t>(Limit)};
      setrlimit(RLIMIT_AS, &Space);
    });
  Child.start(QCoreApplication::applicationFilePath(), QStringList{Flag} + Args);
  if (!Child.waitForFinished(-1) || Child.exitStatus() != QProcess::NormalExit)
    return -1;
  Output = Child.readAllStandardOutput();
  return Child.exitCode();
}

// 0 (no limit) when /proc does not tell.
int64_t PeakChildLimit() {
  const int64_t Available = AvailableBytes();
  return Available > SpareBytes ? Available - SpareBytes : 0;
}

[[noreturn]] void EndOutOfMemory() { _exit(OutOfMemoryExit); }

// Qt takes much of its memory with malloc and reads a null answer as an
// address: within a limit, such a fault is the limit reached.
void EndOutOfMemoryOnFault(int) { EndOutOfMemory(); }

bool WithinLimit() {
  rlimit Space{};
  return getrlimit(RLIMIT_AS, &Space) == 0 && Space.rlim_cur != RLIM_INFINITY;
}

void EndWhenMemoryRunsOut() {
  if (!WithinLimit())
    return;
  std::set_new_handler(EndOutOfMemory);
  std::signal(SIGSEGV, EndOutOfMemoryOnFault);
  std::signal(SIGBUS, EndOutOfMemoryOnFault);
  std::signal(SIGABRT, EndOutOfMemoryOnFault);
}

} // namespace

bool RunChild(const char* Flag, const QStringList& Args, QByteArray& Output) {
  return RunChildWithin(Flag, Args, 0, Output) == 0;
}

int64_t PeakOfChild(const QStringList& Args, int64_t* Limit) {
  QByteArray Output;
  const int64_t Allowed = PeakChildLimit();
  if (Limit != nullptr)
    *Limit = Allowed;
  const int Exit = RunChildWithin(PeakChildFlag, Args, Allowed, Output);
  if (Exit == OutOfMemoryExit)
    return OutOfMemoryPeak;
  if (Exit != 0)
    return -1;
  bool Ok = false;
  const qlonglong Bytes = Output.trimmed().toLongLong(&Ok);
  return Ok ? Bytes : -1;
}

namespace {

// Left to the process's end: freeing is not part of the measurement.
void LoadAndRepaint(TScreenBase* Drawing, const QString& FileName) {
  Drawing->List().LoadFromFile(FileName);
  Drawing->RepaintAll();
}

void IndexAndRender(QGraphicsScene& Scene) {
  QImage Image = NewScreenImage();
  RenderScene(Scene, Image, QRectF(0, 0, ScreenSide, ScreenSide));
  // The item found is of no interest; the lookup makes the scene build its index, so that this
  // memory counts too.
  Scene.itemAt(QPointF(1, 1), QTransform());
}

// Built item by item, so the generated data is not held beside the scene.
void BuildIndexRender(int32_t Count) {
  QGraphicsScene* Scene = NewScene().release();
  TDrawingGenerator Generator(Count);
  RItemSpec Item;
  while (Generator.Next(Item))
    AddToScene(*Scene, Item);
  IndexAndRender(*Scene);
}

} // namespace

int RunPeakChild(const QStringList& Args) {
  EndWhenMemoryRunsOut();
  const QString Mode = Args.value(0);
  if (Mode == "load" && Args.size() == 2)
    LoadAndRepaint(new TScreenDrawing, Args[1]);
  else if (Mode == "load-diagram" && Args.size() == 2)
    LoadAndRepaint(new TScreenDiagram, Args[1]);
  else if (Mode == "scene" && Args.size() == 2)
    BuildIndexRender(Args[1].toInt());
  else if (Mode == "diagram-scene" && Args.size() == 2)
    IndexAndRender(*BuildDiagramSceneByUnits(Args[1].toInt()).release());
  else if (Mode != "none")
    return 2;
  std::printf("%lld\n", static_cast<long long>(PeakResidentBytes()));
  std::fflush(stdout);
  // Skips freeing what was built: the parent only wants the number.
  std::_Exit(0);
}

} // namespace bench
