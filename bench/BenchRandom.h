#pragma once

#include <cstdint>

namespace bench {

// splitmix64 over a state kept by the caller: the same sequence with every
// compiler and library, unlike the standard distributions.
class TRandom {
public:
  explicit TRandom(uint64_t& Seed) : State(Seed) {}

  uint64_t Next() {
    uint64_t Z = (State += 0x9E3779B97F4A7C15ULL);
    Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBULL;
    return Z ^ (Z >> 31);
  }
  // In [Low, High].
  int32_t Between(int32_t Low, int32_t High) {
    const auto Span = static_cast<uint64_t>(static_cast<int64_t>(High) - Low + 1);
    return static_cast<int32_t>(Low + static_cast<int64_t>(Next() % Span));
  }

private:
  uint64_t& State;
};

} // namespace bench
