/*
 * Places blocks from a small library in the main window, draws wires between their pins with
 * simulated mouse drags, and checks that each refused drag leaves the expected sentence in the
 * status line. Each row of the table holds a gesture and its words; the test body runs the gesture
 * on its own fixture and compares the whole text. The gestures find their start and drop places
 * from the pins of the blocks just placed. The wires that would form a loop start from a junction
 * point built by hand.
 */
#include "app/Unit1.h"

#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/ConnectAttach.h"
#include "diagram/MultiConnector.h"
#include "drawing/Dispatcher.h"
#include "tests/app/MainWindowTestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The number after each head is the count of pins that follow. The flag false makes a pin an
// output and true an input: Src and Src2 offer a vtReal output each, Dst takes a vtInteger.
const TBytes Library = TBytesBuilder()
                           .Head("Src", {10, 6}, {6, 6}).Int(1).Pin(2, false, "q", vtReal)
                           .Head("Src2", {10, 6}, {6, 6}).Int(1).Pin(2, false, "q", vtReal)
                           .Head("Dst", {10, 6}, {6, 6}).Int(1).Pin(2, true, "a", vtInteger)
                           .Data;

TPoint Shifted(TPoint P, int32_t DX, int32_t DY) { return {P.X + DX, P.Y + DY}; }

// Public: the table of refused gestures below drives it.
class StatusWordsTest : public TMainWindowTest {
public:
  StatusWordsTest() : TMainWindowTest(Library) {}

  // Each call places another block, so a gesture calls this once per block and keeps the point.
  TPoint PinOf(const std::string& Type, TPoint At) { return Place(Type, At)->Pin(0)->AttachPlace(); }

  // A junction point at At with two wires from its centre to the free ends
  // Up and Down.
  void Fork(TPoint At, TPoint Up, TPoint Down) {
    // The point gets its dispatcher and position before Prepare, and it is complete before the
    // wires ask for its centre.
    auto* Point = new TDrawPoint;
    Point->Dispatcher = &Form.Dispatcher();
    Point->SetPosition(At.X, At.Y);
    Point->Clickable = true;
    Point->Prepare();
    Form.Dispatcher().AddObject(Point);
    for (const TPoint& End : {Up, Down}) {
      auto* Wire = new TCADConnect;
      Wire->Dispatcher = &Form.Dispatcher();
      Wire->AddPoint(Point->Center());
      Wire->AddPoint(End);
      Form.Dispatcher().AddObject(Wire);
      // The wire's point 0 is the one at the junction's centre, so this end is attached and the
      // other stays free.
      Point->AttachEnd(Wire, Wire->PointAt(0));
    }
  }
};

struct RRefusalCase {
  const char* Name;
  std::function<void(StatusWordsTest&)> Gesture;
  const char* Words;
};

// The fixture is already a gtest test class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class StatusWordsCaseTest : public StatusWordsTest,
                            public ::testing::WithParamInterface<RRefusalCase> {};

// A gesture the diagram refuses, made with the mouse on the window's canvas,
// leaves the refusal's plain words in the status line.
TEST_P(StatusWordsCaseTest, TellTheRefusal) {
  // The line has to be empty first, or words left from the setup could pass for the refusal.
  ASSERT_EQ(Form.StatusText(), QString());
  GetParam().Gesture(*this);
  EXPECT_EQ(Form.StatusText(), QString::fromUtf8(GetParam().Words));
}

// The last argument turns Name into the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Refusals, StatusWordsCaseTest,
    ::testing::Values(
        RRefusalCase{"OutputReleasedOnAnOutput",
                     [](StatusWordsTest& T) {
                       const TPoint From = T.PinOf("Src", {30, 60});
                       const TPoint To = T.PinOf("Src2", {30, 250});
                       T.MouseDrag(From, {Shifted(From, 42, 0), Shifted(From, 42, 42), To});
                     },
                     "Not connected: both ends are outputs"},
        RRefusalCase{"ValueTypesDiffer",
                     [](StatusWordsTest& T) {
                       // The drag runs from the input to the output, yet the words name the
                       // output's type, vtReal, first.
                       const TPoint To = T.PinOf("Src", {30, 60});
                       const TPoint From = T.PinOf("Dst", {200, 60});
                       T.MouseDrag(From, {Shifted(From, 42, 0), Shifted(From, 42, 42), To});
                     },
                     "Not connected: vtReal does not match vtInteger"},
        RRefusalCase{"MergeOfTwoSources",
                     [](StatusWordsTest& T) {
                       const TPoint First = T.PinOf("Src", {30, 60});
                       const TPoint Second = T.PinOf("Src2", {30, 160});
                       const TPoint FreeEnd = Shifted(First, 63, 0);
                       T.MouseDrag(First, {Shifted(First, 42, 0), FreeEnd});
                       // The drop is 3 right of and 3 below the first wire's free end: ends merge
                       // when near each other, not only when they coincide.
                       T.MouseDrag(Second, {Shifted(Second, 42, -39), Shifted(FreeEnd, 3, 3)});
                     },
                     "Not merged: both ends are outputs"},
        RRefusalCase{"MergeIntoALoop",
                     [](StatusWordsTest& T) {
                       T.Fork({150, 150}, {210, 120}, {210, 180});
                       // Down's end is dropped at 210, 123, three below Up's end at 210, 120. Both
                       // wires already meet at the junction, so joining their free ends would
                       // close a ring.
                       T.MouseDrag({210, 180}, {{210, 123}});
                     },
                     "Not merged: the two wires would form a loop"},
        RRefusalCase{"WireTooShortToPlace",
                     [](StatusWordsTest& T) {
                       const TPoint From = T.PinOf("Src", {30, 60});
                       // The pointer goes out 12 and comes back to 3 from the pin, so the length
                       // at the release counts, not the path.
                       T.MouseDrag(From, {Shifted(From, 12, 0), Shifted(From, 3, 0)});
                     },
                     "Not placed: the wire is too short and was removed"},
        RRefusalCase{"EndDroppedOnAPinThatHasAWire",
                     [](StatusWordsTest& T) {
                       // Both pins are outputs as well, so the expected words also show that a
                       // taken pin is reported ahead of equal directions.
                       const TPoint Taken = T.PinOf("Src", {30, 60});
                       T.MouseDrag(Taken, {Shifted(Taken, 42, 0), Shifted(Taken, 42, 42)});
                       const TPoint From = T.PinOf("Src2", {30, 250});
                       T.MouseDrag(From, {Shifted(From, 42, 0), Shifted(From, 42, -42), Taken});
                     },
                     "Not connected: the pin already has a wire"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
