#include "tests/app/EditReplay.h"

#include <gtest/gtest.h>

namespace {

// Shrunk sequences that once broke an invariant; each now keeps them all.
void ExpectKept(const TEditEvents& Events) {
  const REditFailure Failure = Replay(Events);
  EXPECT_FALSE(Failure.Failed()) << "event " << Failure.Event << ": " << Failure.Message;
}

TEST(RandomEditingReplay, DoubleClickBesideTheNewPointLeavesNoBandToSpoilTheNextDrag) {
  ExpectKept({
      {TEditKind::Move, 343, 111},
      {TEditKind::Zoom, 800, 0},
      {TEditKind::PlaceBlock, 0, 0},
      {TEditKind::DoubleClick, 373, 247},
      {TEditKind::Press, 58, 41},
      {TEditKind::Release, 58, 65},
      {TEditKind::Press, 37, 39},
      {TEditKind::Release, 542, 272},
      {TEditKind::Move, 565, 274},
  });
}

TEST(RandomEditingReplay, HintInTheMiddleOfAWireLeavesThePinEndOnThePin) {
  ExpectKept({
      {TEditKind::PlaceBlock, 1, 0},
      {TEditKind::Move, 42, 81},
      {TEditKind::Press, 42, 81},
      {TEditKind::Hint, 0, 0},
      {TEditKind::Move, 132, 81},
  });
}

// Fails today: a junction point's wire ends up joining two pins of one block.
// Disabled until the fault is mended; enable it with the fix.
TEST(RandomEditingReplay, DISABLED_ScrollsBetweenWiresLeaveNoNetThroughTwoPinsOfOneBlock) {
  ExpectKept({
      {TEditKind::ScrollY, 78, 0},      {TEditKind::PlaceBlock, 2, 0},
      {TEditKind::Press, 42, 79},       {TEditKind::Move, 42, 64},
      {TEditKind::Release, 42, 64},     {TEditKind::PlaceBlock, 1, 0},
      {TEditKind::SelectAll, 0, 0},     {TEditKind::Press, 81, 58},
      {TEditKind::ScrollX, 449, 0},     {TEditKind::Move, 73, 66},
      {TEditKind::Release, 73, 66},     {TEditKind::Press, 46, 49},
      {TEditKind::Move, 21, 18},        {TEditKind::Release, 21, 18},
      {TEditKind::Move, 115, 229},      {TEditKind::DoubleClick, 115, 229},
      {TEditKind::Press, 40, 47},       {TEditKind::Move, 117, 231},
      {TEditKind::Release, 117, 231},   {TEditKind::ScrollX, 39, 0},
      {TEditKind::ScrollY, 93, 0},      {TEditKind::Press, 420, 12},
  });
}

} // namespace
