#pragma once

#include "bench/BenchDiagramScene.h"
#include "bench/BenchDrawing.h"

namespace bench {

// The fixture of one drawing kind and object count; the previous one is
// freed when either changes, so only one is held at a time.
TFixture& Fixture(TSet Set, int32_t Count);
TBenchFixture& PlainFixture(int32_t Count);
TDiagramFixture& DiagramFixture(int32_t Count, TSet Set = TSet::Diagram);
// Frees the fixture; the scene must go before the application object.
void ReleaseFixture();

} // namespace bench
