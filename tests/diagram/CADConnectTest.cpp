#include "diagram/CADConnect.h"

#include "DiagramTestSupport.h"

#include <gtest/gtest.h>

namespace {

const std::string MadeConnect = "Code:12, Connect.Move->MakeConnect.";
const std::string ClosesLoop = "Code:12, Connect.Move->Not HaveContur.";
const std::string Gone = "Code:1, Connect not found!";

struct TWiringCase {
  const char* Name;
  TPinSpec From;
  TPinSpec To;
  bool Accepted;
  std::string Logged;
};

// Block A at (30, 51) and block B at (150, 51), one pin each; a connector is
// drawn from A's pin to B's pin with the mouse.
class TWiring : public ::testing::TestWithParam<TWiringCase> {};

// An input is hit 3 pixels from the left edge, an output 27: with Left 30 that gives (57, 60).
TPoint PressPointOf(const TPinSpec& Pin, int32_t Left) {
  return TPoint{Left + (Pin.IsInput ? 3 : 27), 60};
}

// Two inputs may be joined, but two outputs or unequal value types may not, whichever pin is
// pressed first. After a refusal both pins must be free again.
TEST_P(TWiring, ConnectsCompatiblePinsOnly) {
  const TWiringCase& Case = GetParam();
  TDiagramBench Bench;
  TBlockPro* A = Bench.AddBlock({30, 51}, {Case.From}, "A");
  TBlockPro* B = Bench.AddBlock({150, 51}, {Case.To}, "B");
  const TPoint Target = PressPointOf(Case.To, 150);
  Bench.Drag(PressPointOf(Case.From, 30), {{99, 60}, {99, 102}, Target});
  EXPECT_TRUE(Bench.Logged(Case.Logged));
  const auto Connects = Bench.All<TCADConnect>();
  if (!Case.Accepted) {
    EXPECT_TRUE(Connects.empty());
    EXPECT_EQ(A->Pin(0)->Connect, nullptr);
    EXPECT_EQ(B->Pin(0)->Connect, nullptr);
    return;
  }
  ASSERT_EQ(Connects.size(), 1U);
  const TCADConnect* Line = Connects[0];
  EXPECT_EQ(A->Pin(0)->Connect, Line);
  EXPECT_EQ(A->Pin(0)->ConnectPoint, Line->PointAt(0));
  EXPECT_EQ(B->Pin(0)->Connect, Line);
  EXPECT_EQ(B->Pin(0)->ConnectPoint, Line->PointAt(Line->PointCount() - 1));
  EXPECT_EQ(Line->GetPoint(0), A->Pin(0)->AttachPlace());
  EXPECT_EQ(Line->GetPoint(Line->PointCount() - 1), B->Pin(0)->AttachPlace());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TWiring,
    ::testing::Values(
        TWiringCase{"OutputToInput", {1, "o", false, vtInteger}, {1, "i", true, vtInteger}, true, MadeConnect},
        TWiringCase{"InputToInput", {1, "i", true, vtInteger}, {1, "i", true, vtInteger}, true, MadeConnect},
        TWiringCase{"InputToOutput", {1, "i", true, vtString}, {1, "o", false, vtString}, true, MadeConnect},
        TWiringCase{"OutputToOutput", {1, "o", false, vtInteger}, {1, "o", false, vtInteger}, false, Gone},
        TWiringCase{"DifferentValueTypes", {1, "o", false, vtInteger}, {1, "i", true, vtString}, false, Gone}),
    [](const auto& Info) { return std::string(Info.param.Name); });

const TPinSpec IntIn{1, "in", true, vtInteger};
const TPinSpec IntOut{1, "out", false, vtInteger};

// The press already creates a connector and links the pin. Released on the spot, it ends on its
// own block, which counts as a loop, so it is deleted.
TEST(TCADConnect, ClickOnAFreePinLeavesNoConnector) {
  TDiagramBench Bench;
  TBlockPro* A = Bench.AddBlock({30, 51}, {IntOut});
  Bench.Press(57, 60);
  Bench.Release(57, 60);
  EXPECT_TRUE(Bench.Logged(ClosesLoop));
  EXPECT_TRUE(Bench.All<TCADConnect>().empty());
  EXPECT_EQ(A->Pin(0)->Connect, nullptr);
}

// The pins would fit in direction and type, but a connector may not return to its own block.
TEST(TCADConnect, BackOntoAnotherPinOfTheSameBlockIsRefused) {
  TDiagramBench Bench;
  TBlockPro* A = Bench.AddBlock({30, 51}, {IntIn, IntOut});
  Bench.Drag({57, 60}, {{99, 60}, {99, 120}, {33, 60}});
  EXPECT_TRUE(Bench.Logged(ClosesLoop));
  EXPECT_TRUE(Bench.All<TCADConnect>().empty());
  EXPECT_EQ(A->Pin(0)->Connect, nullptr);
  EXPECT_EQ(A->Pin(1)->Connect, nullptr);
}

// From the pin's tip at (30, 62) to (27, 60) is under 4 pixels, and the release lies outside the
// block, so the length decides.
TEST(TCADConnect, ReleaseCloseToTheStartDeletesIt) {
  TDiagramBench Bench;
  Bench.AddBlock({30, 51}, {IntIn});
  Bench.Drag({33, 60}, {{27, 60}});
  EXPECT_TRUE(Bench.Logged("Code:12, Connect.Move->SmallLength. Delete"));
  EXPECT_TRUE(Bench.All<TCADConnect>().empty());
}

// The stop at (99, 60) leaves no bend, since the moves carry one and the same end point.
TEST(TCADConnect, ReleaseOverEmptyCanvasLeavesAFreeEnd) {
  TDiagramBench Bench;
  TBlockPro* A = Bench.AddBlock({30, 51}, {IntOut});
  Bench.Drag({57, 60}, {{99, 60}, {120, 90}});
  const auto Connects = Bench.All<TCADConnect>();
  ASSERT_EQ(Connects.size(), 1U);
  EXPECT_EQ(PointsOf(*Connects[0]), (std::vector<TPoint>{{63, 62}, {120, 90}}));
  EXPECT_EQ(A->Pin(0)->Connect, Connects[0]);
}

// The press is refused with a log line telling the user not to move an attached connector. The
// drag must be dropped completely, so that the move and release that follow change nothing.
TEST(TCADConnect, PressOnAnAttachedEndCancelsTheDrag) {
  TDiagramBench Bench;
  Bench.AddBlock({30, 51}, {IntOut});
  Bench.AddBlock({150, 51}, {IntIn});
  Bench.Drag({57, 60}, {{99, 60}, {153, 60}});
  TCADConnect* Line = Bench.All<TCADConnect>().at(0);
  const std::vector<TPoint> Before = PointsOf(*Line);
  // Straight after the release the connector lies on top.
  Bench.Dispatcher.MouseDown(mbLeft, 0, {150, 62});
  EXPECT_TRUE(Bench.Logged("Code:1, " + Cp1251("Не мести закачена връзка!")));
  EXPECT_FALSE(Bench.Dispatcher.Dragging);
  EXPECT_EQ(Bench.Dispatcher.DragObject, nullptr);
  Bench.Move(180, 120);
  Bench.Release(180, 120);
  EXPECT_EQ(PointsOf(*Line), Before);
  EXPECT_EQ(Bench.Dispatcher.SelectedCount(), 0);
}

// The release sweeps a bend that the drag made redundant; the dragged end is
// still the one that is attached.
TEST(TCADConnect, EndIsAttachedAfterTheReleaseSweptABend) {
  // The second drag pulls the middle of the line out to a bend at (81, 90). The third takes the
  // end to the pin at (99, 119); the straight line from (63, 62) to there passes (81, 90.5), so
  // the bend is redundant. With it gone the dragged end slides from index 2 to 1, and an index
  // remembered from before would point past the end.
  TDiagramBench Bench;
  Bench.AddBlock({30, 51}, {IntOut});
  TBlockPro* B = Bench.AddBlock({99, 108}, {IntIn});
  Bench.Drag({57, 60}, {{99, 60}});
  Bench.Drag({81, 61}, {{81, 90}});
  TCADConnect* Line = Bench.All<TCADConnect>().at(0);
  ASSERT_EQ(PointsOf(*Line), (std::vector<TPoint>{{63, 62}, {81, 90}, {99, 60}}));
  Bench.Drag({99, 60}, {{99, 90}, {99, 117}});
  EXPECT_TRUE(Bench.Logged(MadeConnect));
  EXPECT_EQ(PointsOf(*Line), (std::vector<TPoint>{{63, 62}, {99, 119}}));
  EXPECT_EQ(B->Pin(0)->Connect, Line);
  EXPECT_EQ(B->Pin(0)->ConnectPoint, Line->PointAt(1));
}

// DeleteCurrentPoint works on the point chosen by SetPointIndex, here the end on B's input. B's
// pin must drop both pointers with the point, while A's link stays.
TEST(TCADConnect, RemovingAnAttachedEndLetsThePinGo) {
  TDiagramBench Bench;
  TBlockPro* A = Bench.AddBlock({30, 51}, {IntOut});
  TBlockPro* B = Bench.AddBlock({150, 51}, {IntIn});
  TCADConnect* Line = Bench.AddConnect({{63, 62}, {81, 90}, {150, 62}});
  A->Pin(0)->Link(Line, Line->PointAt(0));
  B->Pin(0)->Link(Line, Line->PointAt(2));
  Line->SetPointIndex(2);
  Line->DeleteCurrentPoint();
  EXPECT_EQ(B->Pin(0)->Connect, nullptr);
  EXPECT_EQ(B->Pin(0)->ConnectPoint, nullptr);
  EXPECT_EQ(A->Pin(0)->ConnectPoint, Line->PointAt(0));
}

TEST(TCADConnect, DeleteFreesThePinAndTheJunctionPoint) {
  TDiagramBench Bench;
  TBlockPro* A = Bench.AddBlock({30, 51}, {IntOut});
  TDrawPoint* Point = Bench.AddJunction({150, 150});
  TCADConnect* Line = Bench.Wire(A->Pin(0), Point);
  Bench.DeleteInEvent(Line);
  EXPECT_EQ(A->Pin(0)->Connect, nullptr);
  EXPECT_EQ(A->Pin(0)->ConnectPoint, nullptr);
  EXPECT_EQ(Point->AttachCount(), 0);
}

TEST(TCADConnect, OtherEndAndItsType) {
  TDiagramBench Bench;
  TBlockPro* A = Bench.AddBlock({30, 51}, {IntOut});
  TDrawPoint* Point = Bench.AddJunction({150, 150});
  TCADConnect* Line = Bench.Wire(A->Pin(0), Point);
  // The appended point becomes the new end, so the junction's point at index 1 is now in the
  // middle. Seen from index 2 the far end is A's output; seen from index 0 it is a point attached
  // to nothing, tNone.
  Line->AddPoint({200, 200});
  TConnectPoint* Middle = Line->PointAt(1);
  EXPECT_EQ(Line->GetOtherEndConnectPoint(Line->PointAt(2)), Line->PointAt(0));
  EXPECT_EQ(Line->GetOtherEndConnectPoint(Middle), nullptr);
  EXPECT_EQ(Line->GetTypeOtherEnd(Line->PointAt(2)), tOutput);
  EXPECT_EQ(Line->GetTypeOtherEnd(Line->PointAt(0)), tNone);
  EXPECT_EQ(Line->GetTypeOtherEnd(Middle), tIOError);
  EXPECT_TRUE(Bench.Logged(
      "Code:2, " + Cp1251("Търси се край на връзка при PointIndex не сочещ в края ?!?!?")));
}

// A three-segment connector between two junction points.
class TSplit : public ::testing::Test {
protected:
  TSplit() {
    First = Bench.AddJunction({30, 30});
    Last = Bench.AddJunction({150, 90});
    Line = Bench.AddConnect({{33, 33}, {90, 33}, {90, 93}, {153, 93}});
    First->AttachEnd(Line, Line->PointAt(0));
    Last->AttachEnd(Line, Line->PointAt(3));
  }

  TDiagramBench Bench;
  TDrawPoint* First = nullptr;
  TDrawPoint* Last = nullptr;
  TCADConnect* Line = nullptr;
};

// The double click hits the vertical segment halfway. The junction's corner goes to (90, 63), so
// both halves meet at its centre, (93, 66). Two new connectors replace the old one, and the outer
// junctions must be relinked to the points of the new objects.
TEST_F(TSplit, DoubleClickSplitsAtANewJunctionPoint) {
  Bench.DoubleClick(90, 63);
  EXPECT_FALSE(Bench.Listed(Line));
  const auto Connects = Bench.All<TCADConnect>();
  ASSERT_EQ(Connects.size(), 2U);
  TCADConnect* Head = Connects[0];
  TCADConnect* Tail = Connects[1];
  const auto Points = Bench.All<TDrawPoint>();
  ASSERT_EQ(Points.size(), 3U);
  TDrawPoint* Joint = Points[2];
  EXPECT_EQ(Joint->GetRect(), (TRect{90, 63, 96, 69}));
  EXPECT_EQ(Head->GetPoint(0), (TPoint{33, 33}));
  EXPECT_EQ(PointOf(Head->PointAt(Head->PointCount() - 1)), Joint->Center());
  EXPECT_EQ(Tail->GetPoint(0), Joint->Center());
  EXPECT_EQ(Tail->GetPoint(Tail->PointCount() - 1), (TPoint{153, 93}));
  ASSERT_EQ(Joint->AttachCount(), 2);
  EXPECT_EQ(Joint->Attach(0)->ConnectPoint, Head->PointAt(Head->PointCount() - 1));
  EXPECT_EQ(Joint->Attach(1)->ConnectPoint, Tail->PointAt(0));
  EXPECT_EQ(First->Attach(0)->Connect, Head);
  EXPECT_EQ(First->Attach(0)->ConnectPoint, Head->PointAt(0));
  EXPECT_EQ(Last->Attach(0)->Connect, Tail);
  EXPECT_EQ(Last->Attach(0)->ConnectPoint, Tail->PointAt(Tail->PointCount() - 1));
}

// The click is 9 pixels from the line's start. Nothing is split and no junction is placed; the
// other connector is the fixture's.
TEST_F(TSplit, NoSplitThatLeavesAShortPiece) {
  TCADConnect* Free = Bench.AddConnect({{30, 201}, {120, 201}});
  Bench.DoubleClick(39, 201);
  EXPECT_TRUE(Bench.Listed(Free));
  EXPECT_EQ(Bench.All<TDrawPoint>().size(), 2U);
  EXPECT_EQ(Bench.All<TCADConnect>().size(), 2U);
}

// The release at (87, 201) is 3 pixels from B's end. In the new connector (90, 201) takes the
// place of the dragged end. The message describes the dragged net first, then the other; without
// pins both read tNone and vtError.
TEST(TCADConnect, ReleasedNearAFreeEndMergesBothConnectors) {
  TDiagramBench Bench;
  TCADConnect* A = Bench.AddConnect({{21, 201}, {81, 201}});
  TCADConnect* B = Bench.AddConnect({{90, 201}, {150, 231}});
  Bench.Drag({81, 201}, {{87, 201}});
  EXPECT_EQ(Bench.Messages.Messages,
            std::vector<std::string>{"tNone, vtError,  ---- tNone, vtError, "});
  EXPECT_FALSE(Bench.Listed(A));
  EXPECT_FALSE(Bench.Listed(B));
  const auto Connects = Bench.All<TCADConnect>();
  ASSERT_EQ(Connects.size(), 1U);
  EXPECT_EQ(PointsOf(*Connects[0]), (std::vector<TPoint>{{21, 201}, {90, 201}, {150, 231}}));
  EXPECT_FALSE(Bench.Dispatcher.Dragging);
}

// The second drag stops 3 pixels off the first free end both ways. The merged points run from the
// dragged connector's far end, so Sink holds the first point and Source the last.
TEST(TCADConnect, MergeKeepsTheFarEndsAttached) {
  TDiagramBench Bench;
  TBlockPro* Source = Bench.AddBlock({30, 51}, {IntOut}, "S");
  TBlockPro* Sink = Bench.AddBlock({240, 51}, {IntIn}, "T");
  Bench.Drag({57, 60}, {{99, 60}, {120, 90}});
  Bench.Drag({243, 60}, {{180, 60}, {123, 93}});
  EXPECT_EQ(Bench.Messages.Messages,
            std::vector<std::string>{"tInput, vtInteger,  ---- tOutput, vtInteger, S"});
  const auto Connects = Bench.All<TCADConnect>();
  ASSERT_EQ(Connects.size(), 1U);
  EXPECT_EQ(Sink->Pin(0)->ConnectPoint, Connects[0]->PointAt(0));
  EXPECT_EQ(Source->Pin(0)->ConnectPoint,
            Connects[0]->PointAt(Connects[0]->PointCount() - 1));
}

// Both nets have an output as source. The dragged connector is deleted, while the one that was
// waiting keeps its points.
TEST(TCADConnect, MergeOfTwoSourcesIsRefused) {
  TDiagramBench Bench;
  Bench.AddBlock({30, 51}, {IntOut}, "X");
  TBlockPro* Y = Bench.AddBlock({30, 150}, {IntOut}, "Y");
  Bench.Drag({57, 60}, {{99, 60}, {120, 60}});
  Bench.Drag({57, 159}, {{99, 120}, {123, 63}});
  EXPECT_EQ(Bench.Messages.Messages,
            std::vector<std::string>{"tOutput, vtInteger, Y ---- tOutput, vtInteger, X"});
  EXPECT_TRUE(Bench.Logged("Code:10, " + Cp1251("Несъвместими контури!")));
  const auto Connects = Bench.All<TCADConnect>();
  ASSERT_EQ(Connects.size(), 1U);
  EXPECT_EQ(PointsOf(*Connects[0]), (std::vector<TPoint>{{63, 62}, {120, 60}}));
  EXPECT_EQ(Y->Pin(0)->Connect, nullptr);
}

TEST(TCADConnect, MergeThatClosesALoopIsRefused) {
  TDiagramBench Bench;
  const auto [Point, Up, Down] = DragIntoALoop(Bench);
  EXPECT_TRUE(Bench.Logged("Code:10, " + Cp1251("Несъвместими контури!")));
  EXPECT_FALSE(Bench.Logged(ClosesLoop)) << "the attach path's code is not the join's";
  EXPECT_TRUE(Bench.Listed(Up));
  EXPECT_FALSE(Bench.Listed(Down));
  ASSERT_EQ(Point->AttachCount(), 1);
  EXPECT_EQ(Point->Attach(0)->Connect, Up);
}

struct TJunctionCase {
  const char* Name;
  TPinSpec From;
  bool Accepted;
  std::string Logged;
};

// Block X's integer output is wired to a junction point; a connector is then
// drawn from block Y's pin onto that point.
class TJunctionWiring : public ::testing::TestWithParam<TJunctionCase> {};

// The new pin is compared with X's output, which is found through the wire on the junction. The
// log line names the dragged net first, then the one behind the point. After a refusal X's wire is
// the one connector left.
TEST_P(TJunctionWiring, TheNetBehindThePointDecides) {
  const TJunctionCase& Case = GetParam();
  TDiagramBench Bench;
  TBlockPro* X = Bench.AddBlock({30, 51}, {IntOut}, "X");
  TDrawPoint* Point = Bench.AddJunction({150, 150});
  Bench.Wire(X->Pin(0), Point);
  TBlockPro* Y = Bench.AddBlock({30, 150}, {Case.From}, "Y");
  Bench.Drag({30 + (Case.From.IsInput ? 3 : 27), 159}, {{99, 159}, {99, 200}, {153, 153}});
  EXPECT_TRUE(Bench.Logged(Case.Logged)) << ::testing::PrintToString(Bench.Memo.Lines);
  EXPECT_EQ(Point->AttachCount(), Case.Accepted ? 2 : 1);
  EXPECT_EQ(Y->Pin(0)->Connect != nullptr, Case.Accepted);
  EXPECT_EQ(Bench.All<TCADConnect>().size(), Case.Accepted ? 2U : 1U);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TJunctionWiring,
    ::testing::Values(
        TJunctionCase{"InputOfTheSameType", {1, "i", true, vtInteger}, true, MadeConnect},
        TJunctionCase{"SecondSource", {1, "o", false, vtInteger}, false,
                      "Code:1, tOutput, vtInteger, Y---tOutput, vtInteger, X"},
        TJunctionCase{"OtherValueType", {1, "i", true, vtString}, false,
                      "Code:1, tInput, vtString, ---tOutput, vtInteger, X"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Two junction points wired together; each holds a connector with a free end.
class TTwoJunctions : public ::testing::Test {
protected:
  TTwoJunctions() {
    Bench.Wire(First, Second);
    First->AttachEnd(Up, Up->PointAt(0));
    Second->AttachEnd(Down, Down->PointAt(0));
  }

  // Bench must stay the first member: the initializers below use it and run in declaration order,
  // before the constructor's body makes the links.
  TDiagramBench Bench;
  TDrawPoint* First = Bench.AddJunction({150, 150});
  TDrawPoint* Second = Bench.AddJunction({250, 150});
  TCADConnect* Up = Bench.AddConnect({{153, 153}, {210, 90}});
  TCADConnect* Down = Bench.AddConnect({{253, 153}, {210, 220}});
};

// Up hangs on First and the wire leads on to Second, so reaching Second closes a ring. The wire
// stays at First, the wire and Down at Second.
TEST_F(TTwoJunctions, AttachingAFreeEndToTheOtherPointIsRefused) {
  Bench.Drag({210, 90}, {{230, 120}, {253, 153}});
  EXPECT_TRUE(Bench.Logged(ClosesLoop));
  EXPECT_FALSE(Bench.Listed(Up)) << "a connector of two points goes with its end";
  EXPECT_EQ(First->AttachCount(), 1);
  EXPECT_EQ(Second->AttachCount(), 2);
}

// The ring would run through Up, First, the wire, Second and Down, so the search must pass more
// than one junction.
TEST_F(TTwoJunctions, MergingTheFreeEndsIsRefused) {
  Bench.Drag({210, 220}, {{210, 93}});
  EXPECT_TRUE(Bench.Logged("Code:10, " + Cp1251("Несъвместими контури!")));
  EXPECT_TRUE(Bench.Listed(Up));
  EXPECT_EQ(Bench.All<TCADConnect>().size(), 2U) << "the wire and Up";
}

// The press at (40, 80) lands on the body. The block moves by 30 both ways and takes the pin's end
// along.
TEST(TCADConnect, DraggedBlockCarriesTheAttachedEnds) {
  TDiagramBench Bench;
  TBlockPro* A = Bench.AddBlock({30, 51}, {IntOut}, "A");
  TDrawPoint* Point = Bench.AddJunction({150, 150});
  TCADConnect* Line = Bench.Wire(A->Pin(0), Point);
  const TPoint Before = A->Pin(0)->AttachPlace();
  Bench.Drag({40, 80}, {{55, 95}, {70, 110}});
  EXPECT_EQ(A->Left(), 60);
  EXPECT_EQ(A->Top(), 81);
  EXPECT_EQ(A->Pin(0)->AttachPlace(), (TPoint{Before.X + 30, Before.Y + 30}));
  EXPECT_EQ(Line->GetPoint(0), A->Pin(0)->AttachPlace());
  EXPECT_EQ(Line->GetPoint(Line->PointCount() - 1), Point->Center());
  EXPECT_EQ(A->Pin(0)->Connect, Line);
}

} // namespace
