#include "drawing/FetchAhead.h"

#include "drawing/DrawAbstract.h"

namespace {

// How many objects apart the steps are asked: the memory asked for at one
// step has about this many objects' time to arrive.
constexpr size_t FetchSpacing = 4;

} // namespace

// The object itself first, then its links, step by step, as it comes closer.
void FetchAhead(const std::vector<TDrawAbstract*>& Objects, size_t At) {
  const size_t Steps = TDrawAbstract::FetchSteps;
  if (const size_t Ahead = At + (Steps + 1) * FetchSpacing; Ahead < Objects.size()) {
    const auto* Object = reinterpret_cast<const char*>(Objects[Ahead]);
    __builtin_prefetch(Object);
    __builtin_prefetch(Object + 64);
  }
  for (size_t Step = 1; Step <= Steps; ++Step)
    if (const size_t Ahead = At + (Steps + 1 - Step) * FetchSpacing; Ahead < Objects.size())
      Objects[Ahead]->FetchForSave(static_cast<int32_t>(Step));
}
