#include "document/Alignment.h"

#include <gtest/gtest.h>

namespace {

// Three boxes: 10 wide and high at x 0, 40 wide at x 30, 20 wide at x 100.
const std::vector<TRect> Boxes = {{0, 50, 10, 60}, {30, 0, 70, 40}, {100, 20, 120, 30}};

struct RAlignCase {
  const char* Name;
  TAlignment How;
  std::vector<TPoint> Moves;
};

class AlignmentTest : public ::testing::TestWithParam<RAlignCase> {};

TEST_P(AlignmentTest, MovesEachBoxToItsPlace) {
  EXPECT_EQ(AlignmentMoves(Boxes, GetParam().How), GetParam().Moves);
}

INSTANTIATE_TEST_SUITE_P(
    Alignment, AlignmentTest,
    ::testing::Values(
        RAlignCase{"Left", TAlignment::Left, {{0, 0}, {-30, 0}, {-100, 0}}},
        RAlignCase{"Right", TAlignment::Right, {{110, 0}, {50, 0}, {0, 0}}},
        RAlignCase{"Top", TAlignment::Top, {{0, -50}, {0, 0}, {0, -20}}},
        RAlignCase{"Bottom", TAlignment::Bottom, {{0, 0}, {0, 20}, {0, 30}}},
        RAlignCase{"CentresOnVertical", TAlignment::CentresOnVertical, {{0, 0}, {-45, 0}, {-105, 0}}},
        RAlignCase{"CentresOnHorizontal", TAlignment::CentresOnHorizontal, {{0, 0}, {0, 35}, {0, 30}}},
        // Centres 5, 50, 110: the middle one goes half way, to 57.
        RAlignCase{"DistributeHorizontally", TAlignment::DistributeHorizontally, {{0, 0}, {7, 0}, {0, 0}}},
        // Centres 55, 20, 25 sorted: 20, 25, 55; the middle one goes to 37.
        RAlignCase{"DistributeVertically", TAlignment::DistributeVertically, {{0, 0}, {0, 0}, {0, 12}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Alignment, TooFewBoxesStay) {
  EXPECT_EQ(AlignmentMoves({Boxes[0]}, TAlignment::Left), std::vector<TPoint>(1));
  EXPECT_EQ(AlignmentMoves({Boxes[0], Boxes[1]}, TAlignment::DistributeHorizontally),
            std::vector<TPoint>(2));
  EXPECT_TRUE(AlignmentMoves({}, TAlignment::Top).empty());
}

} // namespace
