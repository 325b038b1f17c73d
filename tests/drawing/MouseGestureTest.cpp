/*
 * Drives the dispatcher's mouse gesture state through short scripted sequences and compares the
 * state after each step. A case names its steps and whether both rectangles start selected; the
 * test builds a fresh bench, selects if asked, then hands each step to Apply, which turns it into
 * a press, move or release. Steps in a case depend on the ones before them, so their order
 * matters.
 */
#include "drawing/MouseGesture.h"

#include "tests/common/TestServices.h"
#include "tests/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class TStep { Press, PressRight, PressShift, Move, Release };

// One input and the state the dispatcher must report right after it.
struct RStep {
  TStep Kind;
  TPoint At;
  TGestureState After;
};

struct RGestureCase {
  std::string Name;
  // Selects both rectangles before the first step, so that a press on one of them meets a
  // selection of several.
  bool BothSelected;
  std::vector<RStep> Steps;
};

// Inside the first rectangle, which spans 10 to 50 both ways. The other two points lie outside
// both rectangles, since the second one ends at 140 across and 50 down.
constexpr TPoint OnFirst{30, 30};
constexpr TPoint OnNothing{200, 200};
constexpr TPoint Further{220, 230};

class MouseGestureTest : public ::testing::TestWithParam<RGestureCase> {};

// Two selectable rectangles side by side on the bench's screen.
TRectObj* AddRectangle(TDrawingBench& Bench, const TRect& Bounds) {
  auto* Object = new TRectObj;
  Object->SetBounds(Bounds);
  Object->Clickable = true;
  Object->Selectable = true;
  return Bench.Add(Object);
}

void Apply(TDrawingBench& Bench, const RStep& Step) {
  switch (Step.Kind) {
  case TStep::Press: Bench.Press(Step.At.X, Step.At.Y); break;
  // Goes to the dispatcher itself in order to name the right button.
  case TStep::PressRight: Bench.Dispatcher.MouseDown(mbRight, 0, Step.At); break;
  case TStep::PressShift: Bench.Press(Step.At.X, Step.At.Y, ssShift); break;
  case TStep::Move: Bench.Move(Step.At.X, Step.At.Y); break;
  case TStep::Release: Bench.Release(Step.At.X, Step.At.Y); break;
  }
}

// Each step leaves the gesture in the state it names, and every release
// ends the gesture, whatever the press started.
TEST_P(MouseGestureTest, EachStepLeavesTheNamedState) {
  TMessageRecorder Messages;
  TDrawingBench Bench;
  TRectObj* First = AddRectangle(Bench, {10, 10, 50, 50});
  TRectObj* Second = AddRectangle(Bench, {100, 10, 140, 50});
  if (GetParam().BothSelected) {
    First->Select();
    Second->Select();
  }
  // Asserted, since the expected states below only make sense from an idle start.
  ASSERT_EQ(Bench.Dispatcher.GestureState(), TGestureState::Idle);
  for (size_t I = 0; I < GetParam().Steps.size(); ++I) {
    const RStep& Step = GetParam().Steps[I];
    Apply(Bench, Step);
    // A mismatch does not stop the sequence; the message gives the step's index, counted from
    // zero.
    EXPECT_EQ(Bench.Dispatcher.GestureState(), Step.After) << "step " << I;
  }
}

// The same press on the first rectangle drags one object or the whole group, depending on
// BothSelected. The last case presses twice with no release between, and the second press replaces
// the band with a drag.
const RGestureCase GestureCases[] = {
    {"PressOnNothingBandsUntilTheRelease",
     false,
     {{TStep::Press, OnNothing, TGestureState::Banding},
      {TStep::Move, Further, TGestureState::Banding},
      {TStep::Release, Further, TGestureState::Idle}}},
    {"PressOnAnObjectDragsItUntilTheRelease",
     false,
     {{TStep::Press, OnFirst, TGestureState::Dragging},
      {TStep::Move, Further, TGestureState::Dragging},
      {TStep::Release, Further, TGestureState::Idle}}},
    {"PressOnASelectionOfSeveralDragsTheGroup",
     true,
     {{TStep::Press, OnFirst, TGestureState::GroupDragging},
      {TStep::Move, Further, TGestureState::GroupDragging},
      {TStep::Release, Further, TGestureState::Idle}}},
    {"PressOnNothingDropsTheSelectionAndBands",
     true,
     {{TStep::Press, OnNothing, TGestureState::Banding},
      {TStep::Release, OnNothing, TGestureState::Idle}}},
    {"AnotherButtonStartsNothing", false, {{TStep::PressRight, OnFirst, TGestureState::Idle}}},
    {"AShiftPressSelectsWithoutAGesture",
     false,
     {{TStep::PressShift, OnFirst, TGestureState::Idle},
      {TStep::Move, Further, TGestureState::Idle}}},
    {"APressDuringABandStartsAfresh",
     false,
     {{TStep::Press, OnNothing, TGestureState::Banding},
      {TStep::Press, OnFirst, TGestureState::Dragging},
      {TStep::Release, OnFirst, TGestureState::Idle}}},
};

INSTANTIATE_TEST_SUITE_P(Gestures, MouseGestureTest, ::testing::ValuesIn(GestureCases),
                         [](const ::testing::TestParamInfo<RGestureCase>& Info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs each name to be unique, so case names are written without
                           // spaces.
                           return Info.param.Name;
                         });

} // namespace
