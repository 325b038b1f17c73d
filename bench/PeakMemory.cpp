/*
 * Measures peak memory by running the same binary as a child and reading one number from its
 * standard output. PeakOfChild starts the child through RunChild and parses the answer; in the
 * child, RunPeakChild does the work its mode names, then prints the process's high-water mark.
 * That mark does not fall when memory is freed, so one process serves one measurement.
 */
#include "bench/PeakMemory.h"

#include "bench/BenchDiagramScene.h"
#include "bench/BenchDrawing.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>
#include <fstream>
#include <string>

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

bool RunChild(const char* Flag, const QStringList& Args, QByteArray& Output) {
  QProcess Child;
  // Error output goes straight to the parent's, so messages there cannot mix with the figures read
  // from standard output.
  Child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  Child.start(QCoreApplication::applicationFilePath(), QStringList{Flag} + Args);
  if (!Child.waitForFinished(-1) || Child.exitStatus() != QProcess::NormalExit ||
      Child.exitCode() != 0)
    return false;
  Output = Child.readAllStandardOutput();
  return true;
}

int64_t PeakOfChild(const QStringList& Args) {
  QByteArray Output;
  if (!RunChild(PeakChildFlag, Args, Output))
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
  // _Exit need not flush stdio buffers, so without this the number could be lost.
  std::fflush(stdout);
  // Skips freeing what was built: the parent only wants the number.
  std::_Exit(0);
}

} // namespace bench
