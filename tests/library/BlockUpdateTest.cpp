#include "library/BlockUpdate.h"

#include "library/BlockResourceContainer.h"
#include "library/TypeDifference.h"
#include "tests/common/TestServices.h"
#include "tests/library/LibraryTestSupport.h"

#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/CADDispatcher.h"
#include "diagram/ConnectAttach.h"
#include "drawing/Geometry.h"
#include "drawing/NotResizeRect.h"
#include "platform/Bitmap.h"
#include "platform/ScreenBuffer.h"

#include <gtest/gtest.h>

namespace {

const TIOResource In{1, "in", true, vtInteger};
const TIOResource In2{2, "in2", true, vtInteger};
const TIOResource Out{1, "out", false, vtInteger};

// A drawing with a block of type "T" (in, in2, out) whose inputs are wired
// to the outputs of two "Src" blocks; the library then changes under it.
class BlockUpdateTest : public ::testing::Test {
protected:
  BlockUpdateTest() : Screen(600, 400) {
    Dispatcher.AttachScreen(Screen);
    Dispatcher.BackColor = DefaultBackColor;
    Define(MakeResource("T", {In, In2, Out}));
    Define(MakeResource("Src", {{2, "q", false, vtInteger}}));
    Block = Place("T", {200, 60});
    WireIn = Wire(Place("Src", {40, 20})->Pin(0), Block->Pin(0));
    WireIn2 = Wire(Place("Src", {40, 140})->Pin(0), Block->Pin(1));
  }

  void Define(const TBlockResource& Type) {
    if (TBlockResource* Held = Library.FindType(Type.TypeName))
      *Held = Type;
    else
      Library.Add(std::make_unique<TBlockResource>(Type));
  }

  TBlockPro* Place(const std::string& Type, TPoint At) {
    TBlockPro* Placed = nullptr;
    EXPECT_TRUE(Library.PlaceBlock(Type, Placed, Dispatcher, At));
    return Placed;
  }

  TCADConnect* Wire(TInOut* From, TInOut* To) {
    auto* Connect = new TCADConnect;
    Connect->Dispatcher = &Dispatcher;
    Connect->AddPoint(From->AttachPlace());
    Connect->AddPoint(To->AttachPlace());
    Dispatcher.AddObject(Connect);
    From->Link(Connect, Connect->PointAt(0));
    To->Link(Connect, Connect->PointAt(1));
    return Connect;
  }

  RBlockUpdate Update(std::vector<TBlockPro*> Blocks) {
    TDrawDispecherPro::TEventScope Scope(Dispatcher);
    return UpdateBlocks(Dispatcher, Blocks, Library);
  }

  TBlockPro* OnlyBlockOf(const std::string& Type) {
    TBlockPro* Found = nullptr;
    for (TBlockPro* Each : BlocksOf(Dispatcher))
      if (Each->TypeText->Text == Type) {
        EXPECT_EQ(Found, nullptr);
        Found = Each;
      }
    return Found;
  }

  TMessageRecorder Messages;
  TScreenBuffer Screen;
  TBlockResourceContainer Library;
  TCADDrawDispecher Dispatcher;
  TBlockPro* Block = nullptr;
  TCADConnect* WireIn = nullptr;
  TCADConnect* WireIn2 = nullptr;
};

TEST_F(BlockUpdateTest, RemovedPinFreesItsWireAndTheOthersStayAttached) {
  Define(MakeResource("T", {In, Out}));
  const TPoint In2End = WireIn2->PointAt(1)->Place();
  ASSERT_EQ(CountChangedBlocks(Dispatcher, Library), 1);
  const RBlockUpdate Done = Update(BlocksOf(Dispatcher));
  EXPECT_EQ(Done.Updated, 1);
  EXPECT_EQ(Done.Wires.Kept, 1);
  EXPECT_EQ(Done.Wires.Freed, 1);
  TBlockPro* Rebuilt = OnlyBlockOf("T");
  ASSERT_NE(Rebuilt, nullptr);
  ASSERT_EQ(Rebuilt->PinCount(), 2);
  EXPECT_EQ(Rebuilt->Pin(0)->Connect, WireIn);
  EXPECT_EQ(Rebuilt->Pin(0)->ConnectPoint, WireIn->PointAt(1));
  EXPECT_TRUE(AttachesHolding(WireIn2).size() == 1u) << "only the source still holds it";
  EXPECT_EQ(WireIn2->PointAt(1)->Place(), In2End);
  EXPECT_EQ(CountChangedBlocks(Dispatcher, Library), 0);
}

TEST_F(BlockUpdateTest, RebuiltBlockKeepsPlaceCaptionMirroringAndSelection) {
  Block->SetCaption("mine");
  Block->SetMirrored(true);
  Block->Select();
  Define(MakeResource("T", {In, {5, "in2", true, vtInteger}, Out}));
  Update({Block});
  TBlockPro* Rebuilt = OnlyBlockOf("T");
  ASSERT_NE(Rebuilt, nullptr);
  EXPECT_EQ(Rebuilt->Left(), 200);
  EXPECT_EQ(Rebuilt->Top(), 60);
  EXPECT_EQ(Rebuilt->CaptionText->Text, "mine");
  EXPECT_TRUE(Rebuilt->Mirrored);
  EXPECT_TRUE(Rebuilt->Selected);
  // A moved pin keeps its wire, whose end moves onto the pin's new place on
  // the mirrored side.
  ASSERT_EQ(Rebuilt->Pin(1)->Connect, WireIn2);
  EXPECT_EQ(WireIn2->PointAt(1)->Place(), Rebuilt->Pin(1)->AttachPlace());
  EXPECT_EQ(Rebuilt->Pin(1)->AttachPlace().X, Rebuilt->Left() + Rebuilt->Image->Width() - 1);
}

TEST_F(BlockUpdateTest, BlocksThatAgreeOrHaveNoTypeAreLeftAsTheyAre) {
  TBlockPro* Stray = Place("Src", {300, 200});
  Stray->TypeText->SetText("Gone");
  const std::vector<TBlockPro*> Before = BlocksOf(Dispatcher);
  const RBlockUpdate Done = Update(Before);
  EXPECT_EQ(Done.Updated, 0);
  EXPECT_EQ(Done.Unknown, 1);
  EXPECT_EQ(BlocksOf(Dispatcher), Before);
}

TEST_F(BlockUpdateTest, OnlyTheBlocksGivenAreUpdated) {
  TBlockPro* Second = Place("T", {200, 250});
  Define(MakeResource("T", {In, Out}));
  Update({Second});
  EXPECT_EQ(Dispatcher.IndexOf(Block) >= 0, true);
  EXPECT_EQ(Block->PinCount(), 3);
  EXPECT_EQ(CountChangedBlocks(Dispatcher, Library), 1);
}

TEST(PinChanges, NamesEveryPinThatChanges) {
  const TBlockResource Old = MakeResource("T", {In, In2, Out});
  const TBlockResource New =
      MakeResource("T", {{3, "IN", true, vtInteger}, {1, "out", false, vtReal}, {2, "x", true, vtByte}});
  EXPECT_EQ(PinChanges(Old, New),
            "moves \"in\", removes \"in2\", changes the direction or value type of \"out\", "
            "adds \"x\"");
  EXPECT_EQ(PinChanges(Old, Old), "");
}

} // namespace
