#include "library/Editor.h"

#include "tests/common/FileFaults.h"
#include "tests/common/TestServices.h"
#include "tests/common/WideFonts.h"
#include "tests/library/LibraryTestSupport.h"

#include "diagram/Block.h"
#include "diagram/CADDispatcher.h"
#include "diagram/ConnectAttach.h"
#include "drawing/NotResizeRect.h"
#include "library/BlockResourceContainer.h"
#include "platform/CodePage.h"
#include "surface/SimpleCanvas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// Type A has one input pin and type B none, so tests can tell by the pins which of the two was
// loaded.
const TBytes TwoTypes = TBytesBuilder()
                            .Head("A").Int(1).Pin(1, true, "x", vtString)
                            .Head("B").Int(0)
                            .Data;

// Block texts and the expected messages are Windows-1251 bytes, so widget text is converted before
// it is compared.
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
  // The file has to be in place before the window is shown, because showing is what loads it.
  void Open(const TBytes& Library = TwoTypes) {
    TScratchDir::Write(LibraryFileName, Library);
    Edit.show();
  }

  // ValueType is the radio button to check (0 is vt_String); -1 leaves the
  // buttons as they are.
  void AddPin(const char* Name, const char* Position, bool IsInput, int ValueType = 0) {
    AddPinFields(Name, Position, IsInput);
    if (ValueType >= 0)
      Edit.RB().button(ValueType)->setChecked(true);
    Edit.Button1Click();
  }

  // The fields of "New InOut." with the value type radio buttons left as
  // they are.
  void AddPinFields(const char* Name, const char* Position, bool IsInput) {
    Edit.E().setText(QString::fromUtf8(Name));
    Edit.E2().setText(QString::fromUtf8(Position));
    Edit.CB().setChecked(IsInput);
  }

  // Only moves the selection, which loads nothing by itself; a test that wants the type in the
  // picture calls LBClick afterwards. A failed ASSERT here leaves this helper, not the test that
  // called it.
  void Select(const char* Name) {
    const auto Found = Edit.LB().findItems(QString::fromUtf8(Name), Qt::MatchExactly);
    ASSERT_EQ(Found.size(), 1);
    Edit.LB().setCurrentItem(Found[0]);
  }

  // Members are destroyed in reverse order, so the window goes first, while the scratch directory
  // and the message recorder still exist.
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
  // The three objects are the type label, the caption label and the block, which comes last at
  // index 2.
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
  // The steps build on each other. An accepted pin leaves the previous message standing, so the
  // pin count is what shows success: "b" at 15 is added although the status still reads "Dublicate
  // Name". Names clash across both sides and regardless of Latin case, whereas position 15 may be
  // used once as an input and once as an output.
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
  // Pins keep the order in which they were added: a, b, c and then the small Cyrillic letter,
  // which is therefore at index 3.
  const TInOut* Last = Edit.Block()->Pin(3);
  EXPECT_EQ(Last->Label->Text, Cp1251("в"));
  EXPECT_EQ(Last->Position, 2);
  EXPECT_TRUE(Last->IsInput);
  EXPECT_EQ(Last->ValueType, vtString);
}

// A pin with no value type could never be wired: it is refused as a taken
// position is, after the checks of name and position.
TEST_F(EditorTest, AddPinRefusesAPinWithNoValueType) {
  Open();
  // The refusals below depend on a fresh window having no value type checked.
  ASSERT_EQ(Edit.RB().checkedId(), -1);
  struct TStep {
    const char* Name;
    const char* Position;
    const char* Status;
  };
  const TStep Steps[] = {
      {"", "1", "Name not exists."},
      {"a", "0", "Dublicate Pos"},
      {"a", "1", "ValueType not chosen."},
  };
  for (const TStep& Step : Steps) {
    SCOPED_TRACE(std::string(Step.Name) + " at " + Step.Position);
    AddPin(Step.Name, Step.Position, true, -1);
    EXPECT_EQ(Status(Edit), Step.Status);
    EXPECT_EQ(Edit.Block()->PinCount(), 0);
  }
  // The same name and position are accepted once a type is chosen, which shows that the refusal
  // left nothing behind to clash with.
  AddPin("a", "1", true, 5);
  ASSERT_EQ(Edit.Block()->PinCount(), 1);
  EXPECT_EQ(Edit.Block()->Pin(0)->ValueType, vtBoolean);
}

TEST_F(EditorTest, AddPinTakesTheChosenValueType) {
  Open();
  // Button numbers are not the stored type values: button 3 gives vtInteger, which a saved record
  // holds as 4.
  AddPin("n", "1", false, 3);
  ASSERT_EQ(Edit.Block()->PinCount(), 1);
  EXPECT_EQ(Edit.Block()->Pin(0)->ValueType, vtInteger);
  EXPECT_FALSE(Edit.Block()->Pin(0)->IsInput);
}

TEST_F(EditorTest, ChangeSizeReadsTwoFieldsAndChecksBoth) {
  Open();
  // The pin is added while the block still has its default width, so the checks after the loop
  // show that resizing moves existing pins.
  AddPin("out", "1", false);
  struct TCase {
    const char* Text;
    const std::string Status;
    TPoint Size;
  };
  // The cases run on one block, and a refused size changes neither dimension: "5,21" leaves {1, 1}
  // although 5 alone would be valid. A missing second field counts as a bad VertSize. Blanks
  // around the numbers are accepted, and success leaves the old message in place, which is why the
  // last case shows both an error text and the size {4, 6}.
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
  // The tip is measured from the block's left edge, while the label's position below includes
  // Block.Left().
  EXPECT_EQ(Block.Pin(0)->Tip.X, Block.Width() + 1 - 3);
  EXPECT_EQ(Block.Pin(0)->Label->Left(), Block.Left() + Block.Width() + 1 + 2);
  // The label is centred on the block: one 10 wider than the block starts 5 to the left of it.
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
  // Longer texts must not leave extra objects behind: still two labels and the block.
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

  // Type names clash regardless of Latin case. The refused block stays in the picture with its
  // pin, so the user can rename it and try again.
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
  // This pin belongs to a block that is never stored; loading another type discards it.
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
  // With nothing selected, both handlers must leave the library and the status line as they were.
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
  // Head takes the block size before the cell size, the reverse of their order in the record. C
  // was stored without touching sizes or caption, so it carries the defaults: block 3 by 4, cell 4
  // by 5.
  EXPECT_EQ(TScratchDir::Read(LibraryFileName),
            TBytesBuilder()
                .Head("B").Int(0)
                .Head("C", {3, 4}, {4, 5}, "BlockName1").Int(0)
                .Data);
  // Closing releases the library and the picture, so a block pointer obtained earlier must not be
  // used after it.
  EXPECT_EQ(Edit.Library().Count(), 0);
  EXPECT_EQ(Edit.Dispatcher().Count(), 0);
  EXPECT_EQ(Edit.Block(), nullptr);

  // Shown again, the library is read afresh.
  Edit.show();
  EXPECT_EQ(ListItems(Edit), (std::vector<std::string>{"B", "C"}));
  EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(EditorTest, LongTextsLoadAndAreWrittenBackWithTheNewType) {
  // At 300 characters the length no longer fits in one byte, so a reader or writer that kept only
  // the low byte would break this record and the one after it.
  const std::string Caption(300, 'c');
  const TBytes Three = TBytesBuilder()
                           .Head("A").Int(0)
                           .Head("Long", {3, 4}, {4, 5}, Caption).Int(0)
                           .Head("C").Int(0)
                           .Data;
  Open(Three);
  EXPECT_EQ(ListItems(Edit), (std::vector<std::string>{"A", "Long", "C"}));
  EXPECT_EQ(Status(Edit), "__");
  Select("Long");
  Edit.LBClick();
  EXPECT_EQ(Edit.Block()->CaptionText->Text, Caption);
  // Clearing brings back the default block, so the save stores "TypeBlock" and not a second
  // "Long", which would be refused as a duplicate.
  Edit.BClearBlockProClick();
  Edit.BSaveClick();
  Edit.reject();
  TBytes Four = TBytesBuilder().Head("A").Int(0).Head("Long", {3, 4}, {4, 5}, Caption).Int(0).Data;
  const TBytes Rest =
      TBytesBuilder().Head("C").Int(0).Head("TypeBlock", {3, 4}, {4, 5}, "BlockName1").Int(0).Data;
  Four.insert(Four.end(), Rest.begin(), Rest.end());
  EXPECT_EQ(TScratchDir::Read(LibraryFileName), Four);
}

// The bytes from a damaged record on are written back after the types, so
// nothing the user stored is lost, whatever the window did.
TEST_F(EditorTest, DamagedPartOfTheFileIsKeptAfterTheTypes) {
  std::vector<std::string> Logged;
  // Set before the window is shown, because the damage is reported during loading.
  Edit.Log = [&Logged](const std::string& Text) { Logged.push_back(Text); };
  const TBytes Good = TBytesBuilder().Head("A").Int(1).Pin(1, true, "x", vtString).Data;
  // The horizontal block size of 0 makes the first record damaged. "After" is well formed, but
  // everything from the damaged record on is kept as raw bytes, so it is not listed either.
  const TBytes Rest = TBytesBuilder()
                          .Head("Bad", {0, 4}).Int(0)
                          .Head("After").Int(0)
                          .Data;
  TBytes File = Good;
  File.insert(File.end(), Rest.begin(), Rest.end());
  Open(File);
  EXPECT_EQ(ListItems(Edit), std::vector<std::string>{"A"});
  const std::string Said = Status(Edit);
  EXPECT_NE(Said.find("block type 2 is damaged"), std::string::npos) << Said;
  EXPECT_NE(Said.find("kept and written back after the types"), std::string::npos) << Said;
  EXPECT_EQ(Logged, std::vector<std::string>{Said});
  Edit.reject();
  EXPECT_EQ(TScratchDir::Read(LibraryFileName), File) << "closing unchanged keeps every byte";

  // The second round changes the types in front of the kept bytes: one is added and A is deleted.
  // The kept bytes must still follow whatever types remain.
  Edit.show();
  Edit.BSaveClick();
  Select("A");
  Edit.BDeleteClick();
  Edit.reject();
  TBytes Expected = TBytesBuilder().Head("TypeBlock", {3, 4}, {4, 5}, "BlockName1").Int(0).Data;
  Expected.insert(Expected.end(), Rest.begin(), Rest.end());
  EXPECT_EQ(TScratchDir::Read(LibraryFileName), Expected);
  EXPECT_TRUE(Messages.Messages.empty());
}

// A file whose bytes could not be read at all is never overwritten.
TEST_F(EditorTest, UnreadableFileIsLeftAsItIsAndTheUserIsTold) {
  std::vector<std::string> Logged;
  Edit.Log = [&Logged](const std::string& Text) { Logged.push_back(Text); };
  const qint64 TooLarge = qint64{300} * 1024 * 1024;
  {
    QFile Huge(LibraryFileName);
    ASSERT_TRUE(Huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(Huge.resize(TooLarge)); // sparse: takes no disk space
  }
  // The inner scope has closed the file by now, so the window opens it with its full size of
  // 314572800 bytes.
  Edit.show();
  EXPECT_EQ(Edit.LB().count(), 0);
  EXPECT_NE(Status(Edit).find("Types.Dat could not be read"), std::string::npos) << Status(Edit);
  EXPECT_NE(Status(Edit).find("The file is left as it is"), std::string::npos) << Status(Edit);
  // Storing a type gives the close something to write, so an unchanged file size shows that the
  // write was really withheld.
  Edit.BSaveClick();
  Edit.reject();
  EXPECT_EQ(QFileInfo(LibraryFileName).size(), TooLarge);
  // One entry comes from loading and one from closing; the save in between logs nothing.
  ASSERT_EQ(Logged.size(), 2u);
  EXPECT_NE(Logged[1].find("Types.Dat was not written, because it could not be read"),
            std::string::npos)
      << Logged[1];
}

TEST_F(EditorTest, FailedWriteOnClosingIsShown) {
  Open();
  const QString Saved = LibraryFileName;
  // The directory does not exist, so the write must fail. The name is shared by all tests and is
  // restored before the first ASSERT, which could otherwise return early and leave it changed.
  LibraryFileName = QStringLiteral("missing/Types.Dat");
  Edit.FormClose();
  LibraryFileName = Saved;
  ASSERT_EQ(Messages.Messages.size(), 1u);
  EXPECT_NE(Messages.Messages[0].find("missing/Types.Dat was not written"), std::string::npos);
}

// A close that cannot write the library (here a full disk) says why, keeps
// the old file and still closes: the next showing reads the file afresh.
TEST_F(EditorTest, ClosingOnAFullDiskKeepsTheOldFileAndSaysSo) {
  Open();
  Edit.BSaveClick();
  std::vector<std::string> Logged;
  Edit.Log = [&Logged](const std::string& Text) { Logged.push_back(Text); };
  {
    // The limit ends with this scope, so the checks and the second showing below run without it.
    TFileSizeLimit Full(16);
    Edit.reject();
  }
  EXPECT_FALSE(Edit.isVisible());
  EXPECT_EQ(TScratchDir::Read(LibraryFileName), TwoTypes);
  ASSERT_EQ(Messages.Messages.size(), 1u);
  EXPECT_NE(Messages.Messages[0].find("the disk is full; the old file is intact"),
            std::string::npos)
      << Messages.Messages[0];
  // The same text goes to the message and to the log, once each.
  EXPECT_EQ(Logged, Messages.Messages);
  Edit.show();
  // The type stored before the failed close is gone, since the list comes from the old file again.
  EXPECT_EQ(ListItems(Edit), (std::vector<std::string>{"A", "B"}));
}

// Invalidations of the picture's objects repaint the picture.
TEST_F(EditorTest, PictureIsRepaintedWhereObjectsLeave) {
  Open();
  AddPin("a long pin name", "2", true);
  TScreenBuffer& Screen = Edit.Img().Screen();
  // Brings the image up to date, so that the label's pixels are in it before they are examined.
  Screen.Update();
  const TNotResizeText* Label = Edit.Block()->Pin(0)->Label;
  // Copied now, because clearing drops the pin and its label. The added 1 includes the far edge:
  // Left 10 and Width 4 cover the columns 10 to 14.
  const QRect Area(Label->Left(), Label->Top(), Label->Width() + 1, Label->Height() + 1);
  const auto Blank = [&Screen, &Area] {
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
      for (int X = Area.left(); X <= Area.right(); ++X)
        if (Screen.Image().pixel(X, Y) != QColor(Qt::white).rgb())
          return false;
    return true;
  };
  // Without this check the test would also pass if the label had never been painted.
  ASSERT_FALSE(Blank());
  Edit.BClearBlockProClick();
  // Clearing only marks areas as invalid; the image changes when they are painted here.
  Screen.Update();
  EXPECT_TRUE(Blank());
}

// A message as long as several lines of the status line: the picture and the
// size box keep their places, the line is cut with an ellipsis where it is
// painted and the whole message stays in the label and its tooltip.
TEST_F(EditorTest, LongStatusKeepsThePictureInPlaceAndTheWholeMessage) {
  Open();
  QWidget* SizeBox = Edit.ESize().parentWidget();
  const auto Places = [&] {
    Edit.layout()->activate();
    QApplication::sendPostedEvents();
    return QList<QRect>{Edit.Img().geometry(), SizeBox->geometry(), Edit.L().geometry()};
  };
  const QList<QRect> Before = Places();
  const QString Long = QString(QStringLiteral("Block: a very long type name, is deleted! ")).repeated(6);
  Edit.L().setText(Long);
  EXPECT_EQ(Places(), Before);
  EXPECT_EQ(Edit.L().text(), Long);
  EXPECT_TRUE(Edit.L().ShownText().endsWith(QChar(0x2026))) << Edit.L().ShownText().toStdString();
  EXPECT_LT(Edit.L().ShownText().size(), Long.size());
  Edit.L().setText(QStringLiteral("OK"));
  EXPECT_EQ(Edit.L().ShownText(), QStringLiteral("OK"));
}

TEST_F(EditorTest, KeyboardSelectionLoadsTheTypeAsAClickDoes) {
  Open();
  Edit.LB().setCurrentRow(0);
  EXPECT_EQ(TypeName(Edit.Block()), "TypeBlock") << "a selection by the program loads nothing";
  // Row 0 is current, so the key moves to row 1, which is B, and loads it as a click would.
  QTest::keyClick(&Edit.LB(), Qt::Key_Down);
  EXPECT_EQ(Status(Edit), "OK");
  EXPECT_EQ(TypeName(Edit.Block()), "B");
  QTest::keyClick(&Edit.LB(), Qt::Key_Down); // already the last: nothing changes
  EXPECT_EQ(TypeName(Edit.Block()), "B");
}

// The editor with a question service that records each question and its
// answer words and answers Answer.
class EditorQuestionTest : public EditorTest {
protected:
  EditorQuestionTest() {
    Previous = SetLabelledQuestionService([this](const std::string& Text, const RAnswerLabels& Labels) {
      Questions.push_back(Text);
      LastLabels = Labels;
      return Answer;
    });
  }
  ~EditorQuestionTest() override { SetLabelledQuestionService(Previous); }

  // Type A, whose one pin "x" is an input at position 1 of vt_String, in the
  // picture.
  void LoadA() {
    Open();
    Select("A");
    Edit.LBClick();
    ASSERT_EQ(Edit.Block()->PinCount(), 1);
  }

  // A press on the middle of the pin's triangle, through the picture.
  void PressOnPin(const TInOut& Pin) {
    const TBlockPro* Block = Edit.Block();
    const QPoint At(Block->Left() + (Pin.BaseTop.X + Pin.Tip.X) / 2, Block->Top() + Pin.Tip.Y);
    QTest::mousePress(&Edit.Img(), Qt::LeftButton, {}, At);
    QTest::mouseRelease(&Edit.Img(), Qt::LeftButton, {}, At);
  }

  TLabelledQuestionService Previous;
  std::vector<std::string> Questions;
  RAnswerLabels LastLabels;
  TQuestionAnswer Answer = qaSave;
};

TEST_F(EditorQuestionTest, PinPressedOnThePictureIsSelectedAndItsValuesShown) {
  LoadA();
  AddPin("y", "3", false, 3);
  PressOnPin(*Edit.Block()->Pin(1));
  EXPECT_EQ(Edit.SelectedPin(), 1);
  EXPECT_EQ(Edit.PinList().currentRow(), 1);
  EXPECT_EQ(Edit.E().text(), QStringLiteral("y"));
  EXPECT_EQ(Edit.E2().text(), QStringLiteral("3"));
  EXPECT_FALSE(Edit.CB().isChecked());
  EXPECT_EQ(Edit.RB().checkedId(), 3);
  Edit.PinList().setCurrentRow(0);
  EXPECT_EQ(Edit.SelectedPin(), 0);
  EXPECT_EQ(Edit.E().text(), QStringLiteral("x"));
  EXPECT_TRUE(Edit.CB().isChecked());
  QTest::mousePress(&Edit.Img(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(Edit.SelectedPin(), -1);
}

TEST_F(EditorQuestionTest, RemovePinTakesTheSelectedPinAndRefusesWithoutOne) {
  LoadA();
  Edit.BRemovePinClick();
  EXPECT_EQ(Status(Edit), "Remove Pin: select a pin on the picture or in the pin list first.");
  EXPECT_EQ(Edit.Block()->PinCount(), 1);
  PressOnPin(*Edit.Block()->Pin(0));
  Edit.BRemovePinClick();
  EXPECT_EQ(Status(Edit), "Pin \"x\" removed.");
  EXPECT_EQ(Edit.Block()->PinCount(), 0);
  EXPECT_EQ(Edit.PinList().count(), 0);
  // Type and caption labels and the block: the pin's label went with it.
  EXPECT_EQ(Edit.Dispatcher().Count(), 3);
  EXPECT_EQ(Edit.SelectedPin(), -1);
}

// The checks of Add, leaving out the pin being changed; a new name says
// that placed blocks cannot keep a wire on it.
TEST_F(EditorQuestionTest, ChangePinChecksAsAddDoesAndSaysWhenAPinIsRenamed) {
  LoadA();
  AddPin("y", "2", true, 1);
  struct TCase {
    const char* Name;
    const char* Position;
    bool IsInput;
    const char* Status;
  };
  const TCase Cases[] = {
      {"Y", "1", true, "Dublicate Name"},
      {"x", "2", true, "Dublicate Pos"},
      {"x", "16", true, "Dublicate Pos"},
      {"", "1", true, "Name not exists."},
      {"x", "2", false, "Pin \"x\" changed."},
      {"X", "2", false, "Pin \"X\" changed."},
      {"z", "1", true,
       "Pin \"X\" renamed to \"z\": placed blocks keep no wire on it when updated, pins are "
       "matched by name."},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Status);
    Edit.PinList().setCurrentRow(0);
    AddPinFields(Case.Name, Case.Position, Case.IsInput);
    Edit.BChangePinClick();
    EXPECT_EQ(Status(Edit), Case.Status);
  }
  const TInOut* Changed = Edit.Block()->Pin(0);
  EXPECT_EQ(Changed->Label->Text, "z");
  EXPECT_EQ(Changed->Position, 1);
  EXPECT_TRUE(Changed->IsInput);
  EXPECT_EQ(Edit.PinList().item(0)->text(), QStringLiteral("z (In 1, vtString)"));
  Edit.PinList().setCurrentRow(-1);
  Edit.BChangePinClick();
  EXPECT_EQ(Status(Edit), "Change Pin: select a pin on the picture or in the pin list first.");
}

TEST_F(EditorQuestionTest, UpdateTypeAsksWhenThePinsChangeAndWritesTheTypeInItsPlace) {
  LoadA();
  AddPin("y", "2", true, 1);
  Answer = qaCancel;
  Edit.BUpdateTypeClick();
  ASSERT_EQ(Questions.size(), 1u);
  EXPECT_EQ(Questions[0], "The type \"A\" changes its pins: adds \"y\". Updated blocks of this "
                          "type keep only the wires on pins of the same name, direction and value "
                          "type. Update the type?");
  EXPECT_EQ(LastLabels.Save, "Update Type");
  EXPECT_EQ(LastLabels.Discard, "");
  EXPECT_EQ(Status(Edit), "Update Type: cancelled; the type \"A\" stays as it was.");
  EXPECT_EQ(Edit.Library().FindType("A")->IOList.size(), 1u);

  Answer = qaSave;
  Edit.BUpdateTypeClick();
  EXPECT_EQ(Status(Edit), "Type \"A\" is updated.");
  EXPECT_EQ(ListItems(Edit), (std::vector<std::string>{"A", "B"}));
  Edit.reject();
  TBlockResourceContainer Written;
  ASSERT_TRUE(Written.LoadFromFile(LibraryFileName));
  ASSERT_EQ(Written.Count(), 2);
  EXPECT_EQ(Written.Item(0)->TypeName, "A");
  EXPECT_EQ(Written.Item(0)->IOList.size(), 2u);
}

TEST_F(EditorQuestionTest, UpdateTypeWithTheSamePinsAsksNothingAndRefusesAnUnknownName) {
  LoadA();
  Edit.ESize().setText(QStringLiteral("5,5"));
  Edit.BChangeSizeClick();
  Edit.BUpdateTypeClick();
  EXPECT_TRUE(Questions.empty());
  EXPECT_EQ(Status(Edit), "Type \"A\" is updated.");
  EXPECT_EQ(Edit.Library().FindType("A")->BlockSize, (TPoint{5, 5}));
  Edit.BUpdateTypeClick();
  EXPECT_EQ(Status(Edit), "Update Type: the type \"A\" is as stored.");
  Edit.EName().setText(QStringLiteral("New"));
  Edit.Button3Click();
  Edit.BUpdateTypeClick();
  EXPECT_EQ(Status(Edit), "Update Type: no type \"New\" in the library; AddBlock stores a new one.");
  EXPECT_EQ(Edit.Library().Count(), 2);
}

TEST_F(EditorQuestionTest, DeleteTypeAsksFirstAndRefusesWithoutASelection) {
  Open();
  Edit.BDeleteTypeClick();
  EXPECT_EQ(Status(Edit), "Delete Type: select a type in the list first.");
  EXPECT_TRUE(Questions.empty());
  Select("B");
  Answer = qaCancel;
  Edit.BDeleteTypeClick();
  ASSERT_EQ(Questions.size(), 1u);
  EXPECT_EQ(Questions[0], "Delete the type \"B\" from the library? Placed blocks of this type "
                          "stay as they are.");
  EXPECT_EQ(Status(Edit), "Delete Type: cancelled; the type \"B\" stays.");
  EXPECT_EQ(Edit.Library().Count(), 2);
  Answer = qaSave;
  Edit.BDeleteTypeClick();
  EXPECT_EQ(Status(Edit), "Type \"B\" is deleted.");
  EXPECT_EQ(ListItems(Edit), std::vector<std::string>{"A"});
}

// The parameter selects the font: true gives the window one with characters twice as wide, false
// keeps the installed one.
class EditorFontsTest : public EditorTest, public ::testing::WithParamInterface<bool> {};

// The controls with their captions, texts and places, and the window at its
// own size, whatever the fonts.
TEST_P(EditorFontsTest, ControlsStandWhereTheFormPutsThem) {
  if (GetParam())
    Edit.setFont(TwiceAsWide(Edit.font()));
  Open();
  const auto Button = [this](const char* Caption) {
    return Edit.findChild<QPushButton*>(QString::fromLatin1(Caption));
  };
  const auto Box = [this](const char* Title) -> QWidget* {
    for (QGroupBox* Found : Edit.findChildren<QGroupBox*>())
      if (Found->title() == QString::fromUtf8(Title))
        return Found;
    return nullptr;
  };
  QStringList Items;
  for (QAbstractButton* Item : Edit.RB().buttons())
    Items << Item->text();
  for (const char* Caption : {"AddBlock", "ClearBlock", "DeleteBlock", "Add", "ChangeSize"})
    ASSERT_NE(Button(Caption), nullptr) << Caption;
  for (const char* Title : {"Списък на типове:", "New InOut.", "BlockType:", "BlockName:",
                            "Change Size [ HorizSize,VertSize ] :"})
    ASSERT_NE(Box(Title), nullptr) << Title;
  const RControlRow Rows[] = {
      {"FEdit", Edit.windowTitle() + " " + SizeOf(&Edit), QStringLiteral("Load 527x461")},
      {"BSave", PlaceOf(Button("AddBlock")), QStringLiteral("3,4 75x25")},
      {"BClearBlockPro", PlaceOf(Button("ClearBlock")), QStringLiteral("84,4 125x25")},
      {"BDelete", PlaceOf(Button("DeleteBlock")), QStringLiteral("300,4 75x25")},
      {"Panel2", QString::number(Button("AddBlock")->parentWidget()->height()),
       QStringLiteral("31")},
      {"Button1", SizeOf(Button("Add")), QStringLiteral("75x20")},
      {"BChangeSize", SizeOf(Button("ChangeSize")), QStringLiteral("87x25")},
      {"GroupBox4", QString::number(Box("Списък на типове:")->width()), QStringLiteral("135")},
      {"Panel3", QString::number(Box("New InOut.")->parentWidget()->width()),
       QStringLiteral("128")},
      {"GroupBox5", QString::number(Box("Change Size [ HorizSize,VertSize ] :")->height()),
       QStringLiteral("51")},
      {"E2", QString::number(Edit.E2().width()), QStringLiteral("38")},
      {"texts",
       QStringList{Edit.L().text(), Edit.LFileName().text(), Edit.E().text(), Edit.E2().text(),
                   Edit.EName().text(), Edit.ECaption().text(), Edit.ESize().text(),
                   Edit.CB().text()}
           .join('|'),
       QStringLiteral("__|Types.Dat|E|E2|Name|Caption|3,4|Is Input")},
      {"RB", Items.join('|') + (Edit.RB().checkedId() == -1 ? "" : " checked"),
       QStringLiteral("vt_String|vt_Byte  |vt_Real  |vt_Integer|vt_Word  |vt_Boolean")},
      {"LB item height", QString::number(Edit.LB().visualItemRect(Edit.LB().item(0)).height()),
       QStringLiteral("15")},
  };
  ExpectEveryRow(Rows);
}

INSTANTIATE_TEST_SUITE_P(Fonts, EditorFontsTest, ::testing::Bool(), FontsCaseName);

} // namespace
