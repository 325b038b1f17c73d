#include "diagram/Block.h"

#include "DiagramTestSupport.h"

#include <gtest/gtest.h>

namespace {

const TPinSpec IntIn{1, "in", true, vtInteger};
const TPinSpec IntOut{1, "out", false, vtInteger};

// Width and Height are one less than the image's sides. One more row adds 15 pixels: 39 becomes
// 54.
TEST(TBlockPro, DefaultImageAndSize) {
  TBlockPro Block;
  EXPECT_EQ(Block.Image->Width(), 36);
  EXPECT_EQ(Block.Image->Height(), 39);
  EXPECT_EQ(Block.Width(), 35);
  EXPECT_EQ(Block.Height(), 38);
  EXPECT_EQ(Block.CellSize, (TPoint{4, 5}));
  EXPECT_TRUE(Block.Selectable);
  Block.SetBlockSize({3, 4});
  EXPECT_EQ(Block.Image->Width(), 36);
  EXPECT_EQ(Block.Image->Height(), 54);
}

// The huge width is cut to MaxImageSide and the height, negative through the cell's -5, is raised
// to 1.
TEST(TBlockPro, SizesReadFromAFileAreCut) {
  TBlockPro Block;
  Block.CellSize = {1000000, -5};
  Block.SetBlockSize({1000000, 3});
  EXPECT_EQ(Block.Image->Width(), TBlockPro::MaxImageSide);
  EXPECT_EQ(Block.Image->Height(), 1);
  EXPECT_EQ(Block.BlockSize, (TPoint{1000000, 3})) << "the stored size is kept for saving";
}

struct TSeparatorCase {
  const char* Name;
  std::vector<TPinSpec> Pins;
  bool Mirrored;
  bool LineAt13;
  bool LineAt22;
};

class TBlockSeparators : public ::testing::TestWithParam<TSeparatorCase> {};

// Column 13 holds the line beside the left pins, column 22 the one beside the right pins. Inputs
// sit left unless mirrored, so MirroredInputsOnly expects the line at 22. Prepare must follow
// AddPin, since the lines depend on the pins.
TEST_P(TBlockSeparators, DrawnOnTheSidesThatHavePins) {
  const TSeparatorCase& Case = GetParam();
  TBlockPro Block;
  Block.Mirrored = Case.Mirrored;
  for (const TPinSpec& Pin : Case.Pins)
    Block.AddPin(Pin.Position, Pin.Name, Pin.IsInput, Pin.Type);
  Block.Prepare();
  EXPECT_EQ(Block.Image->Canvas().Pixels(13, 30) == clBlue, Case.LineAt13);
  EXPECT_EQ(Block.Image->Canvas().Pixels(22, 30) == clBlue, Case.LineAt22);
  EXPECT_EQ(Block.Image->Canvas().Pixels(17, 30), clWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TBlockSeparators,
    ::testing::Values(TSeparatorCase{"InputAndOutput", {IntIn, IntOut}, false, true, true},
                      TSeparatorCase{"InputsOnly", {IntIn}, false, true, false},
                      TSeparatorCase{"OutputsOnly", {IntOut}, false, false, true},
                      TSeparatorCase{"MirroredInputsOnly", {IntIn}, true, false, true},
                      TSeparatorCase{"NoPins", {}, false, false, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(TBlockPro, SelectDrawsTheOutlineRedUntilUnselected) {
  TDiagramBench Bench;
  TBlockPro* Block = Bench.AddBlock({100, 50}, {});
  Block->Select();
  EXPECT_EQ(Block->Image->Canvas().Pixels(0, 20), clRed);
  Block->Unselect();
  EXPECT_EQ(Block->Image->Canvas().Pixels(0, 20), clBlue);
}

// Columns 3 and 30 of row 11 fall inside the left and the right pin.
TEST(TBlockPro, PinsArePaintedInTheirValueTypeColours) {
  TDiagramBench Bench;
  TBlockPro* Block = Bench.AddBlock({100, 50}, {{1, "s", true, vtString}, {1, "w", false, vtWord}});
  EXPECT_EQ(Block->Image->Canvas().Pixels(3, 11), PinColor(vtString));
  EXPECT_EQ(Block->Image->Canvas().Pixels(30, 11), PinColor(vtWord));
}

// Labels keep a gap of 2 pixels to the block: the caption starts at 50 + 39 + 2 = 91 and the
// output's label at 138. Pin labels end on the pin's row, 61. The count of 5 is the block and its
// four labels.
TEST(TBlockPro, LabelsSitAroundTheBlock) {
  TDiagramBench Bench;
  TBlockPro* Block = Bench.AddBlock({100, 50}, {IntIn, IntOut}, "Cap", "Kind");
  const TNotResizeText* Type = Block->TypeText;
  const TNotResizeText* Caption = Block->CaptionText;
  ASSERT_NE(Type, nullptr);
  ASSERT_NE(Caption, nullptr);
  EXPECT_EQ(Type->Text, "Kind");
  EXPECT_EQ(Type->Top(), 50 - Type->Image->Height() - 2);
  EXPECT_EQ(Caption->Text, "Cap");
  EXPECT_EQ(Caption->Top(), 50 + 39 + 2);
  EXPECT_EQ(Caption->Left(), 100 - (Caption->Image->Width() - 36) / 2);
  const TNotResizeText* In = Block->Pin(0)->Label;
  const TNotResizeText* Out = Block->Pin(1)->Label;
  EXPECT_EQ(In->Left(), 100 - In->Image->Width() - 2);
  EXPECT_EQ(Out->Left(), 100 + 36 + 2);
  EXPECT_EQ(In->Top(), 50 + 11 - In->Image->Height());
  EXPECT_EQ(Bench.Dispatcher.Count(), 5);
}

// The press at (105, 60) hits the pin, yet the connector's first point goes to the pin's tip,
// (100, 61). The second, index 1, starts at the pointer and is the one dragged. The pin is linked
// at once, before the release.
TEST(TBlockPro, PressOnAFreePinStartsAConnector) {
  TDiagramBench Bench;
  TBlockPro* Block = Bench.AddBlock({100, 50}, {IntIn});
  Bench.Press(105, 60);
  const auto Connects = Bench.All<TCADConnect>();
  ASSERT_EQ(Connects.size(), 1U);
  EXPECT_EQ(PointsOf(*Connects[0]), (std::vector<TPoint>{{100, 61}, {105, 60}}));
  EXPECT_EQ(Connects[0]->PointIndex(), 1);
  EXPECT_EQ(Bench.Dispatcher.DragObject, Connects[0]);
  EXPECT_EQ(Block->Pin(0)->Connect, Connects[0]);
  EXPECT_EQ(Block->Pin(0)->ConnectPoint, Connects[0]->PointAt(0));
  EXPECT_FALSE(Block->Selected);
}

// A taken pin starts no second connector, so the press drags the block. The pointer goes from
// (102, 60) to (120, 75), moving block and label by 18 and 15. The line's first point is compared
// after each move, since it must follow during the drag.
TEST(TBlockPro, PressOnAConnectedPinDragsTheBlockWithItsEnd) {
  TDiagramBench Bench;
  TBlockPro* Block = Bench.AddBlock({99, 51}, {IntIn});
  TDrawPoint* Point = Bench.AddJunction({30, 150});
  TCADConnect* Line = Bench.Wire(Block->Pin(0), Point);
  const TPoint LabelFrom{Block->Pin(0)->Label->Left(), Block->Pin(0)->Label->Top()};
  Bench.Press(102, 60);
  for (const TPoint P : {TPoint{111, 66}, TPoint{120, 75}}) {
    Bench.Move(P.X, P.Y);
    EXPECT_EQ(Line->GetPoint(0), Block->Pin(0)->AttachPlace());
  }
  Bench.Release(120, 75);
  EXPECT_EQ(Block->Left(), 117);
  EXPECT_EQ(Block->Top(), 66);
  EXPECT_EQ(Block->Pin(0)->Label->Left(), LabelFrom.X + 18);
  EXPECT_EQ(Block->Pin(0)->Label->Top(), LabelFrom.Y + 15);
  EXPECT_EQ(Line->GetPoint(1), Point->Center());
  EXPECT_EQ(Bench.All<TCADConnect>().size(), 1U);
}

struct THintCase {
  const char* Name;
  TPinSpec Pin;
  const char* Caption;
  TPoint At;
  const char* Hint;
};

class TBlockHint : public ::testing::TestWithParam<THintCase> {};

// Over the body the hint is set to empty, not left alone; the starting value tells the two apart.
// An empty caption still leaves the trailing comma and space.
TEST_P(TBlockHint, NamesDirectionTypeAndCaption) {
  const THintCase& Case = GetParam();
  TDiagramBench Bench;
  Bench.AddBlock({100, 50}, {Case.Pin}, Case.Caption);
  std::string Text = "unchanged";
  Bench.Dispatcher.GetHintAt(Case.At, Text);
  EXPECT_EQ(Text, Case.Hint);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TBlockHint,
    ::testing::Values(THintCase{"OutputWithoutCaption", IntOut, "", {130, 60}, "Output, vtInteger, "},
                      THintCase{"Input", {1, "s", true, vtString}, "Cap", {103, 60}, "Input, vtString, Cap"},
                      THintCase{"Body", IntIn, "Cap", {117, 80}, ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(TBlockPro, DeleteTakesItsLabelsAndFreesItsConnectors) {
  TDiagramBench Bench;
  TBlockPro* Block = Bench.AddBlock({100, 50}, {IntIn, IntOut});
  TDrawPoint* Point = Bench.AddJunction({30, 150});
  TCADConnect* Line = Bench.Wire(Block->Pin(0), Point);
  Bench.Move(105, 60);
  ASSERT_EQ(Bench.Dispatcher.ConnectTarget, nullptr) << "the pin is taken";
  Bench.Move(130, 60);
  ASSERT_EQ(Bench.Dispatcher.ConnectTarget, Block);
  Bench.DeleteInEvent(Block);
  EXPECT_EQ(Bench.Dispatcher.Count(), 2);
  EXPECT_TRUE(Bench.Listed(Line));
  EXPECT_TRUE(Bench.Listed(Point));
  EXPECT_EQ(Bench.Dispatcher.ConnectTarget, nullptr);
  EXPECT_TRUE(Bench.Messages.Messages.empty());
  Bench.Move(131, 61);
  Bench.Press(63, 60);
  Bench.Release(63, 60);
}

// The labels stand before the block in the list: type text 0, caption 1, pin labels 2 and 3. A pin
// is stored as connector index, point index, position, input flag, label index and value type,
// with -1 for an unset link.
TEST(TBlockPro, RecordWithPins) {
  TDiagramBench Bench;
  TBlockPro* Block =
      Bench.AddBlock({100, 50}, {{1, "a", true, vtString}, {2, "b", false, vtBoolean}});
  Block->SpareColor = clLime;
  const std::vector<uint8_t> Expected = TRecordBytes()
                                            .Base(4, 100, 50, true)
                                            .Point(4, 5)
                                            .Point(3, 3)
                                            .Int(clWhite)
                                            .Int(clBlack)
                                            .Int(clBlue)
                                            .Int(clLime)
                                            .Int(1)
                                            .Int(0)
                                            .Byte(0)
                                            .Int(2)
                                            .Int(-1).Int(-1).Int(1).Byte(1).Int(2).Byte(vtString)
                                            .Int(-1).Int(-1).Int(2).Byte(0).Int(3).Byte(vtBoolean)
                                            .Data;
  EXPECT_EQ(SaveRecord(*Block), Expected);
}

// Without a dispatcher the label links cannot be resolved and stay as the numbers read. The pin is
// an output, but the mirror flag puts it on the left, so its tip has x 0.
TEST(TBlockPro, LoadedRecordLaysOutItsPins) {
  TBlockPro Block;
  const std::vector<uint8_t> Record = TRecordBytes()
                                          .Base(7, 10, 20, true)
                                          .Point(4, 5)
                                          .Point(3, 4)
                                          .Int(clYellow)
                                          .Int(clBlack)
                                          .Int(clNavy)
                                          .Int(clBlue)
                                          .Int(3)
                                          .Int(2)
                                          .Byte(1)
                                          .Int(1)
                                          .Int(-1).Int(-1).Int(1).Byte(0).Int(5).Byte(vtReal)
                                          .Data;
  EXPECT_EQ(LoadRecord(Block, Record), 0);
  EXPECT_EQ(Block.Image->Height(), 54);
  EXPECT_TRUE(Block.Mirrored);
  EXPECT_EQ(Block.CaptionId, 3);
  EXPECT_EQ(Block.TypeTextId, 2);
  ASSERT_EQ(Block.PinCount(), 1);
  EXPECT_EQ(Block.Pin(0)->Tip, (TPoint{0, 11}));
  EXPECT_EQ(Block.Pin(0)->LabelId, 5);
  EXPECT_EQ(SaveRecord(Block).size(), Record.size());
}

// The record claims 0x40000000 pins but holds one whole pin and two numbers of a second. Reading
// stops at the first failure: the half-read pin is dropped and the error is reported once.
TEST(TBlockPro, PinCountBeyondTheRecordStopsAtItsEnd) {
  TMessageRecorder Messages;
  TBlockPro Block;
  const std::vector<uint8_t> Record = TRecordBytes()
                                          .Base(0, 0, 0, true)
                                          .Point(4, 5)
                                          .Point(3, 3)
                                          .Int(0).Int(0).Int(0).Int(0)
                                          .Int(-1).Int(-1)
                                          .Byte(0)
                                          .Int(0x40000000)
                                          .Int(-1).Int(-1).Int(1).Byte(1).Int(-1).Byte(1)
                                          .Int(-1).Int(-1)
                                          .Data;
  LoadRecord(Block, Record);
  EXPECT_EQ(Block.PinCount(), 1);
  EXPECT_EQ(Messages.Messages, std::vector<std::string>{"GetStreamError"});
}

// Pins keep their index and change sides: the input goes to x 134, the output to 99. The
// connector's end must move along with its pin. Both separator lines stay, as each side still has
// a pin.
TEST(TBlockPro, SetMirroredSwapsPinsLabelsAndConnectorEnds) {
  TDiagramBench Bench;
  TBlockPro* Block = Bench.AddBlock({99, 51}, {IntIn, IntOut});
  TDrawPoint* Point = Bench.AddJunction({30, 150});
  TCADConnect* Line = Bench.Wire(Block->Pin(1), Point);
  Block->SetMirrored(true);
  EXPECT_EQ(Block->Pin(0)->AttachPlace(), (TPoint{99 + 35, 62}));
  EXPECT_EQ(Block->Pin(1)->AttachPlace(), (TPoint{99, 62}));
  EXPECT_EQ(Line->GetPoint(0), (TPoint{99, 62}));
  EXPECT_EQ(Block->Pin(0)->Label->Left(), 99 + 36 + 2);
  EXPECT_EQ(Block->Pin(1)->Label->Left(), 99 - Block->Pin(1)->Label->Image->Width() - 2);
  EXPECT_EQ(Block->Image->Canvas().Pixels(13, 30), clBlue);
  EXPECT_EQ(Block->Image->Canvas().Pixels(22, 30), clBlue);
}

// The pins lie 15 rows apart, at image rows 11 and 26. Going from one to the other keeps the same
// target, so the highlight must follow the pin and not just the target. The last move jumps off
// the block without crossing its body and must still restore the colour.
TEST(TBlockPro, HoverHighlightsOnlyTheFreePinUnderThePointer) {
  TDiagramBench Bench;
  TBlockPro* Block = Bench.AddBlock({99, 51}, {IntIn, {2, "in2", true, vtInteger}});
  const TColor Normal = PinColor(vtInteger);
  Bench.Move(102, 60);
  EXPECT_EQ(Bench.Dispatcher.ConnectTarget, Block);
  EXPECT_EQ(Block->Image->Canvas().Pixels(3, 11), clRed);
  Bench.Move(102, 75);
  EXPECT_EQ(Block->Image->Canvas().Pixels(3, 11), Normal);
  EXPECT_EQ(Block->Image->Canvas().Pixels(3, 26), clRed);
  Bench.Move(117, 80);
  EXPECT_EQ(Bench.Dispatcher.ConnectTarget, nullptr) << "the body offers no pin";
  EXPECT_EQ(Block->Image->Canvas().Pixels(3, 26), Normal);
  Bench.Move(102, 60);
  Bench.Move(250, 250);
  EXPECT_EQ(Bench.Dispatcher.ConnectTarget, nullptr);
  EXPECT_EQ(Block->Image->Canvas().Pixels(3, 11), Normal);
}

// (84, 60) is the centre of the 6-pixel junction. The pointer passes no empty spot on the way, so
// the change of target itself must repaint the old pin.
TEST(TBlockPro, AnotherTargetTakesThePlaceOfTheLastWithoutLeavingItRed) {
  TDiagramBench Bench;
  TBlockPro* First = Bench.AddBlock({99, 51}, {IntIn});
  TDrawPoint* Point = Bench.AddJunction({81, 57});
  Bench.Move(102, 60);
  ASSERT_EQ(Bench.Dispatcher.ConnectTarget, First);
  Bench.Move(84, 60);
  EXPECT_EQ(Bench.Dispatcher.ConnectTarget, Point);
  EXPECT_EQ(First->Image->Canvas().Pixels(3, 11), PinColor(vtInteger));
}

// A press on a free pin of one of two selected blocks starts a wire inside
// the group press; once released, a move without the button is a hover and
// must not drag that wire's end off its pin.
TEST(TBlockPro, WireStartedInAGroupPressStaysPutAfterTheRelease) {
  TDiagramBench Bench;
  TBlockPro* First = Bench.AddBlock({30, 51}, {IntOut});
  TBlockPro* Second = Bench.AddBlock({30, 150}, {IntOut});
  First->Select();
  Second->Select();
  Bench.Drag({57, 60}, {{120, 60}});
  TCADConnect* Wire = First->Pin(0)->Connect;
  ASSERT_NE(Wire, nullptr);
  // Taken after the release, so a difference below comes from the hover alone.
  const std::vector<TPoint> Placed = PointsOf(*Wire);
  Bench.Move(200, 200);
  EXPECT_FALSE(Bench.Dispatcher.Dragging);
  EXPECT_EQ(PointsOf(*Wire), Placed);
}

} // namespace
