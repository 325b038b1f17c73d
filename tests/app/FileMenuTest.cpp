#include "app/LogMemo.h"
#include "app/Unit1.h"
#include "drawing/Dispatcher.h"
#include "drawing/NotResizeRect.h"
#include "platform/Services.h"
#include "surface/SimpleCanvas.h"
#include "tests/common/TestServices.h"

#include <QAction>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A main window in a scratch working folder, with recent files kept there
// too, and a question service that answers Answer and counts the questions.
class FileMenuTest : public testing::Test {
protected:
  FileMenuTest() : Previous(QDir::currentPath()) {
    QDir::setCurrent(Scratch.path());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Scratch.path());
    PreviousQuestions = SetQuestionService([this](const std::string&) {
      ++Questions;
      return Answer;
    });
    Form = std::make_unique<TForm1>();
    Form->show();
  }
  ~FileMenuTest() override {
    Form.reset();
    SetQuestionService(PreviousQuestions);
    QDir::setCurrent(Previous);
  }

  void AddText(const std::string& Text) {
    auto* Label = new TNotResizeText();
    Label->Dispatcher = &Form->Dispatcher();
    Label->SetText(Text);
    Form->Dispatcher().AddObject(Label);
  }

  // A drawing of two texts saved as Name, by the window, then a new drawing.
  void SaveTwoTexts(const QString& Name) {
    AddText("one");
    AddText("two");
    ASSERT_TRUE(Form->FileSaveAs(Name));
    ASSERT_TRUE(Form->FileNew());
  }

  // A thick bar placed with its button: a completed gesture.
  void PlaceBarByHand() { Form->Button(QStringLiteral("SatoLine")).click(); }

  QAction* FileAction(const QString& Text) {
    for (QAction* Action : Form->FileMenu().actions())
      if (Action->text() == Text)
        return Action;
    return nullptr;
  }

  QTemporaryDir Scratch;
  QString Previous;
  TMessageRecorder Messages;
  TQuestionService PreviousQuestions;
  TQuestionAnswer Answer = qaCancel;
  int Questions = 0;
  std::unique_ptr<TForm1> Form;
};

TEST_F(FileMenuTest, SaveAsAndOpenWorkOnTheNamedFileAndRememberIt) {
  EXPECT_EQ(Form->DrawingFile(), QStringLiteral("Proba.Txt"));
  EXPECT_TRUE(Form->windowTitle().startsWith(QStringLiteral("Proba.Txt")));
  SaveTwoTexts(QStringLiteral("first.txt"));
  EXPECT_EQ(Form->Dispatcher().Count(), 0);
  EXPECT_EQ(Form->DrawingFile(), QStringLiteral("Proba.Txt"));

  Form->ChooseOpenFile = [] { return QStringLiteral("first.txt"); };
  FileAction(QStringLiteral("&Open..."))->trigger();
  EXPECT_EQ(Form->Dispatcher().Count(), 2);
  EXPECT_EQ(Form->DrawingFile(), QStringLiteral("first.txt"));
  EXPECT_TRUE(Form->windowTitle().startsWith(QStringLiteral("first.txt")));
  EXPECT_FALSE(Form->IsModified());
  ASSERT_FALSE(Form->RecentFiles().isEmpty());
  EXPECT_TRUE(Form->RecentFiles()[0].endsWith(QStringLiteral("/first.txt")));

  // "SaveToFile" now writes the opened file, not Proba.Txt.
  AddText("three");
  Form->Button(QStringLiteral("SaveToFile")).click();
  EXPECT_FALSE(QFile::exists(QStringLiteral("Proba.Txt")));
  Form->Button(QStringLiteral("LoadFromFile")).click();
  EXPECT_EQ(Form->Dispatcher().Count(), 3);
  EXPECT_EQ(Questions, 0);
}

TEST_F(FileMenuTest, AFileThatCannotBeOpenedKeepsTheDrawingAndTheFileName) {
  AddText("kept");
  EXPECT_FALSE(Form->FileOpen(QStringLiteral("missing.txt")));
  EXPECT_EQ(Form->Dispatcher().Count(), 1);
  EXPECT_EQ(Form->DrawingFile(), QStringLiteral("Proba.Txt"));
  EXPECT_EQ(Messages.Messages.size(), 1U);
}

struct TQuestionCase {
  const char* Name;
  TQuestionAnswer Answer;
  bool Opened;
  bool SavedFirst;
};

class UnsavedChangesTest : public FileMenuTest,
                           public testing::WithParamInterface<TQuestionCase> {};

TEST_P(UnsavedChangesTest, OpeningOverChangesAsksFirst) {
  SaveTwoTexts(QStringLiteral("other.txt"));
  PlaceBarByHand();
  ASSERT_TRUE(Form->IsModified());
  EXPECT_TRUE(Form->isWindowModified());

  Answer = GetParam().Answer;
  EXPECT_EQ(Form->FileOpen(QStringLiteral("other.txt")), GetParam().Opened);
  EXPECT_EQ(Questions, 1);
  EXPECT_EQ(Form->Dispatcher().Count(), GetParam().Opened ? 2 : 1);
  EXPECT_EQ(QFile::exists(QStringLiteral("Proba.Txt")), GetParam().SavedFirst);
  EXPECT_EQ(Form->IsModified(), !GetParam().Opened);
}

TEST_P(UnsavedChangesTest, LoadFromFileAndClosingAskFirst) {
  PlaceBarByHand();
  Answer = GetParam().Answer;
  Form->Button(QStringLiteral("LoadFromFile")).click();
  EXPECT_EQ(Questions, 1);
  if (GetParam().Answer == qaCancel) {
    EXPECT_EQ(Form->Dispatcher().Count(), 1);
    EXPECT_FALSE(Form->close());
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Questions, 2);
  }
}

const TQuestionCase QuestionCases[] = {
    {"Save", qaSave, true, true},
    {"Discard", qaDiscard, true, false},
    {"Cancel", qaCancel, false, false},
};

INSTANTIATE_TEST_SUITE_P(Answers, UnsavedChangesTest, testing::ValuesIn(QuestionCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(FileMenuTest, ASaveKeepsTheBarsSizesAndColoursAndLosesNothingInSilence) {
  PlaceBarByHand();
  PlaceBarByHand();
  AddText("kept");
  ASSERT_TRUE(Form->FileSave());
  EXPECT_TRUE(Form->M().Lines().isEmpty()) << Form->M().Lines()[0].toStdString();
  EXPECT_FALSE(Form->IsModified());
  const std::vector<uint8_t> Saved = Form->Dispatcher().FileBytes();
  ASSERT_TRUE(Form->FileNew());
  ASSERT_TRUE(Form->FileOpen(QStringLiteral("Proba.Txt")));
  EXPECT_TRUE(Form->M().Lines().isEmpty()) << Form->M().Lines()[0].toStdString();
  EXPECT_EQ(Form->Dispatcher().FileBytes(), Saved);
}

TEST_F(FileMenuTest, ExportShowsTheVisibleAreaWithoutSelection) {
  PlaceBarByHand();
  Form->Dispatcher().Item(0)->Select();
  ASSERT_GT(Form->Dispatcher().Count(), 1) << "the handles are listed";
  Form->ChooseExportFile = [] { return QStringLiteral("shown.png"); };
  FileAction(QStringLiteral("&Export Visible Area..."))->trigger();
  EXPECT_EQ(Form->Dispatcher().Count(), 1);
  EXPECT_EQ(Form->Dispatcher().SelectedCount(), 0);
  QImage Exported(QStringLiteral("shown.png"));
  QImage Shown = Form->SC().Screen().Image();
  Exported = Exported.convertToFormat(QImage::Format_RGB32);
  Exported.setColorSpace(QColorSpace());
  Shown.setColorSpace(QColorSpace());
  EXPECT_EQ(Exported, Shown);
  EXPECT_TRUE(Form->ExportVisibleArea(QStringLiteral("shown.svg")));
  QFile Svg(QStringLiteral("shown.svg"));
  ASSERT_TRUE(Svg.open(QIODevice::ReadOnly));
  EXPECT_TRUE(Svg.readAll().contains("<svg"));
}

bool HasColour(const QImage& Picture, QRgb Colour) {
  for (int Y = 0; Y < Picture.height(); ++Y)
    for (int X = 0; X < Picture.width(); ++X)
      if ((Picture.pixel(X, Y) & 0xFFFFFF) == (Colour & 0xFFFFFF))
        return true;
  return false;
}

// The bar stands at (10, 10) to (110, 40) in green; the picture is its box
// with the margin around it, at the chosen scale, and the window keeps its
// selection and zoom.
TEST_F(FileMenuTest, WholeDrawingExportIsTheBoundingBoxAtTheChosenScale) {
  PlaceBarByHand();
  Form->Dispatcher().Item(0)->Select();
  const int32_t Listed = Form->Dispatcher().Count();
  Form->ChooseExportFile = [] { return QStringLiteral("whole.png"); };
  Form->ChooseExportScale = [] { return std::optional<double>(1.0); };
  FileAction(QStringLiteral("Export &Whole Drawing..."))->trigger();
  ASSERT_TRUE(Form->ExportWholeDrawing(QStringLiteral("double.png"), 2.0));
  const QImage One(QStringLiteral("whole.png"));
  const QImage Two(QStringLiteral("double.png"));
  ASSERT_FALSE(One.isNull());
  ASSERT_FALSE(Two.isNull());
  EXPECT_NEAR(One.width(), 100 + 20, 2);
  EXPECT_NEAR(One.height(), 30 + 20, 2);
  EXPECT_NEAR(Two.width() - 20, 2 * (One.width() - 20), 2);
  EXPECT_TRUE(HasColour(One, qRgb(0, 128, 0)));
  EXPECT_FALSE(HasColour(One, qRgb(0, 0, 0))) << "no handles in the picture";
  EXPECT_DOUBLE_EQ(ZoomFactor, 1.0);
  EXPECT_EQ(Form->Dispatcher().Count(), Listed);
  EXPECT_EQ(Form->Dispatcher().SelectedCount(), 1);
}

TEST_F(FileMenuTest, TheShortcutsAreThoseOfEveryEditor) {
  EXPECT_EQ(FileAction(QStringLiteral("&Open..."))->shortcut(), QKeySequence(QKeySequence::Open));
  EXPECT_EQ(FileAction(QStringLiteral("&Save"))->shortcut(),
            QKeySequence(QStringLiteral("Ctrl+S")));
  EXPECT_EQ(FileAction(QStringLiteral("Save &As..."))->shortcut(),
            QKeySequence(QStringLiteral("Ctrl+Shift+S")));
}

} // namespace
