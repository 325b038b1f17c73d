#pragma once

#include <cstddef>
#include <cstdint>

// Tables keyed by object (drawing objects, connector points). Objects are
// made one after another from large chunks, so hashed by their address over
// its 16-byte alignment, objects made together fall into neighbouring
// buckets: a table filled in the order they were made (a load) is written in
// a stream instead of a bucket per page.
struct TObjectHash {
  std::size_t operator()(const void* Object) const noexcept {
    return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(Object) >> 4);
  }
};
