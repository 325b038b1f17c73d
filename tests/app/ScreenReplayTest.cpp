#include "tests/app/EditSession.h"
#include "tests/app/ScreenInvariant.h"

#include "surface/SimpleCanvas.h"

#include <gtest/gtest.h>

namespace {

struct RScreenCase {
  const char* Name;
  TEditEvents Events;
};

void PrintTo(const RScreenCase& Case, std::ostream* Out) { *Out << Case.Name; }

// Short sequences after which the screen once showed something else than a
// full repaint of the same view.
const RScreenCase ScreenCases[] = {
    // The band was drawn, an undo repainted the whole screen under it, and its
    // release drew it back instead of taking it away.
    {"BandReleasedAfterAnUndoLeavesNoLines",
     {{TEditKind::PlaceBlock, 0, 0},
      {TEditKind::Press, 421, 53},
      {TEditKind::Move, 459, 205},
      {TEditKind::Undo, 0, 0},
      {TEditKind::Release, 459, 205}}},
    // A block placed under the band turned the band's lines inside it to
    // their negative at the release.
    {"BandReleasedOverABlockPlacedMeanwhileLeavesNoLines",
     {{TEditKind::Press, 42, 49},
      {TEditKind::Move, 73, 66},
      {TEditKind::PlaceBlock, 0, 0},
      {TEditKind::Release, 73, 66}}},
    // The band moved on over a block placed under it: its old lines turned
    // the block's pins to their negative.
    {"BandMovedOverABlockPlacedMeanwhileLeavesNoLines",
     {{TEditKind::Press, 18, 55},
      {TEditKind::Move, 62, 64},
      {TEditKind::PlaceBlock, 1, 0},
      {TEditKind::Move, 42, 78},
      {TEditKind::Release, 42, 78}}},
    // A press while the band was still held (the double click's) started a
    // new band and left the first one on the screen.
    {"PressDuringABandTakesTheBandAway",
     {{TEditKind::Press, 62, 166},
      {TEditKind::Move, 219, 153},
      {TEditKind::DoubleClick, 219, 153}}},
    // The hint's hit test put a point into the wire off its line: the wire
    // bent there in the drawing but not on the screen.
    {"WireBentByTheHintsHitTestIsShownBent",
     {{TEditKind::PlaceBlock, 1, 0},
      {TEditKind::Press, 46, 49},
      {TEditKind::Move, 207, 194},
      {TEditKind::Release, 207, 194},
      {TEditKind::Move, 57, 66},
      {TEditKind::Hint, 0, 0}}},
    // The split moved the new wires' ends onto the junction's centre without
    // repainting them: the piece between the pin and the junction lost pixels.
    {"SplitWireShowsThePieceBetweenThePinAndTheJunction",
     {{TEditKind::PlaceBlock, 1, 0},
      {TEditKind::Press, 46, 49},
      {TEditKind::Move, 15, 120},
      {TEditKind::Release, 15, 120},
      {TEditKind::Move, 33, 73},
      {TEditKind::DoubleClick, 33, 73}}},
    // A wire drawn from a junction point and dropped beside a pin: the pin
    // moved its end onto its place, and the line to the drop point stayed.
    {"WireDroppedBesideAPinLeavesNoLineToTheDropPoint",
     {{TEditKind::PlaceBlock, 2, 0},     {TEditKind::Press, 46, 49},
      {TEditKind::Release, 80, 161},     {TEditKind::Undo, 0, 0},
      {TEditKind::Press, 42, 79},        {TEditKind::Move, 42, 64},
      {TEditKind::Release, 42, 64},      {TEditKind::Move, 537, 203},
      {TEditKind::DoubleClick, 537, 203}, {TEditKind::Press, 540, 204},
      {TEditKind::Wait, 602, 0},         {TEditKind::Move, 540, 204},
      {TEditKind::Move, 42, 34},         {TEditKind::Release, 42, 34}}},
    // At 300 % a bar dragged left its outlines behind: the frame's strips
    // missed the outline three pixels inside its window edges.
    {"BarDraggedAtAZoomAboveOneLeavesNoOutlines",
     {{TEditKind::Zoom, 3000, 0},
      {TEditKind::SatoLine, 0, 0},
      {TEditKind::Press, 228, 81},
      {TEditKind::Move, 90, 90},
      {TEditKind::Release, 90, 90}}},
    // Two bars at one place dragged together: the second one's erase at the
    // press painted the first one back, and it stayed where it was.
    {"BarsDraggedTogetherLeaveNoPictureBehind",
     {{TEditKind::SatoLine, 0, 0},
      {TEditKind::SatoLine, 0, 0},
      {TEditKind::PlaceBlock, 0, 0},
      {TEditKind::Zoom, 10000, 0},
      {TEditKind::SelectAll, 0, 0},
      {TEditKind::Press, 460, 490},
      {TEditKind::Move, 555, 121},
      {TEditKind::Release, 555, 121}}},
    // A scroll in the middle of a drag painted the dragged bar at its shifted
    // place, and the release repainted only where the press had erased it.
    {"BarDraggedAcrossAScrollLeavesNoPictureBehind",
     {{TEditKind::SatoLine, 0, 0},
      {TEditKind::SatoLine, 0, 0},
      {TEditKind::Zoom, 10000, 0},
      {TEditKind::Press, 452, 147},
      {TEditKind::Move, 525, 256},
      {TEditKind::Release, 525, 256},
      {TEditKind::Press, 501, 170},
      {TEditKind::ScrollX, 20, 0},
      {TEditKind::Move, 600, 250},
      {TEditKind::Release, 600, 250}}},
    // At 45 % the erase of a deleted bar stopped a pixel short of the outline
    // its press had drawn.
    {"BarDeletedAtAZoomBelowOneTakesItsOutlineAlong",
     {{TEditKind::Zoom, 450, 0},
      {TEditKind::SatoLine, 0, 0},
      {TEditKind::Press, 27, 11},
      {TEditKind::DeleteKey, 0, 0},
      {TEditKind::Release, 27, 11}}},
    // The double click on a bar made a junction point at the last hover
    // place, and its release ended the point but not the bar's drag: the bar
    // stayed erased.
    {"DoubleClickOnABarPaintsTheBarBack",
     {{TEditKind::SatoLine, 0, 0},
      {TEditKind::DoubleClick, 60, 25}}},
    // A scroll in the middle of a bar's drag, then a move: the release left
    // the bar's picture behind.
    {"BarMovedAfterAScrollLeavesNoPictureBehind",
     {{TEditKind::SatoLine, 0, 0},
      {TEditKind::Press, 34, 35},
      {TEditKind::Move, 63, 132},
      {TEditKind::ScrollX, 20, 0},
      {TEditKind::Move, 147, 180},
      {TEditKind::Release, 147, 180}}},
    // The same with a resize handle: the bar shrunk after the scroll left its
    // larger picture behind.
    {"BarResizedAfterAScrollLeavesNoPictureBehind",
     {{TEditKind::SatoLine, 0, 0},
      {TEditKind::Press, 60, 25},
      {TEditKind::Release, 60, 25},
      {TEditKind::Press, 114, 44},
      {TEditKind::Move, 150, 80},
      {TEditKind::ScrollX, 20, 0},
      {TEditKind::Move, 60, 30},
      {TEditKind::Release, 60, 30}}},
    // A bar selected at 45 %, then the view zoomed to 1500 %: the next press
    // took its handles away at their old size and left black squares.
    {"BarHandlesTakenAwayAfterAZoomLeaveNothingBehind",
     {{TEditKind::Zoom, 450, 0},
      {TEditKind::SatoLine, 0, 0},
      {TEditKind::Press, 25, 8},
      {TEditKind::Release, 25, 8},
      {TEditKind::Zoom, 1500, 0},
      {TEditKind::Press, 85, 24},
      {TEditKind::Release, 85, 24}}},
    // A block and a bar selected together, a pin of the block shown red under
    // the pointer: the group's release gave the block a new picture without
    // the red pin and never showed it.
    {"GroupReleasedWithAPinUnderThePointerKeepsItRed",
     {{TEditKind::ScrollY, 17, 0},
      {TEditKind::SatoLine, 0, 0},
      {TEditKind::PlaceBlock, 0, 0},
      {TEditKind::SelectAll, 0, 0},
      {TEditKind::Press, 34, 34},
      {TEditKind::Move, 355, 171},
      {TEditKind::Release, 355, 171},
      {TEditKind::Press, 397, 218},
      {TEditKind::Move, 352, 169},
      {TEditKind::Release, 352, 169},
      {TEditKind::ScrollY, 0, 0},
      {TEditKind::Zoom, 200, 0},
      {TEditKind::Move, 70, 38},
      {TEditKind::Press, 68, 28},
      {TEditKind::Release, 68, 28}}},
    // A double click in an empty place with everything selected: its press
    // took the group, and the release that ends the new point left the group
    // dragged, so the next move without a button moved it.
    {"DoubleClickWithAGroupSelectedLeavesNoGroupDragBehind",
     {{TEditKind::PlaceBlock, 2, 0},
      {TEditKind::Zoom, 830, 0},
      {TEditKind::SatoLine, 0, 0},
      {TEditKind::ScrollX, 49, 0},
      {TEditKind::SatoLine, 0, 0},
      {TEditKind::Press, 31, 20},
      {TEditKind::Move, 60, 32},
      {TEditKind::Release, 39, 254},
      {TEditKind::Press, 39, 188},
      {TEditKind::Release, 27, 34},
      {TEditKind::Press, 37, 39},
      {TEditKind::Move, 118, 238},
      {TEditKind::Release, 118, 238},
      {TEditKind::Press, 75, 257},
      {TEditKind::Move, 75, 245},
      {TEditKind::Release, 75, 245},
      {TEditKind::Press, 31, 20},
      {TEditKind::Move, 220, 200},
      {TEditKind::Release, 67, 250},
      {TEditKind::SelectAll, 0, 0},
      {TEditKind::Move, 273, 231},
      {TEditKind::Zoom, 1000, 0},
      {TEditKind::DoubleClick, 273, 231},
      {TEditKind::Move, 275, 250},
      {TEditKind::Press, 275, 250},
      {TEditKind::Release, 275, 250}}},
    // Two bars dragged together and deleted before the release: where the
    // second one's press painted the first one back stayed painted.
    {"BarsDeletedInTheMiddleOfTheirDragLeaveNoPictureBehind",
     {{TEditKind::ScrollX, 253, 0},
      {TEditKind::SatoLine, 0, 0},
      {TEditKind::ScrollX, 225, 0},
      {TEditKind::SatoLine, 0, 0},
      {TEditKind::SelectAll, 0, 0},
      {TEditKind::Press, 106, 23},
      {TEditKind::Move, 564, 201},
      {TEditKind::DeleteKey, 0, 0},
      {TEditKind::Release, 564, 201}}},
    // A bar made 4 units high, selected at 20 % zoom: it fills no pixel, but
    // the outline its selection draws is a line of its own.
    {"SelectedBarThinnerThanAPixelShowsItsOutline",
     {{TEditKind::ScrollX, 468, 0},
      {TEditKind::SatoLine, 0, 0},
      {TEditKind::Zoom, 3000, 0},
      {TEditKind::Press, 180, 75},
      {TEditKind::Move, 428, 200},
      {TEditKind::Release, 428, 200},
      {TEditKind::Press, 270, 153},
      {TEditKind::Move, 264, 240},
      {TEditKind::Release, 423, 255},
      {TEditKind::Zoom, 200, 0},
      {TEditKind::SatoLine, 0, 0},
      {TEditKind::Press, 475, 28},
      {TEditKind::Release, 12, 5},
      {TEditKind::Press, 28, 16},
      {TEditKind::Move, 29, 20},
      {TEditKind::ScrollX, 281, 0},
      {TEditKind::DoubleClick, 282, 48},
      {TEditKind::Press, 59, 104},
      {TEditKind::Release, 51, 8}}},
    // At 1000 % a wire's middle point dragged about: its segment to a point
    // far off the window was taken away in strips that drifted off the line
    // near the window, and dots of the old line stayed.
    {"WireDraggedAtAHighZoomLeavesNoDotsOfItsOldLine",
     {{TEditKind::ScrollX, 294, 0},     {TEditKind::PlaceBlock, 1, 0},     {TEditKind::Press, 46, 49},
      {TEditKind::Move, 398, 36},       {TEditKind::Release, 398, 36},     {TEditKind::ScrollX, 320, 0},
      {TEditKind::Press, 40, 59},       {TEditKind::Move, 18, 50},         {TEditKind::Release, 564, 6},
      {TEditKind::Press, 19, 50},       {TEditKind::Move, 62, 26},         {TEditKind::Release, 62, 26},
      {TEditKind::Move, 60, 25},        {TEditKind::Press, 60, 25},        {TEditKind::Move, 54, 68},
      {TEditKind::Release, 54, 66},     {TEditKind::Zoom, 200, 0},         {TEditKind::Press, 9, 10},
      {TEditKind::Move, 577, 271},      {TEditKind::Release, 577, 271},    {TEditKind::Zoom, 10000, 0},
      {TEditKind::Press, 600, 270},     {TEditKind::Move, 175, 139},       {TEditKind::Release, 175, 139},
      {TEditKind::Press, 299, 227},     {TEditKind::Move, 296, 55},        {TEditKind::Move, 148, 72},
      {TEditKind::Release, 148, 72}}},
    // A selected bar made so flat at 20 % that it lies above the window: its
    // outline still shows in the top row.
    {"SelectedBarAboveTheWindowShowsItsOutlineInTheTopRow",
     {{TEditKind::ScrollY, 221, 0},
      {TEditKind::Move, 562, 133},
      {TEditKind::DoubleClick, 562, 133},
      {TEditKind::SatoLine, 0, 0},
      {TEditKind::Zoom, 200, 0},
      {TEditKind::Press, 12, 4},
      {TEditKind::Move, 253, 63},
      {TEditKind::Release, 253, 63},
      {TEditKind::DeleteKey, 0, 0},
      {TEditKind::Press, 9, 10},
      {TEditKind::Undo, 0, 0},
      {TEditKind::Release, 539, 132},
      {TEditKind::Press, 240, 70},
      {TEditKind::Move, 375, 9},
      {TEditKind::Release, 375, 9},
      {TEditKind::ScrollY, 239, 0},
      {TEditKind::Snap, 1, 0},
      {TEditKind::Press, 192, 143},
      {TEditKind::Release, 388, 1},
      {TEditKind::Press, 388, 8},
      {TEditKind::Move, 388, 1},
      {TEditKind::Release, 388, 1}}},
};

class ScreenReplay : public testing::TestWithParam<RScreenCase> {};

TEST_P(ScreenReplay, ScreenShowsWhatAFullRepaintShows) {
  TEditSession Session;
  TForm1& Form = Session.Form();
  const TEditEvents& Events = GetParam().Events;
  for (size_t I = 0; I < Events.size(); ++I) {
    Session.Apply(Events[I]);
    EXPECT_EQ(CheckScreenShowsDrawing(Form.SC().Screen(), Form.Dispatcher()), "")
        << "after event " << I << " (" << EditKindName(Events[I].Kind) << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, ScreenReplay, testing::ValuesIn(ScreenCases),
                         [](const testing::TestParamInfo<RScreenCase>& Info) {
                           return std::string(Info.param.Name);
                         });

} // namespace
