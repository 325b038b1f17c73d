#include "drawing/ObjectPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct RBlock {
  unsigned char* Data;
  std::size_t Size;
  unsigned char Fill;
};

bool Intact(const RBlock& Block) {
  for (std::size_t I = 0; I < Block.Size; ++I)
    if (Block.Data[I] != Block.Fill)
      return false;
  return true;
}

// Blocks of many sizes, pooled and not, made and freed in a mixed order: each
// is aligned for any object, holds what was written into it while others
// come and go, and a block freed and made again is as good as a new one.
TEST(ObjectPoolTest, BlocksStayAlignedAndApartThroughReuse) {
  std::vector<RBlock> Live;
  uint32_t State = 7;
  const auto Next = [&State](uint32_t Range) {
    State = State * 1103515245U + 12345U;
    return (State >> 8) % Range;
  };
  for (int Step = 0; Step < 20000; ++Step) {
    if (!Live.empty() && Next(3) == 0) {
      const std::size_t Index = Next(static_cast<uint32_t>(Live.size()));
      ASSERT_TRUE(Intact(Live[Index])) << "step " << Step;
      ObjectPool::Release(Live[Index].Data, Live[Index].Size);
      Live[Index] = Live.back();
      Live.pop_back();
      continue;
    }
    const std::size_t Size = 1 + Next(Next(10) == 0 ? 2000 : 300);
    auto* Data = static_cast<unsigned char*>(ObjectPool::Allocate(Size));
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(Data) % alignof(std::max_align_t), 0U);
    const auto Fill = static_cast<unsigned char>(Step);
    std::memset(Data, Fill, Size);
    Live.push_back({Data, Size, Fill});
  }
  for (const RBlock& Block : Live) {
    EXPECT_TRUE(Intact(Block));
    ObjectPool::Release(Block.Data, Block.Size);
  }
  ObjectPool::Release(nullptr, 16);
}

} // namespace
