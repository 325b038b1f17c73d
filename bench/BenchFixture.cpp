#include "bench/BenchFixture.h"

namespace bench {

namespace {

std::unique_ptr<TFixture> Current;

} // namespace

TFixture& Fixture(TSet Set, int32_t Count) {
  if (Current == nullptr || Current->Set != Set || Current->Count != Count) {
    Current.reset();
    if (Set == TSet::Plain)
      Current = std::make_unique<TBenchFixture>(Count);
    else
      Current = std::make_unique<TDiagramFixture>(Set, Count);
  }
  return *Current;
}

TBenchFixture& PlainFixture(int32_t Count) {
  return static_cast<TBenchFixture&>(Fixture(TSet::Plain, Count));
}

TDiagramFixture& DiagramFixture(int32_t Count, TSet Set) {
  return static_cast<TDiagramFixture&>(Fixture(Set, Count));
}

void ReleaseFixture() { Current.reset(); }

} // namespace bench
