/*
 * Checks how a block's pin is laid out, hit, painted, saved and linked again after loading. The
 * layout tests add a pin to a default block and compare its triangle and connection point in
 * pixels of the block's image; the hit tests shift those same figures by the block's position. The
 * record tests compare saved bytes field by field. The TAttachLinks fixture goes the other way: it
 * loads a hand-made record into a pin, and only then turns the ids in it into objects of the
 * dispatcher's list.
 */
#include "diagram/ConnectAttach.h"

#include "DiagramTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(TIOType, NamesByOrdinal) {
  const std::vector<std::string> Names{"tNone", "tInput", "tOutput", "tIOCircuitError",
                                       "tIOError", ""};
  for (uint8_t Value = 0; Value < Names.size(); ++Value)
    EXPECT_EQ(IOTypeName(Value), Names[Value]) << int{Value};
  EXPECT_EQ(IOTypeName(255), "");
}

TEST(PinColors, ByValueTypeAndGreyBeyondTheTable) {
  const std::vector<TColor> Expected{0x0000FF, 0x008000, 0xFF0000, 0x00FFFF,
                                     0x00FF00, 0x800080, 0xC0C0C0, 0xFF00FF};
  for (uint8_t Type = 0; Type < Expected.size(); ++Type)
    EXPECT_EQ(PinColor(Type), Expected[Type]) << int{Type};
  EXPECT_EQ(PinColor(vtFont), clGray);
}

struct TLayoutCase {
  const char* Name;
  bool Mirrored;
  bool IsInput;
  int32_t Position;
  TPoint BaseTop, BaseBottom, Tip, ConnectPos;
};

class TPinLayout : public ::testing::TestWithParam<TLayoutCase> {};

// Default block: cells of 4 x 5 grid steps, 3 x 3 cells, a 36 x 39 image.
TEST_P(TPinLayout, PlacesTriangleAndConnectionPoint) {
  const TLayoutCase& Case = GetParam();
  TBlockPro Block;
  Block.Mirrored = Case.Mirrored;
  const TInOut* Pin = Block.AddPin(Case.Position, "p", Case.IsInput, vtString);
  EXPECT_EQ(Pin->BaseTop, Case.BaseTop);
  EXPECT_EQ(Pin->BaseBottom, Case.BaseBottom);
  EXPECT_EQ(Pin->Tip, Case.Tip);
  EXPECT_EQ(Pin->ConnectPos, Case.ConnectPos);
}

// The tip lies 12 pixels from the base, level with its middle: (5 + 17) / 2 = 11. The second slot
// is 15 pixels below the first, so its rows are 5 + 15 = 20, 17 + 15 = 32 and 11 + 15 = 26. A
// mirrored input has its base at 34 but connects at 35, the last column of the 36 pixel image.
INSTANTIATE_TEST_SUITE_P(
    Cases, TPinLayout,
    ::testing::Values(
        TLayoutCase{"Input", false, true, 1, {0, 5}, {0, 17}, {12, 11}, {0, 11}},
        TLayoutCase{"Output", false, false, 1, {21, 5}, {21, 17}, {33, 11}, {33, 11}},
        TLayoutCase{"MirroredInput", true, true, 1, {34, 5}, {34, 17}, {22, 11}, {35, 11}},
        TLayoutCase{"MirroredOutput", true, false, 1, {12, 5}, {12, 17}, {0, 11}, {0, 11}},
        TLayoutCase{"SecondSlot", false, true, 2, {0, 20}, {0, 32}, {12, 26}, {0, 26}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// With cell sizes and a slot number at the top of the int32_t range, the products don't fit in 32
// bits. The layout must stop at the limits of the range instead of wrapping round.
TEST(TInOut, LayoutSaturatesOnHugeSizes) {
  TBlockPro Block;
  Block.CellSize = {0x7FFFFFFF, 0x7FFFFFFF};
  const TInOut* Pin = Block.AddPin(0x7FFFFFFF, "p", false, vtString);
  EXPECT_EQ(Pin->Tip.Y, 0x7FFFFFFF);
  EXPECT_EQ(Pin->BaseTop.X, INT32_MIN);
}

TEST(TInOut, BoxIncludesItsBorders) {
  TBlockPro Block;
  Block.SetPosition(100, 50);
  const TInOut* Input = Block.AddPin(1, "in", true, vtString);
  // The block's position is added to the layout: columns 0 to 12 become 100 to 112, and rows 5 to
  // 17 become 55 to 67. Both corners belong to the box, and one pixel further is outside.
  EXPECT_TRUE(Input->ContainsPoint({100, 55}));
  EXPECT_TRUE(Input->ContainsPoint({112, 67}));
  EXPECT_FALSE(Input->ContainsPoint({100, 54}));
  EXPECT_FALSE(Input->ContainsPoint({113, 60}));
}

TEST(TInOut, MirroredOutputBoxSpansFromTheBlocksLeftEdge) {
  TBlockPro Block;
  Block.SetPosition(100, 50);
  Block.Mirrored = true;
  const TInOut* Output = Block.AddPin(1, "out", false, vtString);
  // A mirrored output has its tip at column 0 and its base at column 12, so left and right change
  // places. The box must still run from the smaller to the larger X, 100 to 112.
  EXPECT_TRUE(Output->ContainsPoint({100, 60}));
  EXPECT_TRUE(Output->ContainsPoint({112, 60}));
  EXPECT_FALSE(Output->ContainsPoint({113, 60}));
  EXPECT_FALSE(Output->ContainsPoint({99, 60}));
}

TEST(TInOut, DrawPinFillsTheTriangleAndRestoresTheBlockColours) {
  TBlockPro Block;
  Block.PenColor = clNavy;
  Block.BrushColor = clYellow;
  TInOut* Pin = Block.AddPin(1, "in", true, vtString);
  TCanvas& Canvas = Block.Image->Canvas();
  Pin->DrawPin(Canvas, clLime);
  // (3, 11) lies on the triangle's middle row. (11, 6) is within the pin's box, but so close to
  // the tip that the triangle covers only the rows next to 11, so the background must show there.
  EXPECT_EQ(Canvas.Pixels(3, 11), clLime);
  EXPECT_EQ(Canvas.Pixels(11, 6), clWhite);
  EXPECT_EQ(Canvas.Pen.Color, clNavy);
  EXPECT_EQ(Canvas.Brush.Color, clYellow);
}

TEST(TConnectAttach, UnconnectedRecordIsTwoMinusOnes) {
  TConnectAttach Attach;
  TMemoryStream Stream;
  TDrawStreamAttach Writer(&Stream);
  Attach.SaveToStream(Writer);
  // Two 32-bit values of -1 give eight bytes of 0xFF.
  EXPECT_EQ(Stream.Data(), std::vector<uint8_t>(8, 0xFF));
}

TEST(TInOut, RecordHoldsLinksPositionDirectionLabelAndType) {
  TDiagramBench Bench;
  TBlockPro* Block = Bench.AddBlock({100, 50}, {{2, "x", false, vtReal}});
  TCADConnect* Connect = Bench.AddConnect({{0, 0}, {5, 5}, {10, 61}});
  TInOut* Pin = Block->Pin(0);
  Pin->Link(Connect, Connect->PointAt(2));
  TMemoryStream Stream;
  TDrawStreamAttach Writer(&Stream);
  Pin->SaveToStream(Writer);
  // The first 2 is the index of the connector's point, the second the pin's position. Connector
  // and label are stored as their indexes in the dispatcher's list, so both must be in it when the
  // pin is saved.
  const std::vector<uint8_t> Expected = TRecordBytes()
                                            .Int(Bench.Dispatcher.IndexOf(Connect))
                                            .Int(2)
                                            .Int(2)
                                            .Byte(0)
                                            .Int(Bench.Dispatcher.IndexOf(Pin->Label))
                                            .Byte(vtReal)
                                            .Data;
  EXPECT_EQ(Stream.Data(), Expected);
}

// A drawing with a text at list index 0 and a three-point diagram connector at
// index 1; the block that holds the pin is not in the list.
class TAttachLinks : public ::testing::Test {
protected:
  // The objects are made by the bench and not read from a file, so the indexes that the records
  // refer to are set by hand. A loaded pin is given only its owner, which is why the block needs
  // the dispatcher.
  TAttachLinks() {
    Label = Bench.AddLabel("a", {0, 0});
    Connect = Bench.AddConnect({{0, 0}, {10, 0}, {20, 0}});
    Label->SavedIndex = 0;
    Connect->SavedIndex = 1;
    Block.Dispatcher = &Bench.Dispatcher;
  }

  // Loads the pin first and resolves it afterwards, as the links need the ids from the record. The
  // pin then moves into Pins, so the returned pointer stays valid until the fixture ends.
  TInOut* Resolve(int32_t ConnectId, int32_t PointId, int32_t LabelId) {
    auto Loaded = std::make_unique<TInOut>();
    Loaded->Owner = &Block;
    TRecordBytes Record;
    Record.Int(ConnectId).Int(PointId).Int(1).Byte(1).Int(LabelId).Byte(vtString);
    EXPECT_EQ(LoadRecord(Loaded, Record.Data), 0);
    Loaded->ResolveLinks();
    Pins.push_back(std::move(Loaded));
    return Pins.back().get();
  }

  // Returns the number of bytes left unread; 0 means that the pin took in the whole record.
  static int64_t LoadRecord(std::unique_ptr<TInOut>& Pin, const std::vector<uint8_t>& Bytes) {
    TMemoryStream Stream;
    Stream.SetData(Bytes);
    TDrawStreamAttach Reader(&Stream);
    Pin->LoadFromStream(Reader);
    return Stream.Remaining();
  }

  // Members are destroyed in reverse order, so the pins go first, then their owner Block, and last
  // the bench with the list that Block points to. Keep this order.
  TDiagramBench Bench;
  TNotResizeText* Label = nullptr;
  TCADConnect* Connect = nullptr;
  TBlockPro Block;
  std::vector<std::unique_ptr<TInOut>> Pins;
};

TEST_F(TAttachLinks, ResolvesConnectorEndAndLabel) {
  const TInOut* Pin = Resolve(1, 2, 0);
  EXPECT_EQ(Pin->Connect, Connect);
  EXPECT_EQ(Pin->ConnectPoint, Connect->PointAt(2));
  EXPECT_EQ(Pin->Label, Label);
  EXPECT_EQ(Pin->Position, 1);
  EXPECT_TRUE(Pin->IsInput);
  EXPECT_EQ(Pin->ValueType, vtString);
}

TEST_F(TAttachLinks, PointIdPastTheEndKeepsTheConnectorWithoutAPoint) {
  // The connector's points have the indexes 0 to 2, so 3 is the first one past the end.
  const TInOut* Pin = Resolve(1, 3, 0);
  EXPECT_EQ(Pin->Connect, Connect);
  EXPECT_EQ(Pin->ConnectPoint, nullptr);
}

TEST_F(TAttachLinks, InnerPointIsNoAttachmentPlace) {
  EXPECT_EQ(Resolve(1, 1, 0)->ConnectPoint, nullptr);
}

TEST_F(TAttachLinks, LinksToMissingOrWrongObjectsStayNull) {
  // Now the label's index equals the -1 that a record holds for no link. The lookup must not take
  // the two for a match.
  Label->SavedIndex = -1;
  const TInOut* Pin = Resolve(0, 0, 1);
  EXPECT_EQ(Pin->Connect, nullptr) << "index 0 is a text, not a connector";
  EXPECT_EQ(Pin->Label, nullptr) << "index 1 is a connector, not a text";
  const TInOut* Negative = Resolve(-1, 0, -1);
  EXPECT_EQ(Negative->Connect, nullptr);
  EXPECT_EQ(Negative->Label, nullptr) << "no index names an object with a damaged index";
  EXPECT_EQ(Resolve(99, 0, 99)->Connect, nullptr);
}

TEST_F(TAttachLinks, ShortRecordIsReportedOnce) {
  auto Pin = std::make_unique<TInOut>();
  // The record stops before the direction byte, so three fields can't be read, yet only one
  // message may appear.
  EXPECT_EQ(LoadRecord(Pin, TRecordBytes().Int(1).Int(2).Int(3).Data), 0);
  EXPECT_EQ(Bench.Messages.Messages, std::vector<std::string>{"GetStreamError"});
}

} // namespace
