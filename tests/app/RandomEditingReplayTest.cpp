#include "tests/app/EditReplay.h"

#include <gtest/gtest.h>

namespace {

// Shrunk sequences that once broke an invariant; each now keeps them all.
void ExpectKept(const TEditEvents& Events) {
  // Failure.Event and Failure.Message go into the output, so a failing test names the place in its
  // list and the rule that broke.
  const REditFailure Failure = Replay(Events);
  EXPECT_FALSE(Failure.Failed()) << "event " << Failure.Event << ": " << Failure.Message;
}

// The drag from (37, 39) to (542, 272) has no move between press and release, so the release
// itself brings the new position. The last move comes with the button up, and a band left over
// from the double click would show there.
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

// The hint comes between the press at (42, 81) and the move to (132, 81), while the button is
// held. The list ends without a release, so the rules have to hold in the middle of the gesture
// too.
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
TEST(RandomEditingReplay, ScrollsBetweenWiresLeaveNoNetThroughTwoPinsOfOneBlock) {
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

// The zoom changes between the press at (42, 79) and the move to (42, 49), so one gesture spans
// two scales. The long tail of short drags and double clicks near (10, 20) then works on what that
// gesture left.
TEST(RandomEditingReplay, MergeAfterZoomLeavesNoNetThroughTwoPinsOfOneBlock) {
  ExpectKept({
      {TEditKind::PlaceBlock, 1, 0},  {TEditKind::Press, 46, 49},    {TEditKind::Move, 67, 136},
      {TEditKind::Release, 67, 136},  {TEditKind::Press, 42, 79},    {TEditKind::Zoom, 200, 0},
      {TEditKind::Move, 42, 49},      {TEditKind::Release, 42, 49},  {TEditKind::Press, 9, 9},
      {TEditKind::Move, 9, 15},       {TEditKind::Release, 9, 15},   {TEditKind::Press, 14, 18},
      {TEditKind::Move, 11, 16},      {TEditKind::Release, 9, 15},   {TEditKind::Move, 10, 22},
      {TEditKind::DoubleClick, 10, 22}, {TEditKind::Press, 9, 10},   {TEditKind::Release, 69, 172},
      {TEditKind::Arrow, 0, 1},       {TEditKind::Move, 23, 33},     {TEditKind::DoubleClick, 232, 264},
      {TEditKind::Zoom, 1500, 0},     {TEditKind::Move, 57, 162},    {TEditKind::Press, 57, 162},
      {TEditKind::Wait, 778, 0},      {TEditKind::Move, 152, 181},   {TEditKind::Move, 176, 252},
  });
}

// Both blocks come from the same PlaceBlock event and are each dragged away from (46, 49), the
// first to (158, 174) and the second to (574, 182). The presses after the zoom draw between them;
// three of them start at the same point, (138, 147).
TEST(RandomEditingReplay, WiresBetweenTwoBlocksLeaveNoNetThroughTwoPinsOfOneBlock) {
  ExpectKept({
      {TEditKind::PlaceBlock, 1, 0},    {TEditKind::Press, 46, 49},      {TEditKind::Move, 158, 174},
      {TEditKind::Release, 158, 174},   {TEditKind::PlaceBlock, 1, 0},   {TEditKind::Press, 46, 49},
      {TEditKind::Move, 574, 182},      {TEditKind::Release, 574, 182},  {TEditKind::Zoom, 3000, 0},
      {TEditKind::Press, 125, 238},     {TEditKind::Move, 125, 148},     {TEditKind::Release, 125, 148},
      {TEditKind::Press, 171, 198},     {TEditKind::Move, 489, 119},     {TEditKind::Release, 489, 119},
      {TEditKind::Move, 138, 147},      {TEditKind::Press, 138, 147},    {TEditKind::Move, 207, 165},
      {TEditKind::Release, 207, 165},   {TEditKind::Press, 206, 163},    {TEditKind::Release, 242, 262},
      {TEditKind::Move, 440, 67},       {TEditKind::Press, 440, 67},     {TEditKind::Move, 206, 253},
      {TEditKind::Release, 206, 253},   {TEditKind::Press, 138, 147},    {TEditKind::Move, 353, 82},
      {TEditKind::Release, 207, 162},   {TEditKind::Move, 217, 138},     {TEditKind::DoubleClick, 217, 138},
      {TEditKind::Move, 215, 256},      {TEditKind::Press, 215, 256},    {TEditKind::Move, 251, 172},
      {TEditKind::Release, 251, 172},   {TEditKind::Move, 225, 144},     {TEditKind::Press, 225, 144},
      {TEditKind::Move, 354, 225},      {TEditKind::Release, 354, 225},  {TEditKind::Press, 138, 147},
      {TEditKind::Release, 354, 251},   {TEditKind::Press, 342, 216},    {TEditKind::Move, 260, 265},
  });
}

// The button goes down at (15, 27), stays down through the wait, and a double click elsewhere
// follows without a release of its own. The second SelectAll likewise falls between a press and
// the move that follows it.
TEST(RandomEditingReplay, HoldOnAJunctionLeavesEveryWireEndOnItsPin) {
  ExpectKept({
      {TEditKind::ScrollY, 54, 0},      {TEditKind::Move, 13, 25},      {TEditKind::DoubleClick, 13, 25},
      {TEditKind::Press, 15, 27},       {TEditKind::Wait, 571, 0},      {TEditKind::DoubleClick, 42, 163},
      {TEditKind::SatoLine, 0, 0},      {TEditKind::Move, 42, 178},     {TEditKind::ScrollY, 39, 0},
      {TEditKind::SelectAll, 0, 0},     {TEditKind::Press, 81, 48},     {TEditKind::SelectAll, 0, 0},
      {TEditKind::Move, 210, 72},
  });
}

// Several releases lie far from their press with no move between, such as (493, 126) to (98, 59).
// The last move, to (70, 37), comes after the release at (84, 38), so it is a hover and must not
// shift a wire end.
TEST(RandomEditingReplay, HoverAfterAGroupReleaseLeavesTheWireOnItsPin) {
  ExpectKept({
      {TEditKind::ScrollX, 12, 0},      {TEditKind::PlaceBlock, 0, 0},    {TEditKind::Press, 46, 49},
      {TEditKind::Move, 564, 162},      {TEditKind::Release, 564, 162},   {TEditKind::ScrollX, 0, 0},
      {TEditKind::SatoLine, 0, 0},      {TEditKind::Move, 268, 149},      {TEditKind::Zoom, 800, 0},
      {TEditKind::DoubleClick, 96, 32}, {TEditKind::Press, 493, 126},     {TEditKind::Release, 98, 59},
      {TEditKind::Press, 483, 156},     {TEditKind::Move, 388, 131},      {TEditKind::Release, 245, 92},
      {TEditKind::Press, 614, 153},     {TEditKind::Release, 48, 20},     {TEditKind::Press, 8, 5},
      {TEditKind::Release, 84, 38},     {TEditKind::Move, 70, 37},
  });
}

// The longest list here, because the drawing passes through deletion, undo, several zooms and many
// scroll offsets before the last drags. The undo also arrives after a press at (500, 202) that has
// had no release, with just a move and a double click in between.
TEST(RandomEditingReplay, WireAcrossTooManyCellsKeepsItsHitPiecesOnRecord) {
  ExpectKept({
      {TEditKind::PlaceBlock, 1, 0},
      {TEditKind::Press, 46, 49},
      {TEditKind::Move, 460, 126},
      {TEditKind::Release, 460, 126},
      {TEditKind::Zoom, 200, 0},
      {TEditKind::Press, 9, 10},
      {TEditKind::Move, 501, 204},
      {TEditKind::Release, 501, 204},
      {TEditKind::ScrollY, 14, 0},
      {TEditKind::Press, 9, 10},
      {TEditKind::Release, 501, 208},
      {TEditKind::DeleteKey, 0, 0},
      {TEditKind::Press, 500, 202},
      {TEditKind::Move, 376, 257},
      {TEditKind::DoubleClick, 21, 253},
      {TEditKind::Undo, 0, 0},
      {TEditKind::Zoom, 800, 0},
      {TEditKind::ScrollY, 19, 0},
      {TEditKind::Press, 367, 86},
      {TEditKind::Move, 61, 43},
      {TEditKind::Release, 61, 43},
      {TEditKind::Move, 45, 20},
      {TEditKind::DoubleClick, 45, 20},
      {TEditKind::ScrollY, 2, 0},
      {TEditKind::Press, 46, 35},
      {TEditKind::Wait, 645, 0},
      {TEditKind::Move, 60, 57},
      {TEditKind::Release, 60, 57},
      {TEditKind::ScrollY, 5, 0},
      {TEditKind::SatoLine, 0, 0},
      {TEditKind::Move, 46, 33},
      {TEditKind::Press, 46, 33},
      {TEditKind::Move, 27, 70},
      {TEditKind::Release, 27, 70},
      {TEditKind::Press, 48, 24},
      {TEditKind::Move, 530, 100},
      {TEditKind::Release, 530, 100},
      {TEditKind::PlaceBlock, 0, 0},
      {TEditKind::SelectAll, 0, 0},
      {TEditKind::Press, 37, 39},
      {TEditKind::Move, 79, 214},
      {TEditKind::Release, 79, 214},
      {TEditKind::Press, 579, 277},
      {TEditKind::Move, 101, 239},
      {TEditKind::Release, 101, 239},
      {TEditKind::Hint, 0, 0},
  });
}

// The drag after Save is taken back by Undo, so the screen shows the saved drawing again when Load
// comes. Loading what is already there must not add a step to the undo history.
TEST(RandomEditingReplay, LoadOfTheDrawingOnScreenPushesNoStep) {
  ExpectKept({
      {TEditKind::Zoom, 450, 0},          {TEditKind::Move, 53, 264},
      {TEditKind::DoubleClick, 53, 264}, {TEditKind::Press, 350, 58},
      {TEditKind::Release, 54, 265},     {TEditKind::Arrow, 3, 1},
      {TEditKind::Arrow, 0, 1},          {TEditKind::Undo, 0, 0},
      {TEditKind::Press, 54, 270},       {TEditKind::Wait, 599, 0},
      {TEditKind::Move, 297, 43},        {TEditKind::Release, 297, 43},
      {TEditKind::Move, 177, 156},       {TEditKind::DoubleClick, 177, 156},
      {TEditKind::DeleteKey, 0, 0},      {TEditKind::Move, 54, 270},
      {TEditKind::Press, 54, 270},       {TEditKind::Move, 67, 54},
      {TEditKind::Release, 67, 54},      {TEditKind::Move, 297, 43},
      {TEditKind::DoubleClick, 297, 43}, {TEditKind::Save, 0, 0},
      {TEditKind::Press, 238, 100},      {TEditKind::Move, 90, 233},
      {TEditKind::Release, 66, 54},      {TEditKind::Undo, 0, 0},
      {TEditKind::Load, 0, 0},
  });
}

// The bar's handles were listed when the file was saved: the drawing loaded
// from it numbers its objects without them.
TEST(RandomEditingReplay, LoadOfTheFileJustSavedWithASelectedBarPushesNoStep) {
  // Load follows Save directly, so nothing has changed between them. The bar from SatoLine is
  // dragged first, and the arrow key acts just before the save. The comparison behind Load
  // therefore has to see two equal drawings although their objects are numbered differently.
  ExpectKept({
      {TEditKind::SatoLine, 0, 0},       {TEditKind::Press, 60, 25},
      {TEditKind::Move, 384, 153},       {TEditKind::Release, 384, 153},
      {TEditKind::PlaceBlock, 0, 0},     {TEditKind::Press, 46, 49},
      {TEditKind::Move, 537, 135},       {TEditKind::Release, 537, 135},
      {TEditKind::Zoom, 200, 0},         {TEditKind::Press, 110, 11},
      {TEditKind::Release, 80, 34},      {TEditKind::Arrow, 0, 1},
      {TEditKind::Save, 0, 0},           {TEditKind::Load, 0, 0},
  });
}

// A scroll in the middle of a press, then a junction point: the step of the
// press is undone with its objects as they were before the scroll.
TEST(RandomEditingReplay, UndoAfterAScrollInAPressGivesTheDrawingBeforeIt) {
  ExpectKept({
      {TEditKind::Move, 417, 244},
      {TEditKind::DoubleClick, 417, 244},
      {TEditKind::PlaceBlock, 1, 0},
      {TEditKind::Press, 418, 247},
      {TEditKind::ScrollY, 177, 0},
      {TEditKind::Move, 331, 101},
      {TEditKind::DoubleClick, 331, 101},
  });
}

// With snapping on, a handle of a new bar pressed and let go where it was:
// the size it snapped to is the bar's own, but the bar now keeps it as set,
// and that changed the file without an undo step.
TEST(RandomEditingReplay, HandleOfANewBarLetGoInPlacePushesItsStep) {
  ExpectKept({
      {TEditKind::Snap, 1, 0},        {TEditKind::Zoom, 10000, 0},
      {TEditKind::SatoLine, 0, 0},    {TEditKind::Press, 114, 275},
      {TEditKind::Move, 119, 6},      {TEditKind::Release, 119, 6},
      {TEditKind::Press, 110, 0},     {TEditKind::Move, 110, 0},
  });
}

} // namespace

namespace {
TEST(RandomEditingReplay, UndoOfANewBarAfterAScrollRepaintsWhereItStood) {
  ExpectKept({
      {TEditKind::ScrollX, 29, 0},
      {TEditKind::PlaceBlock, 1, 0},
      {TEditKind::SatoLine, 0, 0},
      {TEditKind::Undo, 0, 0},
  });
}
} // namespace
