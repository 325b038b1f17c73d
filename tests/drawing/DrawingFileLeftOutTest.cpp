#include "drawing/DrawingFileLeftOut.h"

#include "drawing/Lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Bars' states at entries 1, 3 and 7, each with a colour of its own.
std::vector<RLeftOutState> BarStates() {
  std::vector<RLeftOutState> States;
  for (const int32_t Entry : {1, 3, 7}) {
    RLeftOutState State;
    State.Entry = Entry;
    State.Kind = RLeftOutState::kBar;
    State.Color = 100 + Entry;
    States.push_back(State);
  }
  return States;
}

// The colour each loaded entry's bar takes, in the order asked.
std::vector<TColor> ColoursTaken(TLeftOutCompanion& Companion, int32_t Entries) {
  std::vector<TColor> Colours;
  for (int32_t Entry = 0; Entry < Entries; ++Entry) {
    TSatoLine Bar;
    Bar.Color = 0;
    Companion.Loaded(Bar, Entry);
    Colours.push_back(Bar.Color);
  }
  return Colours;
}

// A load asks in rising order; a load of some of the entries may name the
// states' entries in any order, the same one twice, or none (-1).
TEST(DrawingFileLeftOutTest, EveryLoadedEntryGetsItsOwnStateInAnyOrder) {
  const std::vector<RLeftOutState> States = BarStates();
  struct RCase {
    const char* Name;
    std::vector<int32_t> EntryOf;
    std::vector<TColor> Expected;
  };
  const RCase Cases[] = {
      {"rising, with gaps", {0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 101, 0, 103, 0, 0, 0, 107, 0}},
      {"back and again", {7, 1, 3, 3, 0, 7, -1, 1}, {107, 101, 103, 103, 0, 107, 0, 101}},
      {"past the last", {8, 3, 9, 1}, {0, 103, 0, 101}},
  };
  for (const RCase& Case : Cases) {
    TLeftOutCompanion Companion(States, &Case.EntryOf);
    EXPECT_EQ(ColoursTaken(Companion, static_cast<int32_t>(Case.EntryOf.size())), Case.Expected)
        << Case.Name;
  }
  TLeftOutCompanion Whole(States);
  EXPECT_EQ(ColoursTaken(Whole, 9), Cases[0].Expected);
}

} // namespace
