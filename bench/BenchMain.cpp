#include "bench/BenchCases.h"
#include "bench/BenchFixture.h"
#include "bench/BenchSaveGather.h"
#include "bench/BenchSummary.h"
#include "bench/PeakMemory.h"
#include "bench/TimedChild.h"
#include "platform/Services.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Takes "--results=FILE" out of the arguments that Google Benchmark sees.
std::string TakeResultsFile(int& Argc, char** Argv) {
  const char* Flag = "--results=";
  std::string File;
  // Slot 0 holds the program name and stays. The others close up over the removed flag, so the
  // flag and one more option bring Argc from 3 down to 2.
  int Kept = 1;
  for (int I = 1; I < Argc; ++I) {
    if (std::strncmp(Argv[I], Flag, std::strlen(Flag)) == 0)
      File = Argv[I] + std::strlen(Flag);
    else
      Argv[Kept++] = Argv[I];
  }
  Argc = Kept;
  return File;
}

// Takes "--million" out of the arguments: the run of the cases at a
// million objects alone.
bool TakeMillion(int& Argc, char** Argv) {
  bool Found = false;
  int Kept = 1;
  for (int I = 1; I < Argc; ++I) {
    if (std::strcmp(Argv[I], "--million") == 0)
      Found = true;
    else
      Argv[Kept++] = Argv[I];
  }
  Argc = Kept;
  return Found;
}

// What follows a child's flag.
QStringList ChildArgs(int Argc, char** Argv) {
  QStringList Args;
  for (int I = 2; I < Argc; ++I)
    Args << QString::fromLocal8Bit(Argv[I]);
  return Args;
}

} // namespace

int main(int Argc, char** Argv) {
  // Headless unless the caller chose a platform; measuring children inherit it.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr)
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication App(Argc, Argv);
  // Messages of the objects would only flood the output.
  SetMessageService([](const std::string&) {});

  if (Argc >= 2 && std::strcmp(Argv[1], bench::PeakChildFlag) == 0)
    return bench::RunPeakChild(ChildArgs(Argc, Argv));
  if (Argc >= 2 && std::strcmp(Argv[1], bench::TimedChildFlag) == 0)
    return bench::RunTimedChild(ChildArgs(Argc, Argv));

  const std::string ResultsFile = TakeResultsFile(Argc, Argv);
  const bool Million = TakeMillion(Argc, Argv);
  QTemporaryDir WorkDir;
  if (!WorkDir.isValid()) {
    std::cerr << "No temporary directory for the drawing files.\n";
    return 1;
  }
  bench::RegisterCases(WorkDir.path(), Million);
  if (!Million)
    bench::RegisterSaveGather();
  benchmark::Initialize(&Argc, Argv);
  if (benchmark::ReportUnrecognizedArguments(Argc, Argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::ReleaseFixture();

  std::cout << "\n" << bench::MachineDescription() << "\n" << bench::SummaryTable();
  if (!ResultsFile.empty() && !bench::WriteResults(ResultsFile)) {
    std::cerr << "Could not write " << ResultsFile << "\n";
    return 1;
  }
  return 0;
}
