#pragma once

#include <QStringList>
#include <vector>

namespace bench {

// The flag that makes the bench binary a timing child instead of running the
// benchmarks.
inline constexpr const char* TimedChildFlag = "--timed-child";

// What a timing child measured, in seconds; empty when the child failed.
struct RChildTimes {
  std::vector<double> Runs;
  // Freeing the last loaded drawing; 0 for a scene.
  double Freeing = 0;
};

// Runs this binary again with TimedChildFlag and Args, so that the timed work
// starts in a process that nothing else has run in: a load after the other
// cases would find their pictures in the cache and their freed memory
// scattered over the heap, more of both at some sizes than at others.
RChildTimes TimesOfChild(const QStringList& Args);

// The child's side: "load FILE COUNT RUNS" or "load-diagram FILE COUNT RUNS"
// (LoadFromFile into a new screen RUNS times, each drawing freed before the
// next; fails unless COUNT objects load), "load-growth SMALLFILE SMALLCOUNT
// FILE COUNT ROUNDS" or "load-diagram-growth ..." (the two files loaded in
// turn; a run is a round's ratio of the second load to the first), "scene COUNT RUNS" or
// "diagram-scene COUNT RUNS" (the scene of the generated objects built once
// untimed, then RUNS times). Prints the times; returns the exit code.
int RunTimedChild(const QStringList& Args);

} // namespace bench
