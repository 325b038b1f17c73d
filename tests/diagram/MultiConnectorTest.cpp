/*
 * Checks the junction point of a diagram: its picture, its saved record, what a press on it
 * starts, and how it answers for the net around it. The record tests compare raw bytes, while the
 * press tests drive a TDiagramBench with a fake clock, because the length of the hold decides
 * between moving the point and drawing a new connector. Ends are tied to a junction explicitly,
 * through AttachEnd or Wire.
 */
#include "diagram/MultiConnector.h"

#include "DiagramTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(TDrawPoint, ConstructedAsSevenPixelBlackSquare) {
  TDrawPoint Point;
  Point.SetPosition(99, 60);
  EXPECT_EQ(Point.Image->Width(), 7);
  EXPECT_EQ(Point.Image->Height(), 7);
  // Rectangles include their right and bottom edges: seven pixels starting at 99 end at 99 + 6 =
  // 105, and the centre is 99 + 3 = 102.
  EXPECT_EQ(Point.GetRect(), (TRect{99, 60, 105, 66}));
  EXPECT_EQ(Point.Center(), (TPoint{102, 63}));
  EXPECT_EQ(Point.Color, clBlack);
  EXPECT_TRUE(Point.Selectable);
  EXPECT_FALSE(Point.TypeVisited());
}

TEST(TDrawPoint, FreshRecordAddsColourAndZeroCount) {
  TDrawPoint Point;
  // The eight bytes are two 32-bit values after the base record: the colour, zero for clBlack, and
  // the attachment count.
  EXPECT_EQ(AfterBaseRecord(SaveRecord(Point)), std::vector<uint8_t>(8, 0));
}

TEST(TDrawPoint, RecordListsItsAttachments) {
  TDiagramBench Bench;
  TDrawPoint* Point = Bench.AddJunction({30, 30});
  Point->Color = clNavy;
  TCADConnect* A = Bench.AddConnect({{0, 0}, {10, 10}});
  TCADConnect* B = Bench.AddConnect({{50, 50}, {60, 60}, {70, 70}});
  Point->AttachEnd(A, A->PointAt(1));
  Point->AttachEnd(B, B->PointAt(0));
  // After the colour and the count of 2, each attachment is a pair: the connector's number, here
  // its place in the list, then the index of the held point. The junction is object 0, so A gives
  // 1, 1 and B gives 2, 0.
  const std::vector<uint8_t> Expected =
      TRecordBytes().Base(0, 30, 30, true).Int(clNavy).Int(2).Int(1).Int(1).Int(2).Int(0).Data;
  EXPECT_EQ(SaveRecord(*Point), Expected);
}

TEST(TDrawPoint, CountBeyondTheRecordStopsAtItsEnd) {
  TMessageRecorder Messages;
  TDrawPoint Point;
  // The count promises far more than the bytes hold: one whole pair (4, 0) and half of a second
  // (5). Only the whole pair becomes an attachment, and the error is reported once.
  const std::vector<uint8_t> Record =
      TRecordBytes().Base(3, 1, 2, true).Int(0).Int(0x7FFFFFFF).Int(4).Int(0).Int(5).Data;
  EXPECT_EQ(LoadRecord(Point, Record), 0);
  ASSERT_EQ(Point.AttachCount(), 1);
  EXPECT_EQ(Point.Attach(0)->ConnectId, 4);
  EXPECT_EQ(Point.Attach(0)->Owner, &Point);
  EXPECT_EQ(Messages.Messages, std::vector<std::string>{"GetStreamError"});
}

// A junction point at (60, 150) with a connector from its centre to (150, 150).
class TJunctionPress : public ::testing::Test {
protected:
  TJunctionPress() {
    Point = Bench.AddJunction({60, 150});
    Line = Bench.AddConnect({{63, 153}, {150, 153}});
    Point->AttachEnd(Line, Line->PointAt(0));
  }

  TDiagramBench Bench;
  TDrawPoint* Point = nullptr;
  TCADConnect* Line = nullptr;
};

TEST_F(TJunctionPress, HeldPressStartsANewConnectorFromTheCentre) {
  Bench.Clock.Now = 1000;
  Bench.Press(63, 153);
  // The hold is 1600 - 1000 = 600 ms, over the limit of 500, so the move starts a connector
  // instead of shifting the point.
  Bench.Clock.Now = 1600;
  Bench.Move(90, 180);
  EXPECT_TRUE(Bench.Logged("Code:100, New Connection With DrawPoint"));
  EXPECT_EQ(Point->GetRect(), (TRect{60, 150, 66, 156}));
  const auto Connects = Bench.All<TCADConnect>();
  ASSERT_EQ(Connects.size(), 2U);
  TCADConnect* Started = Connects.back();
  EXPECT_EQ(PointsOf(*Started), (std::vector<TPoint>{{63, 153}, {90, 180}}));
  EXPECT_EQ(Bench.Dispatcher.DragObject, Started);
  EXPECT_EQ(Started->PointIndex(), 1);
  ASSERT_EQ(Point->AttachCount(), 2);
  EXPECT_EQ(Point->Attach(1)->ConnectPoint, Started->PointAt(0));
  Bench.Move(120, 210);
  Bench.Release(120, 210);
  EXPECT_EQ(PointsOf(*Started), (std::vector<TPoint>{{63, 153}, {120, 210}}));
}

TEST_F(TJunctionPress, ExactlyHalfASecondStillMovesThePoint) {
  Bench.Clock.Now = 1000;
  Bench.Press(63, 153);
  // 1500 - 1000 is exactly 500 ms, and only a longer hold starts a connector.
  Bench.Clock.Now = 1500;
  Bench.Move(72, 162);
  EXPECT_EQ(Bench.All<TCADConnect>().size(), 1U);
  EXPECT_FALSE(Point->Held);
}

TEST_F(TJunctionPress, MoveAtOnceDragsThePointWithItsEnds) {
  Bench.Press(63, 153);
  Bench.Move(72, 162);
  Bench.Move(81, 171);
  Bench.Release(81, 171);
  EXPECT_NE(Point->GetRect(), (TRect{60, 150, 66, 156}));
  // The attached end must follow the centre wherever the point lands, while the free end stays.
  EXPECT_EQ(Line->GetPoint(0), Point->Center());
  EXPECT_EQ(Line->GetPoint(1), (TPoint{150, 153}));
  EXPECT_EQ(Bench.All<TCADConnect>().size(), 1U);
}

TEST_F(TJunctionPress, WithTwoSelectedAHeldPressMovesThePoint) {
  TDrawPoint* Other = Bench.AddJunction({150, 60});
  Bench.Press(153, 63, ssShift);
  Bench.Press(63, 153, ssShift);
  ASSERT_EQ(Bench.Dispatcher.SelectedCount(), 2);
  Bench.Press(63, 153);
  // The clock moves on after the press to imitate a long hold; with two objects selected both of
  // them must move instead.
  Bench.Clock.Now = 600;
  Bench.Move(72, 162);
  Bench.Release(72, 162);
  EXPECT_FALSE(Bench.Logged("Code:100, New Connection With DrawPoint"));
  EXPECT_EQ(Bench.All<TCADConnect>().size(), 1U);
  EXPECT_NE(Point->GetRect(), (TRect{60, 150, 66, 156}));
  EXPECT_NE(Other->GetRect(), (TRect{150, 60, 156, 66}));
}

TEST(TDrawPoint, DisconnectKeepsTheOtherAttachmentsInOrder) {
  TDiagramBench Bench;
  TDrawPoint* Point = Bench.AddJunction({60, 60});
  std::vector<TCADConnect*> Lines;
  for (int32_t I = 0; I < 3; ++I) {
    Lines.push_back(Bench.AddConnect({{63, 63}, {100, 30 + 30 * I}}));
    Point->AttachEnd(Lines.back(), Lines.back()->PointAt(0));
  }
  // The scope stays open to the end of the test, so the checks run before it closes.
  TDrawDispecherPro::TEventScope Scope(Bench.Dispatcher);
  Lines[1]->Delete();
  ASSERT_EQ(Point->AttachCount(), 2);
  EXPECT_EQ(Point->Attach(0)->Connect, Lines[0]);
  EXPECT_EQ(Point->Attach(1)->Connect, Lines[2]);
}

TEST(TDrawPoint, HighlightPaintsTheWholeSquareRed) {
  TDiagramBench Bench;
  TDrawPoint* Point = Bench.AddJunction({60, 60});
  Point->Color = clGreen;
  Point->Prepare();
  // The position given is far from the junction at (60, 60): a junction is one target as a whole,
  // so it lights up regardless.
  EXPECT_TRUE(Point->HighlightTarget({0, 0}));
  EXPECT_EQ(Point->Image->Canvas().Pixels(0, 0), clRed);
  EXPECT_EQ(Point->Image->Canvas().Pixels(5, 5), clRed);
  Point->UnhighlightTarget();
  EXPECT_EQ(Point->Image->Canvas().Pixels(5, 5), clGreen);
}

TEST(TDrawPoint, TypeQueryFindsTheSourceAndCatchesLoops) {
  TDiagramBench Bench;
  TBlockPro* Source = Bench.AddBlock({30, 30}, {{1, "o", false, vtInteger}});
  TDrawPoint* A = Bench.AddJunction({150, 60});
  TDrawPoint* B = Bench.AddJunction({150, 150});
  Bench.Wire(Source->Pin(0), A);
  Bench.Wire(A, B);
  EXPECT_EQ(B->GetAttachType(nullptr), tOutput);
  EXPECT_EQ(B->GetAttachType(nullptr), tOutput) << "every question starts afresh";
  // A second wire between the same two junctions closes a ring, which outranks the output still
  // reachable from A.
  Bench.Wire(B, A);
  EXPECT_EQ(B->GetAttachType(nullptr), tIOCircuitError);
}

} // namespace
