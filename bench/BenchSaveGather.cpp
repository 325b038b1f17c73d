// The part of a save that reads the drawing: its records gathered in memory,
// with no file and no wait for the disk. The Save rows include the atomic
// commit, whose fdatasync varies by more than the reading costs, so what
// speeds up the reading (fetching records ahead) is measured here.

#include "bench/BenchSaveGather.h"

#include "bench/BenchFixture.h"
#include "drawing/Dispatcher.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void GatherOurs(benchmark::State& State, bench::TSet Set, int32_t Count) {
  const TDrawDispecherPro& Dispatcher = bench::Fixture(Set, Count).Drawing().List();
  // Kept across samples, as the dispatcher keeps its save buffer.
  std::vector<uint8_t> Bytes;
  for (auto _ : State) {
    const auto Start = std::chrono::steady_clock::now();
    Dispatcher.GatherFile(Bytes);
    State.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
  }
  State.counters["bytes"] = static_cast<double>(Bytes.size());
}

} // namespace

void bench::RegisterSaveGather() {
  for (const auto Set : {bench::TSet::Plain, bench::TSet::Diagram})
    for (const int32_t Count : {10000, 100000}) {
      const std::string Name = std::string("SaveGather/") + bench::SetName(Set) + "/ours/" +
                               std::to_string(Count);
      benchmark::RegisterBenchmark(Name.c_str(), [Set, Count](benchmark::State& S) {
        GatherOurs(S, Set, Count);
      })->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
}
