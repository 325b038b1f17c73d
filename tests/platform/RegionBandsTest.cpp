#include "platform/RegionBands.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A fixed pseudo-random sequence, so a failure names a reproducible case.
class TSequence {
public:
  int Below(int Range) {
    State = State * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((State >> 33) % static_cast<uint64_t>(Range));
  }

private:
  uint64_t State = 7;
};

QRect RandomRect(TSequence& Random, int Side) {
  return {Random.Below(300), Random.Below(300), 1 + Random.Below(Side), 1 + Random.Below(Side)};
}

// Strips as a drag invalidates them, and large overlapping rectangles: the
// union built in pairs is the region built one rectangle at a time, and the
// banded test answers as QRegion does for every probe, empty probes too.
TEST(RegionBands, AnswerAsTheRegionDoes) {
  TSequence Random;
  for (const int Side : {8, 60, 200}) {
    SCOPED_TRACE(Side);
    std::vector<QRect> Rects;
    QRegion OneByOne;
    for (int I = 0; I < 150; ++I) {
      Rects.push_back(RandomRect(Random, Side));
      OneByOne += Rects.back();
    }
    const QRegion Paired = UnionOf(Rects);
    ASSERT_EQ(Paired, OneByOne);
    const TRegionBands Bands(Paired);
    for (int Probe = 0; Probe < 3000; ++Probe) {
      const QRect Area = Probe % 100 == 0 ? QRect(Random.Below(300), 0, 0, 5)
                                          : RandomRect(Random, 1 + Probe % 40);
      ASSERT_EQ(Bands.Meets(Area), Paired.intersects(Area)) << Probe;
    }
  }
  EXPECT_TRUE(UnionOf({}).isEmpty());
  EXPECT_FALSE(TRegionBands(QRegion()).Meets({0, 0, 10, 10}));
}

} // namespace
