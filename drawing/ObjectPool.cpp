/*
 * Serves small blocks from one list of freed blocks per rounded size, or else from the front of
 * the current chunk, all under one lock. A freed block holds the link to the next one in its own
 * storage, so the lists need no memory besides their heads.
 */
#include "drawing/ObjectPool.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>
#include <new>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif
#else
constexpr bool Pooled = true;
#endif

constexpr std::size_t Granule = alignof(std::max_align_t);
constexpr std::size_t LargestPooled = 512;
constexpr std::size_t ChunkSize = std::size_t{1} << 18;

struct TFreeBlock {
  TFreeBlock* Next;
};

class TPool {
public:
  void* Allocate(std::size_t Size) {
    const std::size_t Rounded = RoundUp(Size);
    const std::lock_guard<std::mutex> Lock(Guard);
    TFreeBlock*& Free = FreeBlocks[Rounded / Granule - 1];
    if (Free != nullptr) {
      TFreeBlock* Block = Free;
      Free = Block->Next;
      return Block;
    }
    // Both pointers start null, so the first request also lands here. The rest of an old chunk,
    // under 512 bytes, is left unused; should operator new throw, the pool is unchanged.
    if (static_cast<std::size_t>(ChunkEnd - Next) < Rounded) {
      Next = static_cast<char*>(::operator new(ChunkSize));
      ChunkEnd = Next + ChunkSize;
    }
    void* Block = Next;
    Next += Rounded;
    return Block;
  }

  void Release(void* Block, std::size_t Size) noexcept {
    const std::lock_guard<std::mutex> Lock(Guard);
    TFreeBlock*& Free = FreeBlocks[RoundUp(Size) / Granule - 1];
    Free = new (Block) TFreeBlock{Free};
  }

private:
  // At a granule of 16, a size of 40 becomes 48 and uses list 48 / 16 - 1 = 2; zero counts as 1
  // and so gets a whole granule.
  static std::size_t RoundUp(std::size_t Size) {
    return (std::max<std::size_t>(Size, 1) + Granule - 1) / Granule * Granule;
  }

  std::mutex Guard;
  std::array<TFreeBlock*, LargestPooled / Granule> FreeBlocks{};
  char* Next = nullptr;
  char* ChunkEnd = nullptr;
};

// Never destroyed: objects held by static variables are freed after every
// destructor of static storage may have run.
TPool& Pool() {
  static TPool* const Instance = new TPool;
  return *Instance;
}

} // namespace

namespace ObjectPool {

void* Allocate(std::size_t Size) {
  if (!Pooled || Size > LargestPooled)
    return ::operator new(Size);
  return Pool().Allocate(Size);
}

void Release(void* Block, std::size_t Size) noexcept {
  if (Block == nullptr)
    return;
  if (!Pooled || Size > LargestPooled)
    ::operator delete(Block);
  else
    Pool().Release(Block, Size);
}

} // namespace ObjectPool
