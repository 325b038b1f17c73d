#pragma once

// Prefetching for loops that ask every object of a long list something
// cheap: such loops wait mostly for the objects' memory, so the objects a few
// steps ahead are fetched meanwhile.

#include <cstddef>
#include <vector>

class TDrawAbstract;

inline void FetchAheadOf(const std::vector<TDrawAbstract*>& Items, size_t Index) {
  constexpr size_t Ahead = 8;
  if (Index + Ahead < Items.size()) {
    const auto* Object = reinterpret_cast<const char*>(Items[Index + Ahead]);
    __builtin_prefetch(Object);
    __builtin_prefetch(Object + 64);
  }
}
