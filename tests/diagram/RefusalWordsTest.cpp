#include "DiagramTestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const TPinSpec IntIn{1, "in", true, vtInteger};
const TPinSpec IntOut{1, "out", false, vtInteger};
// Differs from IntIn in the value type alone, so swapping one for the other isolates the type
// check.
const TPinSpec RealIn{1, "in", true, vtReal};

// Name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. Words and Logged are compared as whole texts.
struct TRefusalCase {
  const char* Name;
  std::function<void(TDiagramBench&)> Gesture;
  std::string Words;
  std::string Logged;
};

// A wire from A's output to B's input, then a wire from C's output dropped at
// Drop, where it stays free and looks attached.
void SecondWireDroppedAt(TDiagramBench& B, TPoint Drop) {
  B.AddBlock({30, 51}, {IntOut}, "A");
  B.AddBlock({150, 51}, {IntIn}, "B");
  B.AddBlock({30, 150}, {IntOut}, "C");
  // This wire runs along y = 60 from x = 57 to x = 153, so a Drop at (153, 60) hits the occupied
  // pin and one at (102, 60) hits the middle of the wire.
  B.Drag({57, 60}, {{99, 60}, {153, 60}});
  B.Drag({57, 159}, {{99, 159}, {99, 90}, Drop});
}

class TRefusalWords : public ::testing::TestWithParam<TRefusalCase> {};

// Each refusal is told in plain words, once, and its coded log line stays.
TEST_P(TRefusalWords, AreToldBesideTheCodedLine) {
  const TRefusalCase& Case = GetParam();
  TDiagramBench Bench;
  std::vector<std::string> Told;
  // Set before the gesture, so the wires a case draws as preparation are listened to as well and
  // must raise no refusal of their own.
  Bench.Dispatcher.OnRefusal = [&Told](const std::string& Words) { Told.push_back(Words); };
  Case.Gesture(Bench);
  // Comparing the whole list catches a refusal that is told twice as well as one with the wrong
  // words.
  EXPECT_EQ(Told, std::vector<std::string>{Case.Words});
  EXPECT_TRUE(Bench.Logged(Case.Logged));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TRefusalWords,
    ::testing::Values(
        TRefusalCase{"OutputOnOutput",
                     [](TDiagramBench& B) {
                       B.AddBlock({30, 51}, {IntOut}, "A");
                       B.AddBlock({150, 51}, {IntOut}, "B");
                       B.Drag({57, 60}, {{99, 60}, {99, 102}, {177, 60}});
                     },
                     "Not connected: both ends are outputs", "Code:1, Connect not found!"},
        TRefusalCase{"ValueTypesDiffer",
                     [](TDiagramBench& B) {
                       B.AddBlock({30, 51}, {IntOut}, "A");
                       B.AddBlock({150, 51}, {RealIn}, "B");
                       B.Drag({57, 60}, {{99, 60}, {99, 102}, {153, 60}});
                     },
                     "Not connected: vtInteger does not match vtReal",
                     "Code:1, Connect not found!"},
        TRefusalCase{"BackOntoTheSameBlock",
                     [](TDiagramBench& B) {
                       B.AddBlock({30, 51}, {IntIn, IntOut});
                       B.Drag({57, 60}, {{99, 60}, {99, 120}, {33, 60}});
                     },
                     "Not connected: the wire would close a loop",
                     "Code:12, Connect.Move->Not HaveContur."},
        TRefusalCase{"TooShort",
                     [](TDiagramBench& B) {
                       B.AddBlock({30, 51}, {IntIn});
                       B.Drag({33, 60}, {{27, 60}});
                     },
                     "Not placed: the wire is too short and was removed",
                     "Code:12, Connect.Move->SmallLength. Delete"},
        TRefusalCase{"AttachedEndPressed",
                     [](TDiagramBench& B) {
                       B.AddBlock({30, 51}, {IntOut});
                       B.AddBlock({150, 51}, {IntIn});
                       B.Drag({57, 60}, {{99, 60}, {153, 60}});
                       B.Dispatcher.MouseDown(mbLeft, 0, {150, 62});
                     },
                     "Not moved: the end of a wire that is attached stays where it is",
                     "Code:1, " + Cp1251("Не мести закачена връзка!")},
        TRefusalCase{"MergeOfTwoSources",
                     [](TDiagramBench& B) {
                       B.AddBlock({30, 51}, {IntOut}, "X");
                       B.AddBlock({30, 150}, {IntOut}, "Y");
                       B.Drag({57, 60}, {{99, 60}, {120, 60}});
                       B.Drag({57, 159}, {{99, 120}, {123, 63}});
                     },
                     "Not merged: both ends are outputs",
                     "Code:10, " + Cp1251("Несъвместими контури!")},
        TRefusalCase{"MergeIntoALoop", [](TDiagramBench& B) { DragIntoALoop(B); },
                     "Not merged: the two wires would form a loop",
                     "Code:10, " + Cp1251("Несъвместими контури!")},
        // The nets behind the two far ends meet only at the block: merged,
        // one net would reach it through two pins.
        TRefusalCase{"MergeOfTwoNetsOfOneBlock",
                     [](TDiagramBench& B) {
                       TBlockPro* Block = B.AddBlock({30, 51}, {IntIn, IntOut});
                       TDrawPoint* Point = B.AddJunction({150, 150});
                       B.Wire(Block->Pin(1), Point);
                       TCADConnect* Up = B.AddConnect({{153, 153}, {210, 90}});
                       Point->AttachEnd(Up, Up->PointAt(0));
                       B.Drag({33, 60}, {{99, 120}, {210, 93}});
                     },
                     "Not merged: the two wires would form a loop",
                     "Code:10, " + Cp1251("Несъвместими контури!")},
        TRefusalCase{"JunctionWhoseNetReachesTheSameBlock",
                     [](TDiagramBench& B) {
                       TBlockPro* Block = B.AddBlock({30, 51}, {IntIn, IntOut});
                       TDrawPoint* Near = B.AddJunction({150, 150});
                       TDrawPoint* Far = B.AddJunction({250, 150});
                       B.Wire(Block->Pin(0), Near);
                       B.Wire(Block->Pin(1), Far);
                       TCADConnect* Free = B.AddConnect({{253, 153}, {210, 220}});
                       Far->AttachEnd(Free, Free->PointAt(0));
                       B.Drag({210, 220}, {{180, 180}, {153, 153}});
                     },
                     "Not connected: the wire would close a loop",
                     "Code:12, Connect.Move->Not HaveContur."},
        TRefusalCase{"EndOnAPinThatHasAWire",
                     [](TDiagramBench& B) { SecondWireDroppedAt(B, {153, 60}); },
                     "Not connected: the pin already has a wire",
                     "Code:12, Connect.Move->MakeConnect."},
        TRefusalCase{"EndOnAWiresMiddle",
                     [](TDiagramBench& B) { SecondWireDroppedAt(B, {102, 60}); },
                     "Not connected: a wire takes another only at a junction point; "
                     "double-click the wire to place one",
                     "Code:12, Connect.Move->MakeConnect."}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// An end dropped on empty canvas, on a free wire end (they join) or beside a
// wire is simply free: nothing to explain.
TEST(RefusalWords, EndLeftFreeElsewhereIsNotToldAbout) {
  // In the order of the comment above: empty canvas, the free end of the first wire, and a place
  // beside that wire. The wire passes x = 99 at about y = 73, so (99, 93) is some 20 pixels below
  // it.
  const std::vector<TPoint> Drops = {{99, 130}, {153, 90}, {99, 93}};
  for (const TPoint& Drop : Drops) {
    SCOPED_TRACE(std::to_string(Drop.X) + "," + std::to_string(Drop.Y));
    // A new bench for each drop, so no wire from an earlier round is in the way.
    TDiagramBench Bench;
    Bench.AddBlock({30, 51}, {IntOut}, "A");
    Bench.AddBlock({30, 150}, {IntIn}, "C");
    // Drawn before OnRefusal is set, so only the second wire is listened to.
    Bench.Drag({57, 60}, {{153, 90}});
    std::vector<std::string> Told;
    Bench.Dispatcher.OnRefusal = [&Told](const std::string& Words) { Told.push_back(Words); };
    Bench.Drag({33, 159}, {{99, 159}, Drop});
    EXPECT_EQ(Told, std::vector<std::string>{});
  }
}

TEST(RefusalWords, NameTheFaultOfEitherSide) {
  // The types are named in the order of the arguments: Source comes first here, so vtReal is the
  // first word after the colon.
  const RConturInfo Source{tOutput, vtReal, "S"};
  const RConturInfo Sink{tInput, vtInteger, ""};
  EXPECT_EQ(RefusalWords("Not connected", Source, Sink),
            "Not connected: vtReal does not match vtInteger");
  // Both sides are vtInteger, so the refusal can come only from the net with several outputs.
  EXPECT_EQ(RefusalWords("Not connected", Sink, RConturInfo{tIOError, vtInteger, ""}),
            "Not connected: one net already has more than one output or no known type");
  EXPECT_EQ(RefusalWords("Not merged", RConturInfo{tIOCircuitError, vtReal, ""}, Source),
            "Not merged: one net already runs in a loop");
  // An output and an input of the same type fit together, and an empty text means there is nothing
  // to refuse.
  EXPECT_EQ(RefusalWords("Not connected", Source, RConturInfo{tInput, vtReal, ""}), "");
  // A default description, standing for a net with nothing known about it, raises no objection
  // either.
  EXPECT_EQ(RefusalWords("Not connected", RConturInfo{}, Source), "");
}

} // namespace
