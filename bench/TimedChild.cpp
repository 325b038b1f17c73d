/*
 * Times loads and scene builds in a fresh process and hands the figures to the parent as text.
 * TimesOfChild starts the child and parses two lines; RunTimedChild picks the work from the mode,
 * and Print writes those lines, so writer and parser must change together. Preparation, such as
 * generating the objects for a scene, happens outside the timed calls.
 */
#include "bench/TimedChild.h"

#include "bench/BenchDiagram.h"
#include "bench/BenchDiagramScene.h"
#include "bench/BenchDrawing.h"
#include "bench/PeakMemory.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace bench {

namespace {

// steady_clock does not go back, so an adjustment of the system time cannot distort a run.
double Seconds(const std::function<void()>& Work) {
  const auto Start = std::chrono::steady_clock::now();
  Work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// The first line holds the runs separated by blanks, the second the freeing time. Nine decimals
// keep short runs from rounding to zero.
void Print(const RChildTimes& Times) {
  for (double Run : Times.Runs)
    std::printf("%.9f ", Run);
  std::printf("\n%.9f\n", Times.Freeing);
  std::fflush(stdout);
}

// One load into a new screen, timed, and the freeing of the drawing after
// it; false unless Count objects loaded.
template <class TScreen>
bool LoadOnce(const QString& FileName, int32_t Count, double& Load, double& Freeing) {
  auto Drawing = std::make_unique<TScreen>();
  Load = Seconds([&] { Drawing->List().LoadFromFile(FileName); });
  // Counted while the drawing still exists but returned after it is freed, so an incomplete load
  // goes through the same steps before it is reported.
  const bool Whole = Drawing->List().Count() == Count;
  Freeing = Seconds([&] { Drawing.reset(); });
  return Whole;
}

// A later pass overwrites Times.Freeing, so the last run's value is the one printed. A failed load
// ends the loop with nothing printed.
template <class TScreen> bool Loads(const QString& FileName, int32_t Count, int32_t Runs) {
  RChildTimes Times;
  for (int32_t Run = 0; Run < Runs; ++Run) {
    double Load = 0;
    if (!LoadOnce<TScreen>(FileName, Count, Load, Times.Freeing))
      return false;
    Times.Runs.push_back(Load);
  }
  Print(Times);
  return true;
}

// Loads of the two files in turn; each round's ratio of the larger load to
// the smaller, taken seconds apart, is what the machine's drift from one
// case to the next leaves out.
template <class TScreen>
bool Growths(const QString& Small, int32_t SmallCount, const QString& Large, int32_t LargeCount,
             int32_t Rounds) {
  RChildTimes Times;
  for (int32_t Round = 0; Round < Rounds; ++Round) {
    double SmallLoad = 0;
    double LargeLoad = 0;
    double Freeing = 0;
    if (!LoadOnce<TScreen>(Small, SmallCount, SmallLoad, Freeing) ||
        !LoadOnce<TScreen>(Large, LargeCount, LargeLoad, Freeing))
      return false;
    // A ratio, not seconds: loads of 0.05 s and 0.6 s are recorded as 12. The freeing times are
    // dropped, so Times.Freeing stays 0.
    Times.Runs.push_back(LargeLoad / SmallLoad);
  }
  Print(Times);
  return true;
}

template <class TBuild> void Builds(const TBuild& Build, int32_t Runs) {
  RChildTimes Times;
  // The result is a temporary, freed at once; the runs then start with a heap and caches that one
  // build has already used.
  Build();
  for (int32_t Run = 0; Run < Runs; ++Run) {
    // Declared inside the loop but outside the timed call, so the scene is freed at the end of the
    // pass, after the clock has stopped.
    std::unique_ptr<QGraphicsScene> Scene;
    Times.Runs.push_back(Seconds([&] { Scene = Build(); }));
  }
  Print(Times);
}

// The diagram's objects as the scene takes them, described from a diagram
// made and freed before anything is timed.
std::vector<RDiagramItem> DiagramItems(int32_t Count) {
  std::vector<RDiagramItem> Items;
  TScreenDiagram Screen;
  MakeBenchDiagram(Screen.Dispatcher, Count);
  DescribeDiagram(Screen.Dispatcher, Items);
  return Items;
}

} // namespace

RChildTimes TimesOfChild(const QStringList& Args) {
  QByteArray Output;
  if (!RunChild(TimedChildFlag, Args, Output))
    return {};
  const QStringList Lines = QString::fromLatin1(Output).split('\n');
  RChildTimes Times;
  // value() gives an empty string for a missing line, which leaves Runs empty and Freeing 0.
  for (const QString& Run : Lines.value(0).split(' ', Qt::SkipEmptyParts))
    Times.Runs.push_back(Run.toDouble());
  Times.Freeing = Lines.value(1).toDouble();
  return Times;
}

int RunTimedChild(const QStringList& Args) {
  const QString Mode = Args.value(0);
  const bool Load = Mode == "load" || Mode == "load-diagram";
  if (Load && Args.size() == 4) {
    const int32_t Count = Args[2].toInt();
    const int32_t Runs = Args[3].toInt();
    const bool Whole = Mode == "load" ? Loads<TScreenDrawing>(Args[1], Count, Runs)
                                      : Loads<TScreenDiagram>(Args[1], Count, Runs);
    // 3 says that a file did not load with the expected count, while the 2 at the end says that
    // the mode or the number of arguments did not fit. RunChild treats both as failure.
    return Whole ? 0 : 3;
  }
  const bool Growth = Mode == "load-growth" || Mode == "load-diagram-growth";
  if (Growth && Args.size() == 6) {
    const int32_t Rounds = Args[5].toInt();
    const bool Whole =
        Mode == "load-growth"
            ? Growths<TScreenDrawing>(Args[1], Args[2].toInt(), Args[3], Args[4].toInt(), Rounds)
            : Growths<TScreenDiagram>(Args[1], Args[2].toInt(), Args[3], Args[4].toInt(), Rounds);
    return Whole ? 0 : 3;
  }
  if ((Mode == "scene" || Mode == "diagram-scene") && Args.size() == 3) {
    const int32_t Count = Args[1].toInt();
    const int32_t Runs = Args[2].toInt();
    if (Mode == "scene") {
      const RDrawingSpec Spec = GenerateDrawing(Count);
      Builds([&] { return BuildScene(Spec); }, Runs);
    } else {
      const std::vector<RDiagramItem> Items = DiagramItems(Count);
      Builds([&] { return BuildDiagramScene(Items); }, Runs);
    }
    return 0;
  }
  return 2;
}

} // namespace bench
