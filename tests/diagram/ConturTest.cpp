/*
 * Checks the trace that finds what a net of connectors and junction points carries, and the
 * helpers that join two connectors at their ends. The trace starts at a junction point or behind a
 * pin, follows the wires and fills an RConturInfo with direction, value type and source name,
 * which the tests compare as text. The fixture gives every trace test a fresh bench with one
 * junction point, to which blocks are wired. The joining tests work on the connectors' points
 * alone, except for the search, which needs a dispatcher.
 */
#include "diagram/Contur.h"

#include "DiagramTestSupport.h"

#include <gtest/gtest.h>
#include <pthread.h>

namespace {

struct TJoinCase {
  RConturInfo A;
  RConturInfo B;
  bool Incompatible;
};

TEST(ContursIncompatible, JoiningRule) {
  // A side with tNone joins with anything, even an error. Otherwise the value types must agree,
  // two outputs clash even with the same type, and a side already in error joins with no input.
  const TJoinCase Cases[] = {
      {{tInput, vtString, ""}, {tOutput, vtString, "S"}, false},
      {{tOutput, vtString, "S"}, {tOutput, vtString, "T"}, true},
      {{tNone, vtReal, ""}, {tIOError, vtByte, ""}, false},
      {{tIOError, vtByte, ""}, {tNone, vtError, ""}, false},
      {{tInput, vtString, ""}, {tInput, vtByte, ""}, true},
      {{tInput, vtString, ""}, {tInput, vtString, ""}, false},
      {{tIOError, vtString, ""}, {tInput, vtString, ""}, true},
      {{tInput, vtString, ""}, {tIOCircuitError, vtString, ""}, true},
  };
  for (const TJoinCase& Case : Cases) {
    EXPECT_EQ(ContursIncompatible(Case.A, Case.B), Case.Incompatible)
        << ConturInfoText(Case.A) << " | " << ConturInfoText(Case.B);
    // The rule must not depend on which side comes first.
    EXPECT_EQ(ContursIncompatible(Case.B, Case.A), Case.Incompatible);
  }
}

const TPinSpec IntIn{1, "in", true, vtInteger};
const TPinSpec IntOut{1, "out", false, vtInteger};

class TJunctionContur : public ::testing::Test {
protected:
  std::string TextOfPoint() {
    RConturInfo Info;
    ConturInfoOfPoint(Bench.Dispatcher, Point, Info);
    return ConturInfoText(Info);
  }

  TDiagramBench Bench;
  TDrawPoint* Point = Bench.AddJunction({150, 150});
};

TEST_F(TJunctionContur, AttachedToNothing) { EXPECT_EQ(TextOfPoint(), "tNone, vtError, "); }

TEST_F(TJunctionContur, OneSourceAndTwoInputs) {
  Bench.Wire(Bench.AddBlock({30, 30}, {IntOut}, "A")->Pin(0), Point);
  Bench.Wire(Bench.AddBlock({240, 30}, {IntIn}, "B")->Pin(0), Point);
  Bench.Wire(Bench.AddBlock({240, 200}, {IntIn}, "C")->Pin(0), Point);
  EXPECT_EQ(TextOfPoint(), "tOutput, vtInteger, A");
  std::string Hint;
  Bench.Move(152, 152);
  Bench.Dispatcher.GetHintAt({152, 152}, Hint);
  EXPECT_EQ(Hint, "tOutput, vtInteger, A");
}

TEST_F(TJunctionContur, TwoSourcesThroughASecondPoint) {
  TDrawPoint* Far = Bench.AddJunction({150, 240});
  Bench.Wire(Point, Far);
  Bench.Wire(Bench.AddBlock({30, 30}, {{1, "s", false, vtString}}, "A")->Pin(0), Point);
  Bench.Wire(Bench.AddBlock({30, 200}, {IntOut}, "B")->Pin(0), Far);
  // Two outputs on one net make an error, and no source is named. The type shown is still that of
  // A's pin.
  EXPECT_EQ(TextOfPoint(), "tIOError, vtString, ");
}

TEST_F(TJunctionContur, ABlockReachedTwiceCountsTheFirstPinReached) {
  TBlockPro* Block = Bench.AddBlock({240, 120}, {{1, "a", true, vtString}, {2, "b", true, vtByte}});
  TDrawPoint* Far = Bench.AddJunction({150, 240});
  Bench.Wire(Point, Far);
  // Pin 1 is wired before pin 0, and this order decides which of them the trace meets first. So
  // the net gets vtByte from pin 1, and pin 0 stays unmarked.
  Bench.Wire(Block->Pin(1), Far);
  Bench.Wire(Block->Pin(0), Far);
  EXPECT_EQ(TextOfPoint(), "tInput, vtByte, ");
  EXPECT_FALSE(Block->Pin(0)->Marked);
  EXPECT_TRUE(Block->Pin(1)->Marked);
}

TEST_F(TJunctionContur, BehindAPinIsThatPinAlone) {
  TBlockPro* Block = Bench.AddBlock({30, 30}, {IntOut, IntIn}, "A");
  Bench.Wire(Block->Pin(0), Point);
  RConturInfo Info;
  ConturInfoBehind(Bench.Dispatcher, Block->Pin(0), Info);
  EXPECT_EQ(Info, (RConturInfo{tOutput, vtInteger, "A"}));
  // Info still holds the values of A here. A null pin must reset it and not leave the old result.
  ConturInfoBehind(Bench.Dispatcher, nullptr, Info);
  EXPECT_EQ(Info, RConturInfo{});
}

TEST_F(TJunctionContur, EndWithoutItsPointIsReported) {
  TCADConnect* Line = Bench.AddConnect({{153, 153}, {300, 153}});
  Point->AttachEnd(Line, Line->PointAt(0));
  // Keeps the connector but drops its point, so the trace can't tell which end is the other one.
  // It must report this and go on as if nothing were attached.
  Point->Attach(0)->Link(Point->Attach(0)->Connect, nullptr);
  EXPECT_EQ(TextOfPoint(), "tNone, vtError, ");
  EXPECT_EQ(Bench.Messages.Messages,
            std::vector<std::string>{"Error GetOtherEndConnectPoint In MarkContur"});
}

// Carries the input to the thread and the text back, as a pthread function takes a single pointer.
struct TChainRun {
  TDiagramBench* Bench;
  TDrawPoint* Start;
  std::string Text;
};

void* TraceChain(void* Argument) {
  auto* Run = static_cast<TChainRun*>(Argument);
  RConturInfo Info;
  ConturInfoOfPoint(Run->Bench->Dispatcher, Run->Start, Info);
  Run->Text = ConturInfoText(Info);
  return nullptr;
}

// The trace keeps its work on the heap: a chain of thousands of junction
// points is traced on a small stack.
TEST(ConturTrace, LongChainOnASmallStack) {
  TDiagramBench Bench;
  TDrawPoint* Previous = Bench.AddJunction({0, 0});
  Bench.Wire(Bench.AddBlock({30, 30}, {IntOut}, "S")->Pin(0), Previous);
  for (int32_t I = 1; I < 3000; ++I) {
    TDrawPoint* Next = Bench.AddJunction({I % 300, I / 300});
    Bench.Wire(Previous, Next);
    Previous = Next;
  }
  // The source hangs on the first point and the trace starts at the last, so it has to pass all
  // 3000 points to find S.
  TChainRun Run{&Bench, Previous, ""};
  pthread_attr_t Attributes;
  pthread_attr_init(&Attributes);
  pthread_attr_setstacksize(&Attributes, 256 * 1024);
  pthread_t Thread;
  ASSERT_EQ(pthread_create(&Thread, &Attributes, TraceChain, &Run), 0);
  // Run lives on this function's stack and the thread writes to it, so the join must come before
  // Text is read and before the function returns.
  pthread_join(Thread, nullptr);
  pthread_attr_destroy(&Attributes);
  EXPECT_EQ(Run.Text, "tOutput, vtInteger, S");
}

struct TEndCase {
  std::vector<TPoint> Points;
  TPoint At;
  int32_t End;
};

TEST(EndAt, NamesTheEndNearThePoint) {
  // The answer is the index of the end point, so 2 for the last of three. An inner point doesn't
  // count. In the fourth case both ends are close to the point, so neither is named.
  const TEndCase Cases[] = {
      {{{0, 0}, {30, 0}, {60, 0}}, {2, 3}, 0},
      {{{0, 0}, {30, 0}, {60, 0}}, {58, -4}, 2},
      {{{0, 0}, {30, 0}, {60, 0}}, {30, 0}, -1},
      {{{0, 0}, {30, 30}, {4, 5}}, {0, 0}, -1},
      {{}, {0, 0}, -1},
  };
  for (const TEndCase& Case : Cases) {
    TCADConnect Connect;
    for (const TPoint& P : Case.Points)
      Connect.AddPoint(P);
    EXPECT_EQ(EndAt(Connect, Case.At), Case.End);
  }
}

TEST(AppendPoints, PutsTheJointInTheMiddle) {
  TCADConnect A;
  TCADConnect B;
  for (const TPoint& P : {TPoint{0, 0}, TPoint{10, 0}})
    A.AddPoint(P);
  for (const TPoint& P : {TPoint{10, 3}, TPoint{20, 20}, TPoint{30, 30}})
    B.AddPoint(P);
  // The index names the end that becomes the joint. Points added to an empty connector end with
  // the joint, and points added to a filled one begin with it, which turns the order round where
  // needed: A from end 0 gives (10, 0), (0, 0).
  TCADConnect FromLast;
  AppendPoints(A, 1, FromLast);
  AppendPoints(B, 0, FromLast);
  EXPECT_EQ(PointsOf(FromLast),
            (std::vector<TPoint>{{0, 0}, {10, 0}, {10, 3}, {20, 20}, {30, 30}}));
  TCADConnect FromFirst;
  AppendPoints(A, 0, FromFirst);
  AppendPoints(B, 2, FromFirst);
  EXPECT_EQ(PointsOf(FromFirst),
            (std::vector<TPoint>{{10, 0}, {0, 0}, {30, 30}, {20, 20}, {10, 3}}));
}

TEST(FindJoinableConnect, SkipsAConnectorWhoseNearFirstEndIsAttached) {
  TDiagramBench Bench;
  TDrawPoint* Point = Bench.AddJunction({97, 97});
  TCADConnect* Attached = Bench.AddConnect({{100, 100}, {104, 104}});
  Point->AttachEnd(Attached, Attached->PointAt(0));
  TCADConnect* Free = Bench.AddConnect({{200, 200}, {102, 102}});
  // This end lies exactly on the searched point, so the search must leave out the connector passed
  // as its own.
  TCADConnect* Own = Bench.AddConnect({{101, 101}, {0, 0}});
  TCADConnect* Found = nullptr;
  int32_t Index = 7;
  FindJoinableConnect(Bench.Dispatcher, {101, 101}, Own, Found, Index);
  EXPECT_EQ(Found, Free);
  EXPECT_EQ(Index, 0);
  // No connector ends here. Both outputs must be overwritten, or the caller would go on with the
  // last hit.
  FindJoinableConnect(Bench.Dispatcher, {50, 250}, Own, Found, Index);
  EXPECT_EQ(Found, nullptr);
  EXPECT_EQ(Index, -1);
}

} // namespace
