#include "app/Unit1.h"

#include "app/UShow.h"
#include "check/DiagramCheck.h"
#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/CADDispatcher.h"
#include "diagram/ConnectAttach.h"
#include "drawing/NotResizeRect.h"
#include "history/DrawingHistory.h"
#include "library/BlockResourceContainer.h"
#include "library/BlockUpdate.h"
#include "library/Editor.h"
#include "platform/FileName.h"
#include "tests/app/MainWindowTestSupport.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

const TBytes ThreePinType = TBytesBuilder()
                                .Head("T").Int(3)
                                .Pin(1, true, "in", vtInteger)
                                .Pin(2, true, "in2", vtInteger)
                                .Pin(1, false, "out", vtInteger)
                                .Head("Src").Int(1).Pin(2, false, "q", vtInteger)
                                .Data;

const TBytes TwoPinType = TBytesBuilder()
                              .Head("T").Int(2)
                              .Pin(1, true, "in", vtInteger)
                              .Pin(1, false, "out", vtInteger)
                              .Head("Src").Int(1).Pin(2, false, "q", vtInteger)
                              .Data;

// A block of type T whose inputs in and in2 are wired to two sources, the
// start of the undo history; questions are recorded and answered from
// Answers (then "Later").
class BlockTypeChangeTest : public TMainWindowTest {
protected:
  BlockTypeChangeTest() : TMainWindowTest(ThreePinType) {
    Previous = SetLabelledQuestionService([this](const std::string& Text, const RAnswerLabels&) {
      Questions.push_back(Text);
      if (Answers.empty())
        return qaCancel;
      const TQuestionAnswer Next = Answers.front();
      Answers.erase(Answers.begin());
      return Next;
    });
    Block = Place("T", {200, 60});
    WireIn = Wire(Place("Src", {40, 20})->Pin(0), Block->Pin(0));
    WireIn2 = Wire(Place("Src", {40, 160})->Pin(0), Block->Pin(1));
    Form.History().Rebase();
  }
  ~BlockTypeChangeTest() override {
    SetLabelledQuestionService(Previous);
    LibraryFileName = QStringLiteral("Types.Dat");
  }

  TCADConnect* Wire(TInOut* From, TInOut* To) {
    auto* Connect = new TCADConnect;
    Connect->Dispatcher = &Form.Dispatcher();
    Connect->AddPoint(From->AttachPlace());
    Connect->AddPoint(To->AttachPlace());
    Form.Dispatcher().AddObject(Connect);
    From->Link(Connect, Connect->PointAt(0));
    To->Link(Connect, Connect->PointAt(1));
    return Connect;
  }

  std::vector<TBlockPro*> BlocksOfType(const std::string& Type) {
    std::vector<TBlockPro*> Result;
    for (TBlockPro* Each : BlocksOf(Form.Dispatcher()))
      if (Each->TypeText != nullptr && Each->TypeText->Text == Type)
        Result.push_back(Each);
    return Result;
  }

  std::vector<std::string> Findings(const char* Kind) {
    TBlockResourceContainer Library;
    EXPECT_TRUE(Library.LoadFromFile(LibraryFileName));
    std::vector<std::string> Result;
    for (const RCheckFinding& Finding : CheckDiagram(Form.Dispatcher(), &Library).Errors)
      if (Finding.Kind == Kind)
        Result.push_back(Finding.Message);
    return Result;
  }

  QAction* UpdateAction() {
    for (QAction* Action : Form.EditMenu().actions())
      if (Action->text() == QStringLiteral("&Update Blocks From Library"))
        return Action;
    return nullptr;
  }

  // In the block type editor, run modally: T loaded, its pin in2 removed
  // and the type updated.
  void RemoveIn2InTheEditor() {
    QTimer::singleShot(0, &Form, [this] {
      TFEdit& Edit = Form.FEdit();
      Edit.LB().setCurrentRow(0);
      Edit.LBClick();
      Edit.PinList().setCurrentRow(1);
      Edit.BRemovePinClick();
      Edit.BUpdateTypeClick();
      Edit.accept();
    });
    Form.BEditorClick();
  }

  TLabelledQuestionService Previous;
  std::vector<std::string> Questions;
  std::vector<TQuestionAnswer> Answers;
  TBlockPro* Block = nullptr;
  TCADConnect* WireIn = nullptr;
  TCADConnect* WireIn2 = nullptr;
};

TEST_F(BlockTypeChangeTest, RemovedPinLeavesItsWireFreeAndUndoBringsBothWiresBack) {
  Answers = {qaSave, qaSave};
  RemoveIn2InTheEditor();
  ASSERT_EQ(Questions.size(), 2u);
  EXPECT_EQ(Questions[1], "1 placed block now differs from its type in Types.Dat. Update it from "
                          "the library now? Wires stay on pins of the same name, direction and "
                          "value type.");
  const std::vector<TBlockPro*> Rebuilt = BlocksOfType("T");
  ASSERT_EQ(Rebuilt.size(), 1u);
  ASSERT_EQ(Rebuilt[0]->PinCount(), 2);
  EXPECT_EQ(Rebuilt[0]->Pin(0)->Connect, WireIn);
  EXPECT_EQ(AttachesHolding(WireIn2).size(), 1u) << "only its source holds the wire from in2";
  EXPECT_EQ(Form.Dispatcher().IndexOf(WireIn2) >= 0, true);
  EXPECT_EQ(Findings("type-differs"), std::vector<std::string>{});
  EXPECT_EQ(Form.StatusText(),
            QStringLiteral("Update Blocks: 1 block rebuilt from Types.Dat; 1 wire end kept on its "
                           "pin, 1 wire end left free where its pin was."));
  EXPECT_EQ(Form.UndoStack().undoText(), QStringLiteral("Update blocks"));

  Key(Qt::Key_Z, Qt::ControlModifier);
  const std::vector<TBlockPro*> Restored = BlocksOfType("T");
  ASSERT_EQ(Restored.size(), 1u);
  ASSERT_EQ(Restored[0]->PinCount(), 3);
  for (int32_t Pin : {0, 1}) {
    TCADConnect* Held = Restored[0]->Pin(Pin)->Connect;
    ASSERT_NE(Held, nullptr) << Pin;
    EXPECT_EQ(AttachesHolding(Held).size(), 2u) << "source and block hold wire " << Pin;
  }
}

TEST_F(BlockTypeChangeTest, OfferAnsweredLaterLeavesTheDrawingAndSaysHowMany) {
  Answers = {qaSave};
  const int StepsBefore = Form.UndoStack().count();
  RemoveIn2InTheEditor();
  ASSERT_EQ(Questions.size(), 2u);
  EXPECT_EQ(BlocksOfType("T")[0]->PinCount(), 3);
  EXPECT_EQ(Form.UndoStack().count(), StepsBefore);
  EXPECT_EQ(Form.StatusText(),
            QStringLiteral("1 placed block now differs from its type in Types.Dat. Edit > Update "
                           "Blocks From Library rebuilds them."));
  EXPECT_EQ(Findings("type-differs").size(), 1u);
}

TEST_F(BlockTypeChangeTest, UpdateTakesTheSelectedBlocksOrElseAll) {
  TBlockPro* Second = Place("T", {200, 250});
  TScratchDir::Write(LibraryFileName, TwoPinType);
  Second->Select();
  UpdateAction()->trigger();
  std::vector<TBlockPro*> Blocks = BlocksOfType("T");
  ASSERT_EQ(Blocks.size(), 2u);
  EXPECT_EQ(Blocks[0], Block) << "not selected: left as it is";
  EXPECT_EQ(Blocks[1]->PinCount(), 2);
  EXPECT_TRUE(Blocks[1]->Selected);

  Form.Dispatcher().UnselectAll();
  UpdateAction()->trigger();
  for (TBlockPro* Each : BlocksOfType("T"))
    EXPECT_EQ(Each->PinCount(), 2);
  const int Steps = Form.UndoStack().count();
  UpdateAction()->trigger();
  EXPECT_EQ(Form.StatusText(),
            QStringLiteral("Update Blocks: every block agrees with its type in Types.Dat."));
  EXPECT_EQ(Form.UndoStack().count(), Steps) << "nothing changed: no undo step";
}

TEST_F(BlockTypeChangeTest, UpdateWithoutALibraryChangesNothingAndSaysWhy) {
  LibraryFileName = QStringLiteral("Missing.Dat");
  UpdateAction()->trigger();
  EXPECT_EQ(Form.StatusText(),
            QStringLiteral("Update Blocks: the library Missing.Dat does not exist."));
  EXPECT_EQ(BlocksOfType("T")[0], Block);
}

TEST_F(BlockTypeChangeTest, OpenLibraryIsUsedByThePreviewAndRemembered) {
  TScratchDir::Write("Other.Dat", TwoPinType);
  ASSERT_TRUE(Form.OpenLibrary(QStringLiteral("Other.Dat")));
  EXPECT_EQ(LibraryFileName, QStringLiteral("Other.Dat"));
  EXPECT_EQ(Form.StatusText(), QStringLiteral("Library Other.Dat: 2 block types; 1 placed block "
                                              "differs from its type."));
  EXPECT_EQ(Form.RecentLibraries(), QStringList{AbsoluteFileName(QStringLiteral("Other.Dat"))});
  const TBlockResource* Shown = Form.FShow().Library()->FindType("T");
  ASSERT_NE(Shown, nullptr);
  EXPECT_EQ(Shown->IOList.size(), 2u);

  EXPECT_FALSE(Form.OpenLibrary(QStringLiteral("Nope.Dat")));
  EXPECT_EQ(LibraryFileName, QStringLiteral("Other.Dat"));
  EXPECT_EQ(Form.StatusText(),
            QStringLiteral("Open Library: Nope.Dat does not exist; the library stays Other.Dat."));
  EXPECT_EQ(Form.RecentLibraries().size(), 1);
}

} // namespace
