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

} // namespace
