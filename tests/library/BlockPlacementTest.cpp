/*
 * Checks that a diagram block can become a library type and turn back into an equal block, and
 * what placing a type does to the dispatcher's object list. A block built by hand goes through
 * BlockToResource and CreateBlock and is compared with its copy, while other tests place or add
 * types through a TBlockResourceContainer. Several checks index into the dispatcher's list, so the
 * order in which labels and blocks are added matters.
 */
#include "library/BlockResource.h"
#include "library/BlockResourceContainer.h"

#include "tests/common/TestServices.h"
#include "tests/library/LibraryTestSupport.h"

#include "diagram/Block.h"
#include "diagram/CADDispatcher.h"
#include "diagram/ConnectAttach.h"
#include "drawing/Geometry.h"
#include "drawing/NotResizeRect.h"
#include "platform/CodePage.h"
#include "platform/ScreenBuffer.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// A diagram dispatcher drawing on a screen, as the library windows have one.
class BlockPlacementTest : public ::testing::Test {
protected:
  BlockPlacementTest() : Screen(500, 300) {
    Dispatcher.AttachScreen(Screen);
    Dispatcher.BackColor = DefaultBackColor;
  }

  // The editor's default block with pins added through the block itself.
  TBlockPro* EditorBlock() {
    auto* Block = new TBlockPro();
    Block->SetPosition(110, 40);
    Block->Dispatcher = &Dispatcher;
    Block->Clickable = true;
    Block->SetBlockSize({3, 4});
    Block->SetCaption(Cp1251("Блок 1"));
    Block->SetTypeName("Adder");
    // The positions run 1, 3, 2, 4, so a pin's index is not its position: index 1 is the pin at
    // position 3.
    Block->AddPin(1, "a", true, vtInteger);
    Block->AddPin(3, Cp1251("б"), true, vtReal);
    Block->AddPin(2, "sum", false, vtInteger);
    Block->AddPin(4, "none", false, vtError);
    Block->Prepare();
    Dispatcher.AddObject(Block);
    return Block;
  }

  // Right and Bottom are exclusive, and one pixel that is not white is enough. The area must lie
  // inside the 500 x 300 screen, as QImage::pixel needs valid coordinates.
  bool Painted(const TRect& Area) const {
    for (int32_t Y = Area.Top; Y < Area.Bottom; ++Y)
      for (int32_t X = Area.Left; X < Area.Right; ++X)
        if (Screen.Image().pixel(X, Y) != QColor(Qt::white).rgb())
          return true;
    return false;
  }

  TMessageRecorder Messages;
  // Members are destroyed in reverse order, so the screen outlives the dispatcher attached to it.
  TScreenBuffer Screen;
  TCADDrawDispecher Dispatcher;
};

// Shift is B's place minus A's. A failed ASSERT leaves only this helper, so it guards the lines
// below while the caller goes on with its other checks.
void ExpectSameLabel(const TNotResizeText* A, const TNotResizeText* B, TPoint Shift) {
  ASSERT_NE(A, nullptr);
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(A->Text, B->Text);
  EXPECT_EQ(A->Left() + Shift.X, B->Left());
  EXPECT_EQ(A->Top() + Shift.Y, B->Top());
}

// Everything a block type carries, and where the block puts its labels.
void ExpectSameBlock(const TBlockPro& A, const TBlockPro& B, TPoint Shift) {
  EXPECT_EQ(A.CellSize, B.CellSize);
  EXPECT_EQ(A.BlockSize, B.BlockSize);
  EXPECT_EQ(A.Width(), B.Width());
  EXPECT_EQ(A.Height(), B.Height());
  EXPECT_EQ(A.BrushColor, B.BrushColor);
  EXPECT_EQ(A.FontColor, B.FontColor);
  EXPECT_EQ(A.PenColor, B.PenColor);
  EXPECT_EQ(A.SpareColor, B.SpareColor);
  EXPECT_TRUE(B.Clickable);
  ExpectSameLabel(A.TypeText, B.TypeText, Shift);
  ExpectSameLabel(A.CaptionText, B.CaptionText, Shift);
  ASSERT_EQ(A.PinCount(), B.PinCount());
  for (int32_t i = 0; i < A.PinCount(); ++i) {
    SCOPED_TRACE(i);
    const TInOut& P = *A.Pin(i);
    const TInOut& Q = *B.Pin(i);
    EXPECT_EQ(P.Position, Q.Position);
    EXPECT_EQ(P.IsInput, Q.IsInput);
    EXPECT_EQ(P.ValueType, Q.ValueType);
    EXPECT_EQ(P.Tip, Q.Tip);
    // Compared without Shift, unlike the labels: the value has to be equal for blocks at different
    // places.
    EXPECT_EQ(P.ConnectPos, Q.ConnectPos);
    ExpectSameLabel(P.Label, Q.Label, Shift);
  }
}

TEST_F(BlockPlacementTest, BlockToResourceThenCreateBlockGivesAnEqualBlock) {
  TBlockPro* Original = EditorBlock();
  Original->SetBlockSize({5, 6});
  Original->SpareColor = 0x123456;
  const std::unique_ptr<TBlockResource> Resource = BlockToResource(*Original);
  EXPECT_EQ(Resource->TypeName, "Adder");
  EXPECT_EQ(Resource->Caption, Cp1251("Блок 1"));
  EXPECT_EQ(Resource->BlockSize, (TPoint{5, 6}));
  EXPECT_EQ(Resource->IOList[1], (TIOResource{3, Cp1251("б"), true, vtReal}));
  EXPECT_EQ(Resource->Fault(), "");

  // Marks where the new entries begin: the type name at Before, the caption at Before + 1, then
  // one label for each of the four pins.
  const int32_t Before = Dispatcher.Count();
  // The copy is not in the list, so the unique_ptr frees it at the end of the test, while the
  // fixture's dispatcher still exists.
  std::unique_ptr<TBlockPro> Copy = Resource->CreateBlock({200, 90}, Dispatcher);
  EXPECT_EQ(Copy->Left(), 200);
  EXPECT_EQ(Copy->Top(), 90);
  EXPECT_EQ(Copy->Dispatcher, &Dispatcher);
  // The labels are listed, type name first; the block is not.
  ASSERT_EQ(Dispatcher.Count(), Before + 2 + 4);
  EXPECT_EQ(Dispatcher.Item(Before), Copy->TypeText);
  EXPECT_EQ(Dispatcher.Item(Before + 1), Copy->CaptionText);
  EXPECT_EQ(Dispatcher.IndexOf(Copy.get()), -1);
  // The original's pins and labels were laid out at its old size, the copy's
  // at the new one.
  Original->SetTypeName("Adder");
  Original->SetCaption(Cp1251("Блок 1"));
  for (int32_t i = 0; i < Original->PinCount(); ++i) {
    Original->Pin(i)->Layout();
    Original->Pin(i)->PlaceLabel();
  }
  // The shift is the copy's place less the original's: 200 - 110 = 90 and 90 - 40 = 50.
  ExpectSameBlock(*Original, *Copy, {90, 50});
  EXPECT_EQ(*BlockToResource(*Copy), *Resource);
}

TEST_F(BlockPlacementTest, PlaceBlockAddsLabelsThenTheBlockAtThePoint) {
  TBlockResourceContainer Library;
  Library.Add(std::make_unique<TBlockResource>(
      MakeResource("A", {{1, "in", true, vtString}, {1, "out", false, vtString}})));
  TBlockPro* Block = nullptr;
  // The lower-case name finds type A. Block is null, so there is nothing to replace, and the list
  // gets four labels and the block.
  ASSERT_TRUE(Library.PlaceBlock("a", Block, Dispatcher, {40, 20}));
  ASSERT_NE(Block, nullptr);
  EXPECT_EQ(Block->Left(), 40);
  EXPECT_EQ(Block->Top(), 20);
  ASSERT_EQ(Dispatcher.Count(), 5);
  EXPECT_EQ(Dispatcher.Item(0), Block->TypeText);
  EXPECT_EQ(Dispatcher.Item(1), Block->CaptionText);
  EXPECT_EQ(Dispatcher.Item(2), Block->Pin(0)->Label);
  EXPECT_EQ(Dispatcher.Item(3), Block->Pin(1)->Label);
  EXPECT_EQ(Dispatcher.Item(4), Block);
  EXPECT_EQ(Block->TypeText->Text, "A");
  EXPECT_EQ(Block->CaptionText->Text, "B");
  EXPECT_TRUE(Painted({40, 20, 40 + Block->Width(), 20 + Block->Height()}));

  // A block held in the variable is replaced, labels and all.
  TBlockPro* First = Block;
  ASSERT_TRUE(Library.PlaceBlock("A", Block, Dispatcher, {200, 100}));
  // The count stays 5 because the old block's five entries leave as five new ones come. First is
  // compared only as an address and must not be dereferenced here.
  EXPECT_NE(Block, First);
  EXPECT_EQ(Dispatcher.Count(), 5);
  EXPECT_EQ(Dispatcher.Item(4), Block);
  EXPECT_EQ(Block->Left(), 200);

  // An unknown name gives false and leaves the held block and the list as they were.
  EXPECT_FALSE(Library.PlaceBlock("Missing", Block, Dispatcher, {0, 0}));
  EXPECT_EQ(Dispatcher.Count(), 5);
  EXPECT_EQ(Dispatcher.Item(4), Block);
  EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(BlockPlacementTest, AddTypeRefusesANameThatDiffersOnlyInLatinCase) {
  TBlockResourceContainer Library;
  Library.Add(std::make_unique<TBlockResource>(MakeResource("ADDER")));
  Library.Add(std::make_unique<TBlockResource>(MakeResource(Cp1251("СУМА"))));
  TBlockPro* Block = EditorBlock();
  EXPECT_FALSE(Library.AddType(*Block));
  EXPECT_EQ(Library.Count(), 2);
  // Differs from the held Cyrillic name in case alone, which counts as another name, so the type
  // is appended at index 2.
  Block->SetTypeName(Cp1251("сума"));
  EXPECT_TRUE(Library.AddType(*Block));
  ASSERT_EQ(Library.Count(), 3);
  EXPECT_EQ(*Library.Item(2), *BlockToResource(*Block));
}

} // namespace
