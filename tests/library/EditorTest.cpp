#include "library/Editor.h"

#include "tests/common/TestServices.h"
#include "tests/library/LibraryTestSupport.h"

#include "diagram/Block.h"
#include "diagram/CADDispatcher.h"
#include "diagram/ConnectAttach.h"
#include "drawing/NotResizeRect.h"
#include "library/BlockResourceContainer.h"
#include "platform/CodePage.h"
#include "surface/SimpleCanvas.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

const TBytes TwoTypes = TBytesBuilder()
                            .Head("A").Int(1).Pin(1, true, "x", vtString)
                            .Head("B").Int(0)
                            .Data;

std::string Status(TFEdit& Edit) { return ToCp1251(Edit.L().text()); }

std::vector<std::string> ListItems(TFEdit& Edit) {
  std::vector<std::string> Result;
  for (int i = 0; i < Edit.LB().count(); ++i)
    Result.push_back(ToCp1251(Edit.LB().item(i)->text()));
  return Result;
}

std::string TypeName(const TBlockPro* Block) { return Block->TypeText->Text; }

// The editor shown (not modally) on a library file in a scratch directory.
class EditorTest : public ::testing::Test {
protected:
  void Open(const TBytes& Library = TwoTypes) {
    TScratchDir::Write(LibraryFileName, Library);
    Edit.show();
  }

  void AddPin(const char* Name, const char* Position, bool IsInput, int ValueType = -1) {
    Edit.E().setText(QString::fromUtf8(Name));
    Edit.E2().setText(QString::fromUtf8(Position));
    Edit.CB().setChecked(IsInput);
    if (ValueType >= 0)
      Edit.RB().button(ValueType)->setChecked(true);
    Edit.Button1Click();
  }

  void Select(const char* Name) {
    const auto Found = Edit.LB().findItems(QString::fromUtf8(Name), Qt::MatchExactly);
    ASSERT_EQ(Found.size(), 1);
    Edit.LB().setCurrentItem(Found[0]);
  }

  TScratchDir Scratch;
  TMessageRecorder Messages;
  TFEdit Edit;
};

TEST_F(EditorTest, ShowLoadsTheLibraryAndMakesTheDefaultBlock) {
  Open();
  EXPECT_EQ(Edit.LFileName().text(), QStringLiteral("Types.Dat"));
  EXPECT_EQ(ListItems(Edit), (std::vector<std::string>{"A", "B"}));
  TBlockPro* Block = Edit.Block();
  ASSERT_NE(Block, nullptr);
  EXPECT_EQ(TypeName(Block), "TypeBlock");
  EXPECT_EQ(Block->CaptionText->Text, "BlockName1");
  EXPECT_EQ(Block->Left(), 110);
  EXPECT_EQ(Block->Top(), 40);
  EXPECT_EQ(Block->BlockSize, (TPoint{3, 4}));
  EXPECT_EQ(Edit.Dispatcher().Count(), 3);
  EXPECT_EQ(Edit.Dispatcher().Item(2), Block);
  EXPECT_EQ(Status(Edit), "__");
}

TEST_F(EditorTest, AddPinChecksNameThenPositionInThisOrder) {
  Open();
  struct TStep {
    const char* Name;
    const char* Position;
    bool IsInput;
    const char* Status; // what the status line shows afterwards
    int32_t Pins;
  };
  const TStep Steps[] = {
      {"", "99", true, "Name not exists.", 0},
      {"a", "0", true, "Dublicate Pos", 0},
      {"a", "16", true, "Dublicate Pos", 0},
      {"a", "-1", true, "Dublicate Pos", 0},
      {"a", "x", true, "Dublicate Pos", 0},
      {"a", "1", true, "Dublicate Pos", 1},
      {"A", "2", false, "Dublicate Name", 1},
      {"b", "15", true, "Dublicate Name", 2},
      {"c", "15", true, "Dublicate Pos", 2},
      {"c", "15", false, "Dublicate Pos", 3},
      {"в", "2", true, "Dublicate Pos", 4},
      {"В", "3", true, "Dublicate Pos", 5}, // Cyrillic case counts
  };
  for (const TStep& Step : Steps) {
    SCOPED_TRACE(std::string(Step.Name) + " at " + Step.Position);
    AddPin(Step.Name, Step.Position, Step.IsInput);
    EXPECT_EQ(Status(Edit), Step.Status);
    EXPECT_EQ(Edit.Block()->PinCount(), Step.Pins);
  }
  const TInOut* Last = Edit.Block()->Pin(3);
  EXPECT_EQ(Last->Label->Text, Cp1251("в"));
  EXPECT_EQ(Last->Position, 2);
  EXPECT_TRUE(Last->IsInput);
  EXPECT_EQ(Last->ValueType, vtError);
}

TEST_F(EditorTest, AddPinTakesTheChosenValueType) {
  Open();
  AddPin("n", "1", false, 3);
  ASSERT_EQ(Edit.Block()->PinCount(), 1);
  EXPECT_EQ(Edit.Block()->Pin(0)->ValueType, vtInteger);
  EXPECT_FALSE(Edit.Block()->Pin(0)->IsInput);
}

TEST_F(EditorTest, ChangeSizeReadsTwoFieldsAndChecksBoth) {
  Open();
  AddPin("out", "1", false);
  struct TCase {
    const char* Text;
    const std::string Status;
    TPoint Size;
  };
  const TCase Cases[] = {
      {"20,20", "__", {20, 20}},
      {"1,1", "__", {1, 1}},
      {"0,5", Cp1251("Невалидна стойност за HorizSize!"), {1, 1}},
      {"5,21", Cp1251("Невалидна стойност за VertSize!"), {1, 1}},
      {"3", Cp1251("Невалидна стойност за VertSize!"), {1, 1}},
      {"4 , 6", Cp1251("Невалидна стойност за VertSize!"), {4, 6}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    Edit.ESize().setText(QString::fromLatin1(Case.Text));
    Edit.BChangeSizeClick();
    EXPECT_EQ(Status(Edit), Case.Status);
    EXPECT_EQ(Edit.Block()->BlockSize, Case.Size);
  }
  // The output pin and the labels follow the new width.
  const TBlockPro& Block = *Edit.Block();
  EXPECT_EQ(Block.Pin(0)->Tip.X, Block.Width() + 1 - 3);
  EXPECT_EQ(Block.Pin(0)->Label->Left(), Block.Left() + Block.Width() + 1 + 2);
  EXPECT_EQ(Block.TypeText->Left(),
            Block.Left() - (Block.TypeText->Width() - Block.Width()) / 2);
}

TEST_F(EditorTest, ChangeRenamesTypeAndBlock) {
  Open();
  Edit.EName().setText(QString::fromUtf8("Множител"));
  Edit.Button3Click();
  Edit.ECaption().setText(QStringLiteral("M1"));
  Edit.Button4Click();
  EXPECT_EQ(TypeName(Edit.Block()), Cp1251("Множител"));
  EXPECT_EQ(Edit.Block()->CaptionText->Text, "M1");
  EXPECT_EQ(Edit.Dispatcher().Count(), 3);
}

TEST_F(EditorTest, AddBlockStoresANewTypeAndStartsAFreshBlock) {
  Open();
  Edit.EName().setText(QStringLiteral("Adder"));
  Edit.Button3Click();
  AddPin("a", "1", true);
  Edit.BSaveClick();
  EXPECT_EQ(ListItems(Edit), (std::vector<std::string>{"A", "B", "Adder"}));
  EXPECT_EQ(TypeName(Edit.Block()), "TypeBlock");
  EXPECT_EQ(Edit.Block()->PinCount(), 0);
  EXPECT_EQ(Edit.Dispatcher().Count(), 3);
  EXPECT_EQ(Edit.Library().Item(2)->IOList.size(), 1u);

  Edit.EName().setText(QStringLiteral("ADDER"));
  Edit.Button3Click();
  AddPin("b", "1", true);
  Edit.BSaveClick();
  EXPECT_EQ(Status(Edit), "Dublicate Block Type!");
  EXPECT_EQ(Edit.Block()->PinCount(), 1);
  EXPECT_EQ(Edit.Library().Count(), 3);
}

TEST_F(EditorTest, ClickingAListEntryLoadsThatTypeIntoThePicture) {
  Open();
  AddPin("z", "4", true);
  TBlockPro* Default = Edit.Block();
  Select("A");
  Edit.LBClick();
  EXPECT_EQ(Status(Edit), "OK");
  ASSERT_NE(Edit.Block(), Default);
  EXPECT_EQ(TypeName(Edit.Block()), "A");
  EXPECT_EQ(Edit.Block()->Left(), 110);
  EXPECT_EQ(Edit.Block()->Top(), 40);
  // Type and caption labels, one pin label, the block.
  EXPECT_EQ(Edit.Dispatcher().Count(), 4);
}

TEST_F(EditorTest, DeleteBlockRemovesTheSelectedTypeOnly) {
  Open();
  Edit.BDeleteClick();
  Edit.LBClick();
  EXPECT_EQ(Status(Edit), "__");
  EXPECT_EQ(Edit.Library().Count(), 2);

  Select("A");
  Edit.BDeleteClick();
  EXPECT_EQ(Status(Edit), "Block: A, is deleted!");
  EXPECT_EQ(ListItems(Edit), std::vector<std::string>{"B"});
}

TEST_F(EditorTest, ClosingWritesTheLibraryAndEmptiesTheWindow) {
  Open();
  Select("A");
  Edit.BDeleteClick();
  Edit.EName().setText(QStringLiteral("C"));
  Edit.Button3Click();
  Edit.BSaveClick();
  Edit.reject();
  EXPECT_EQ(TScratchDir::Read(LibraryFileName),
            TBytesBuilder()
                .Head("B").Int(0)
                .Head("C", {3, 4}, {4, 5}, "BlockName1").Int(0)
                .Data);
  EXPECT_EQ(Edit.Library().Count(), 0);
  EXPECT_EQ(Edit.Dispatcher().Count(), 0);
  EXPECT_EQ(Edit.Block(), nullptr);

  // Shown again, the library is read afresh.
  Edit.show();
  EXPECT_EQ(ListItems(Edit), (std::vector<std::string>{"B", "C"}));
  EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(EditorTest, DamagedFileIsReportedAndWrittenBackOnlyWhenChanged) {
  TBytes Damaged = TwoTypes;
  Damaged.resize(Damaged.size() - 3);
  Open(Damaged);
  EXPECT_EQ(ListItems(Edit), std::vector<std::string>{"A"});
  EXPECT_NE(Status(Edit).find("block type 2 is cut short or damaged"), std::string::npos);
  EXPECT_NE(Status(Edit).find("written back only if"), std::string::npos);
  Edit.FormClose();
  EXPECT_EQ(TScratchDir::Read(LibraryFileName), Damaged);

  Edit.FormShow();
  Edit.BSaveClick();
  Edit.FormClose();
  EXPECT_EQ(TScratchDir::Read(LibraryFileName),
            TBytesBuilder()
                .Head("A").Int(1).Pin(1, true, "x", vtString)
                .Head("TypeBlock", {3, 4}, {4, 5}, "BlockName1").Int(0)
                .Data);
}

TEST_F(EditorTest, FailedWriteOnClosingIsShown) {
  Open();
  const QString Saved = LibraryFileName;
  LibraryFileName = QStringLiteral("missing/Types.Dat");
  Edit.FormClose();
  LibraryFileName = Saved;
  ASSERT_EQ(Messages.Messages.size(), 1u);
  EXPECT_NE(Messages.Messages[0].find("missing/Types.Dat was not written"), std::string::npos);
}

// Invalidations of the picture's objects repaint the picture.
TEST_F(EditorTest, PictureIsRepaintedWhereObjectsLeave) {
  Open();
  AddPin("a long pin name", "2", true);
  TScreenBuffer& Screen = Edit.Img().Screen();
  Screen.Update();
  const TNotResizeText* Label = Edit.Block()->Pin(0)->Label;
  const QRect Area(Label->Left(), Label->Top(), Label->Width() + 1, Label->Height() + 1);
  const auto Blank = [&Screen, &Area] {
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
      for (int X = Area.left(); X <= Area.right(); ++X)
        if (Screen.Image().pixel(X, Y) != QColor(Qt::white).rgb())
          return false;
    return true;
  };
  ASSERT_FALSE(Blank());
  Edit.BClearBlockProClick();
  Screen.Update();
  EXPECT_TRUE(Blank());
}

} // namespace
