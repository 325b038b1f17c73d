#pragma once

// The hash of an object's address for the tables that every object of a
// drawing enters (the list's position table, the spatial index's entries).

#include <cstddef>
#include <cstdint>

// Objects made one after another lie one after another (ObjectPool): an
// address divided by the pool's granule keeps that order, so a pass over
// objects in the order they were made (a load, a repaint) walks such a
// table's buckets forward, a few cache lines at a time. The address itself,
// as std::hash gives it, moves a bucket array of megabytes a cache line or
// more per object, a miss each once the array outgrows the cache.
struct TObjectAddressHash {
  static constexpr unsigned GranuleShift = 4;
  std::size_t operator()(const void* Address) const noexcept {
    return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(Address) >> GranuleShift);
  }
};
