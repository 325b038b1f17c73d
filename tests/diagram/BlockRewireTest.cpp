#include "diagram/BlockRewire.h"

#include "tests/diagram/DiagramTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A block with one wired input "a" (vtInteger, position 1) whose wire runs
// to a junction point, and a replacement block at the same place.
class BlockRewireTest : public ::testing::Test {
protected:
  TBlockPro* Old() {
    if (OldBlock == nullptr) {
      OldBlock = Bench.AddBlock({100, 50}, {{1, "a", true, vtInteger}});
      Junction = Bench.AddJunction({20, 50});
      Wire = Bench.Wire(OldBlock->Pin(0), Junction);
    }
    return OldBlock;
  }

  TDiagramBench Bench;
  TBlockPro* OldBlock = nullptr;
  TDrawPoint* Junction = nullptr;
  TCADConnect* Wire = nullptr;
};

struct RMatchCase {
  const char* What;
  TPinSpec NewPin;
  bool Kept;
};

class BlockRewireMatchTest : public BlockRewireTest,
                             public ::testing::WithParamInterface<RMatchCase> {};

// The name (without regard to Latin case), the direction and the value type
// are the key; the position is not.
TEST_P(BlockRewireMatchTest, WireFollowsOnlyAPinOfTheSameNameDirectionAndValueType) {
  TBlockPro* From = Old();
  const TPoint WasAt = From->Pin(0)->AttachPlace();
  TBlockPro* To = Bench.AddBlock({100, 50}, {GetParam().NewPin});
  const RRewired Done = MoveWires(*From, *To);
  EXPECT_EQ(From->Pin(0)->Connect, nullptr) << "the old pin lets go in every case";
  EXPECT_EQ(Done.Kept + Done.Freed, 1);
  if (GetParam().Kept) {
    EXPECT_EQ(Done.Kept, 1);
    EXPECT_EQ(To->Pin(0)->Connect, Wire);
    EXPECT_EQ(To->Pin(0)->ConnectPoint, Wire->PointAt(0));
    EXPECT_EQ(PointOf(Wire->PointAt(0)), To->Pin(0)->AttachPlace());
  } else {
    EXPECT_EQ(Done.Freed, 1);
    EXPECT_EQ(To->Pin(0)->Connect, nullptr);
    EXPECT_EQ(PointOf(Wire->PointAt(0)), WasAt) << "the free end stays where the pin was";
  }
  EXPECT_TRUE(Bench.Listed(Wire));
}

INSTANTIATE_TEST_SUITE_P(
    Pins, BlockRewireMatchTest,
    ::testing::Values(RMatchCase{"Same", {1, "a", true, vtInteger}, true},
                      RMatchCase{"Moved", {4, "a", true, vtInteger}, true},
                      RMatchCase{"OtherCase", {1, "A", true, vtInteger}, true},
                      RMatchCase{"Renamed", {1, "b", true, vtInteger}, false},
                      RMatchCase{"OtherDirection", {1, "a", false, vtInteger}, false},
                      RMatchCase{"OtherValueType", {1, "a", true, vtReal}, false}),
    [](const auto& Info) { return std::string(Info.param.What); });

// Two old pins of one name (a damaged drawing) cannot both take the one new
// pin: the second end stays free.
TEST_F(BlockRewireTest, NewPinTakesOneWireOnly) {
  TBlockPro* From = Bench.AddBlock({100, 50}, {{1, "a", true, vtInteger}, {2, "a", true, vtInteger}});
  TDrawPoint* First = Bench.AddJunction({20, 40});
  TDrawPoint* Second = Bench.AddJunction({20, 80});
  Bench.Wire(From->Pin(0), First);
  TCADConnect* Other = Bench.Wire(From->Pin(1), Second);
  TBlockPro* To = Bench.AddBlock({100, 50}, {{3, "a", true, vtInteger}});
  const RRewired Done = MoveWires(*From, *To);
  EXPECT_EQ(Done.Kept, 1);
  EXPECT_EQ(Done.Freed, 1);
  EXPECT_NE(To->Pin(0)->Connect, Other);
}

TEST_F(BlockRewireTest, RemovedPinTakesItsLabelAndLeavesItsWireFree) {
  TBlockPro* Block = Old();
  TNotResizeText* Label = Block->Pin(0)->Label;
  const TPoint End = PointOf(Wire->PointAt(0));
  Block->RemovePin(0);
  EXPECT_EQ(Block->PinCount(), 0);
  EXPECT_FALSE(Bench.Listed(Label));
  EXPECT_TRUE(Bench.Listed(Wire));
  EXPECT_EQ(PointOf(Wire->PointAt(0)), End);
  EXPECT_TRUE(AttachesHolding(Wire).size() == 1u) << "only the junction point holds the wire";
}

TEST_F(BlockRewireTest, ChangedPinIsLaidOutAndLabelledAnew) {
  TBlockPro* Block = Bench.AddBlock({100, 50}, {{1, "a", true, vtInteger}});
  Block->ChangePin(0, 2, "out", false, vtReal);
  const TInOut* Pin = Block->Pin(0);
  TBlockPro* Fresh = Bench.AddBlock({100, 50}, {{2, "out", false, vtReal}});
  EXPECT_EQ(Pin->ConnectPos, Fresh->Pin(0)->ConnectPos);
  EXPECT_EQ(Pin->Label->Text, "out");
  EXPECT_EQ(Pin->Label->Left(), Fresh->Pin(0)->Label->Left());
  EXPECT_EQ(Pin->Label->Top(), Fresh->Pin(0)->Label->Top());
  EXPECT_EQ(Pin->ValueType, vtReal);
}

} // namespace
