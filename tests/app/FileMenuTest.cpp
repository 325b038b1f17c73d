/*
 * Drives the File menu, the designed buttons and the closing of a real main window, then checks
 * the files on disk, the title, the recent list and the recorded messages. Dialogs are replaced:
 * the choosers on Form are lambdas that return set names, and the question service returns Answer
 * and counts its calls. The fixtures build on each other, from a window whose drawing is named
 * Proba.Txt to one that has saved that file and then started an untitled drawing. Relative file
 * names rely on the scratch working folder of the base fixture.
 */
#include "app/LogMemo.h"
#include "app/Unit1.h"
#include "drawing/Dispatcher.h"
#include "drawing/NotResizeRect.h"
#include "platform/FileName.h"
#include "platform/Services.h"
#include "surface/SimpleCanvas.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/common/FileFaults.h"
#include "tests/common/TestServices.h"

#include <QAction>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The main window with a question service that answers Answer and counts
// the questions.
class FileMenuTest : public TMainWindowTest {
protected:
  // The lambda reads Answer when the question comes, so a test can set it up to the step that
  // asks. It holds this, so the destructor has to put the earlier service back.
  FileMenuTest() {
    PreviousQuestions = SetQuestionService([this](const std::string&) {
      ++Questions;
      return Answer;
    });
    // The default is a real name, so a Save that has to ask succeeds, and chosen.txt in the folder
    // shows that the window asked.
    Form.ChooseSaveFile = [] { return QStringLiteral("chosen.txt"); };
    Form.show();
  }
  // Runs before Form, a member of the base class, is destroyed, so the end of the window already
  // meets the earlier service.
  ~FileMenuTest() override { SetQuestionService(PreviousQuestions); }

  // Puts the object straight into the dispatcher, past the mouse and the buttons. Tests that need
  // IsModified to be true use PlaceBarByHand instead.
  void AddText(const std::string& Text) {
    auto* Label = new TNotResizeText();
    Label->Dispatcher = &Form.Dispatcher();
    Label->SetText(Text);
    Form.Dispatcher().AddObject(Label);
  }

  // A drawing of two texts saved as Name, by the window, then a new drawing.
  void SaveTwoTexts(const QString& Name) {
    AddText("one");
    AddText("two");
    // When ASSERT_TRUE fails it leaves this helper alone; the calling test goes on.
    ASSERT_TRUE(Form.FileSaveAs(Name));
    // Leaves an empty untitled drawing, so objects counted after a later open come from the file.
    ASSERT_TRUE(Form.FileNew());
  }

  // A thick bar placed with its button: a completed gesture.
  void PlaceBarByHand() { Form.Button(QStringLiteral("SatoLine")).click(); }

  // Compares the whole text, mnemonic ampersand and dots included: "&Save" and "Save" are
  // different here. Entries inside a submenu are not searched, and no match gives nullptr.
  QAction* FileAction(const QString& Text) {
    for (QAction* Action : Form.FileMenu().actions())
      if (Action->text() == Text)
        return Action;
    return nullptr;
  }

  TQuestionService PreviousQuestions;
  // Unless a test sets it, a question is answered by cancelling, so an unexpected one stops the
  // step that asked.
  TQuestionAnswer Answer = qaCancel;
  int Questions = 0;
};

TEST_F(FileMenuTest, SaveAsAndOpenWorkOnTheNamedFileAndRememberIt) {
  EXPECT_EQ(Form.DrawingFile(), QStringLiteral("Proba.Txt"));
  EXPECT_TRUE(Form.windowTitle().startsWith(QStringLiteral("Proba.Txt")));
  SaveTwoTexts(QStringLiteral("first.txt"));
  EXPECT_EQ(Form.Dispatcher().Count(), 0);
  EXPECT_TRUE(Form.IsUntitled());

  Form.ChooseOpenFile = [] { return QStringLiteral("first.txt"); };
  FileAction(QStringLiteral("&Open..."))->trigger();
  EXPECT_EQ(Form.Dispatcher().Count(), 2);
  EXPECT_EQ(Form.DrawingFile(), QStringLiteral("first.txt"));
  EXPECT_TRUE(Form.windowTitle().startsWith(QStringLiteral("first.txt")));
  EXPECT_FALSE(Form.IsModified());
  ASSERT_FALSE(Form.RecentFiles().isEmpty());
  // Compared by its end, because the remembered entry has a folder in front of the name that was
  // given to FileSaveAs.
  EXPECT_TRUE(Form.RecentFiles()[0].endsWith(QStringLiteral("/first.txt")));

  // "SaveToFile" now writes the opened file, not Proba.Txt.
  AddText("three");
  // The reload below gives 2 + 1 = 3 objects, which shows that "three" went into first.txt. The
  // drawing has just been saved, so loading over it asks nothing.
  Form.Button(QStringLiteral("SaveToFile")).click();
  EXPECT_FALSE(QFile::exists(QStringLiteral("Proba.Txt")));
  Form.Button(QStringLiteral("LoadFromFile")).click();
  EXPECT_EQ(Form.Dispatcher().Count(), 3);
  EXPECT_EQ(Questions, 0);
}

// A name as an old archive may hold it (the byte 0xFF is no UTF-8) is saved,
// remembered and opened again as its own bytes, and shown escaped.
TEST_F(FileMenuTest, ADrawingWhoseNameIsNotUtf8IsSavedAndOpenedUnderItsBytes) {
  // The escape \xFF ends at the dot, which is no hex digit, so the name holds exactly one odd
  // byte.
  const QString Name = DecodeFileName(QByteArray("old\xFF.txt"));
  // QTemporaryDir cannot remove what it cannot name.
  const auto RemoveRaw = qScopeGuard([] { ::unlink("old\xFF.txt"); });
  SaveTwoTexts(Name);
  struct stat Status {};
  // Asks the system with the raw bytes, without Qt's own conversion of file names in between.
  ASSERT_EQ(::stat("old\xFF.txt", &Status), 0) << "the file has the name's bytes";

  QMenu* Recent = FileAction(QStringLiteral("Open &Recent"))->menu();
  ASSERT_FALSE(Recent->actions().isEmpty());
  QAction* Last = Recent->actions()[0];
  // The doubled backslash stands for one: the entry shows the four characters \xFF in place of the
  // byte.
  EXPECT_TRUE(Last->text().endsWith(QStringLiteral("/old\\xFF.txt"))) << Last->text().toStdString();
  Last->trigger();
  // The drawing was empty before the trigger, so these two objects prove that the entry led back
  // to the file with the raw byte.
  EXPECT_EQ(Form.Dispatcher().Count(), 2);
  EXPECT_TRUE(Form.windowTitle().startsWith(QStringLiteral("old\\xFF.txt")))
      << Form.windowTitle().toStdString();
  EXPECT_TRUE(Messages.Messages.empty());
}

// The disk fills while the drawing is saved: the user reads that, and that
// the file on disk is the one saved before.
TEST_F(FileMenuTest, AFullDiskIsToldAsSuchAndTheOldFileIsKept) {
  AddText("one");
  ASSERT_TRUE(Form.FileSaveAs(QStringLiteral("kept.txt")));
  QFile Saved(QStringLiteral("kept.txt"));
  ASSERT_TRUE(Saved.open(QIODevice::ReadOnly));
  const QByteArray Before = Saved.readAll();
  // A QFile that is still open cannot be opened again, and the same object reads the file once
  // more after the failed save.
  Saved.close();
  for (int Text = 0; Text < 20; ++Text)
    AddText("a text long enough to need more room than the disk has left");
  {
    // Leaves room for 16 bytes more than the first save took, while the twenty added texts have 59
    // characters each, 1180 together. The block ends Full before the file is read again.
    TFileSizeLimit Full(static_cast<uint64_t>(Before.size()) + 16);
    EXPECT_FALSE(Form.FileSave());
  }
  ASSERT_TRUE(Saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(Saved.readAll(), Before);
  ASSERT_EQ(Messages.Messages.size(), 1u);
  EXPECT_NE(Messages.Messages[0].find("the disk is full; the old file is intact"),
            std::string::npos)
      << Messages.Messages[0];
  EXPECT_TRUE(Form.StatusText().contains(QStringLiteral("the disk is full")));
}

// A failed open must leave everything as it was: the one text stays, the name stays Proba.Txt, and
// the user gets a single message.
TEST_F(FileMenuTest, AFileThatCannotBeOpenedKeepsTheDrawingAndTheFileName) {
  AddText("kept");
  EXPECT_FALSE(Form.FileOpen(QStringLiteral("missing.txt")));
  EXPECT_EQ(Form.Dispatcher().Count(), 1);
  EXPECT_EQ(Form.DrawingFile(), QStringLiteral("Proba.Txt"));
  EXPECT_EQ(Messages.Messages.size(), 1U);
}

// One answer to the question about unsaved changes and its effect: Opened tells whether the other
// file replaces the drawing, SavedFirst whether chosen.txt is written before that.
struct TQuestionCase {
  const char* Name;
  TQuestionAnswer Answer;
  bool Opened;
  bool SavedFirst;
};

class UnsavedChangesTest : public FileMenuTest,
                           public testing::WithParamInterface<TQuestionCase> {};

TEST_P(UnsavedChangesTest, OpeningOverChangesAsksFirst) {
  // Ends with an untitled drawing, so the answer qaSave has to go through ChooseSaveFile and
  // writes chosen.txt, not Proba.Txt.
  SaveTwoTexts(QStringLiteral("other.txt"));
  PlaceBarByHand();
  ASSERT_TRUE(Form.IsModified());
  EXPECT_TRUE(Form.isWindowModified());

  Answer = GetParam().Answer;
  EXPECT_EQ(Form.FileOpen(QStringLiteral("other.txt")), GetParam().Opened);
  EXPECT_EQ(Questions, 1);
  // The two texts of other.txt if it was opened, otherwise the one bar placed by hand.
  EXPECT_EQ(Form.Dispatcher().Count(), GetParam().Opened ? 2 : 1);
  EXPECT_EQ(QFile::exists(QStringLiteral("chosen.txt")), GetParam().SavedFirst);
  EXPECT_FALSE(QFile::exists(QStringLiteral("Proba.Txt")));
  EXPECT_EQ(Form.IsModified(), !GetParam().Opened);
}

TEST_P(UnsavedChangesTest, LoadFromFileAndClosingAskFirst) {
  PlaceBarByHand();
  Answer = GetParam().Answer;
  Form.Button(QStringLiteral("LoadFromFile")).click();
  EXPECT_EQ(Questions, 1);
  // After a cancelled load the bar is still there and still unsaved, so closing asks a second
  // time, and the same answer keeps the window open. For the other answers the test checks just
  // the first question.
  if (GetParam().Answer == qaCancel) {
    EXPECT_EQ(Form.Dispatcher().Count(), 1);
    EXPECT_FALSE(Form.close());
    EXPECT_TRUE(Form.isVisible());
    EXPECT_EQ(Questions, 2);
  }
}

const TQuestionCase QuestionCases[] = {
    {"Save", qaSave, true, true},
    {"Discard", qaDiscard, true, false},
    {"Cancel", qaCancel, false, false},
};

// The names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Answers, UnsavedChangesTest, testing::ValuesIn(QuestionCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(FileMenuTest, ASaveKeepsTheBarsSizesAndColoursAndLosesNothingInSilence) {
  PlaceBarByHand();
  PlaceBarByHand();
  AddText("kept");
  ASSERT_TRUE(Form.FileSave());
  // The text after << is evaluated when the check fails, so Lines()[0] is not reached on an empty
  // list.
  EXPECT_TRUE(Form.M().Lines().isEmpty()) << Form.M().Lines()[0].toStdString();
  EXPECT_FALSE(Form.IsModified());
  const std::vector<uint8_t> Saved = Form.Dispatcher().FileBytes();
  ASSERT_TRUE(Form.FileNew());
  ASSERT_TRUE(Form.FileOpen(QStringLiteral("Proba.Txt")));
  EXPECT_TRUE(Form.M().Lines().isEmpty()) << Form.M().Lines()[0].toStdString();
  // Compares the bytes from before New with those of the reopened drawing, so a size or colour
  // lost on either way would show.
  EXPECT_EQ(Form.Dispatcher().FileBytes(), Saved);
}

TEST_F(FileMenuTest, ExportShowsTheVisibleAreaWithoutSelection) {
  PlaceBarByHand();
  Form.Dispatcher().Item(0)->Select();
  ASSERT_GT(Form.Dispatcher().Count(), 1) << "the handles are listed";
  QString Title;
  // Writes to the local Title, so this chooser may run just as long as the test body does,
  // although Form outlives it.
  Form.ChooseExportFile = [&Title](const QString& Asked) {
    Title = Asked;
    return QStringLiteral("shown.png");
  };
  FileAction(QStringLiteral("&Export Visible Area..."))->trigger();
  EXPECT_EQ(Title, QStringLiteral("Export Visible Area"));
  // The export drops the selection: the handles, which counted as objects above, are gone and the
  // bar alone is left.
  EXPECT_EQ(Form.Dispatcher().Count(), 1);
  EXPECT_EQ(Form.Dispatcher().SelectedCount(), 0);
  QImage Exported(QStringLiteral("shown.png"));
  QImage Shown = Form.SC().Screen().Image();
  // QImage equality also looks at the pixel format and the colour space, which a PNG file can
  // change. Both pictures are brought to the same terms, so the pixels decide.
  Exported = Exported.convertToFormat(QImage::Format_RGB32);
  Exported.setColorSpace(QColorSpace());
  Shown.setColorSpace(QColorSpace());
  EXPECT_EQ(Exported, Shown);
  // The same method writes SVG here, going by the suffix of the name.
  EXPECT_TRUE(Form.ExportVisibleArea(QStringLiteral("shown.svg")));
  QFile Svg(QStringLiteral("shown.svg"));
  ASSERT_TRUE(Svg.open(QIODevice::ReadOnly));
  EXPECT_TRUE(Svg.readAll().contains("<svg"));
}

// Masks the alpha byte out on both sides: qRgb(0, 128, 0) is 0xFF008000 and is compared as
// 0x008000. A null image has no pixels and gives false.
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
  Form.Dispatcher().Item(0)->Select();
  const int32_t Listed = Form.Dispatcher().Count();
  QString Title;
  Form.ChooseExportFile = [&Title](const QString& Asked) {
    Title = Asked;
    return QStringLiteral("whole.png");
  };
  // The menu entry asks for a scale as well as a name; the direct call below passes its scale of
  // 2.0 itself.
  Form.ChooseExportScale = [] { return std::optional<double>(1.0); };
  FileAction(QStringLiteral("Export &Whole Drawing..."))->trigger();
  EXPECT_EQ(Title, QStringLiteral("Export Whole Drawing"));
  ASSERT_TRUE(Form.ExportWholeDrawing(QStringLiteral("double.png"), 2.0));
  const QImage One(QStringLiteral("whole.png"));
  const QImage Two(QStringLiteral("double.png"));
  ASSERT_FALSE(One.isNull());
  ASSERT_FALSE(Two.isNull());
  EXPECT_NEAR(One.width(), 100 + 20, 2);
  EXPECT_NEAR(One.height(), 30 + 20, 2);
  // The margin does not grow with the scale: a box of 100 gives about 120 at scale 1 and 220 at
  // scale 2, so 20 is taken off before the widths are compared.
  EXPECT_NEAR(Two.width() - 20, 2 * (One.width() - 20), 2);
  EXPECT_TRUE(HasColour(One, qRgb(0, 128, 0)));
  EXPECT_FALSE(HasColour(One, qRgb(0, 0, 0))) << "no handles in the picture";
  EXPECT_DOUBLE_EQ(ZoomFactor, 1.0);
  EXPECT_EQ(Form.Dispatcher().Count(), Listed);
  EXPECT_EQ(Form.Dispatcher().SelectedCount(), 1);
}

// A file that cannot be opened gives the same empty result as an empty file, so callers that need
// the difference must check for content.
QByteArray FileBytes(const QString& Name) {
  QFile File(Name);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// A drawing saved in Proba.Txt, then File > New: nothing done with the new
// drawing may overwrite Proba.Txt unless the designed button is pressed.
class NewDrawingTest : public FileMenuTest {
protected:
  // EXPECT is used because ASSERT macros return from the function and cannot stand in a
  // constructor. FileSave has to come before FileNew: while the drawing is still named Proba.Txt
  // it writes there without asking.
  NewDrawingTest() {
    AddText("earlier");
    EXPECT_TRUE(Form.FileSave());
    Earlier = FileBytes(QStringLiteral("Proba.Txt"));
    // Without content here, a missing Proba.Txt would later pass for an unchanged one.
    EXPECT_FALSE(Earlier.isEmpty());
    EXPECT_TRUE(Form.FileNew());
    Form.ChooseSaveFile = [this] {
      ++NamesAsked;
      return ChosenName;
    };
  }

  bool ProbaTxtIsAsItWas() const { return FileBytes(QStringLiteral("Proba.Txt")) == Earlier; }

  QByteArray Earlier;
  // Empty unless a test sets it, which the window takes as a cancelled file dialog.
  QString ChosenName;
  int NamesAsked = 0;
};

TEST_F(NewDrawingTest, IsUntitledInTheTitle) {
  EXPECT_TRUE(Form.IsUntitled());
  EXPECT_EQ(Form.Dispatcher().Count(), 0);
  // windowTitle returns the text with Qt's [*] placeholder still in it; the mark for changes is
  // put in on display.
  EXPECT_TRUE(Form.windowTitle().startsWith(QStringLiteral("Untitled[*] - ")))
      << Form.windowTitle().toStdString();
  EXPECT_FALSE(Form.IsModified());
}

struct TSaveCase {
  const char* Name;
  const char* Chosen; // "" cancels the file dialog
};

class NewDrawingSaveTest : public NewDrawingTest, public testing::WithParamInterface<TSaveCase> {};

// Save of an untitled drawing is Save As: the chosen file gets the drawing and
// names it; cancelled, nothing is written and the changes stay unsaved.
TEST_P(NewDrawingSaveTest, AsksForANameInsteadOfWritingProbaTxt) {
  ChosenName = QString::fromLatin1(GetParam().Chosen);
  PlaceBarByHand();
  FileAction(QStringLiteral("&Save"))->trigger();
  EXPECT_EQ(NamesAsked, 1);
  EXPECT_TRUE(ProbaTxtIsAsItWas());
  // An empty Chosen gives an empty ChosenName, so this one flag decides between the two outcomes
  // below.
  const bool Saved = !ChosenName.isEmpty();
  EXPECT_EQ(Form.IsUntitled(), !Saved);
  EXPECT_EQ(Form.IsModified(), !Saved);
  if (Saved) {
    EXPECT_EQ(Form.DrawingFile(), ChosenName);
    EXPECT_TRUE(Form.windowTitle().startsWith(ChosenName));
    EXPECT_FALSE(FileBytes(ChosenName).isEmpty());
    FileAction(QStringLiteral("&Save"))->trigger();
    EXPECT_EQ(NamesAsked, 1) << "a named drawing is saved without a question";
  }
  EXPECT_EQ(Questions, 0);
}

INSTANTIATE_TEST_SUITE_P(Names, NewDrawingSaveTest,
                         testing::Values(TSaveCase{"Chosen", "mine.txt"},
                                         TSaveCase{"Cancelled", ""}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Answer goes to the question about unsaved changes, and Chosen to the file dialog that follows if
// the answer is qaSave. Closes is false when either of them is cancelled.
struct TCloseCase {
  const char* Name;
  TQuestionAnswer Answer;
  const char* Chosen;
  bool Closes;
};

class NewDrawingCloseTest : public NewDrawingTest,
                            public testing::WithParamInterface<TCloseCase> {};

TEST_P(NewDrawingCloseTest, ClosingWithChangesAsksAndNeverWritesProbaTxt) {
  Answer = GetParam().Answer;
  ChosenName = QString::fromLatin1(GetParam().Chosen);
  PlaceBarByHand();
  EXPECT_EQ(Form.close(), GetParam().Closes);
  EXPECT_EQ(Questions, 1);
  EXPECT_EQ(NamesAsked, GetParam().Answer == qaSave ? 1 : 0);
  // The file needs both the answer and a name: qaSave with "mine.txt" writes it, while qaSave with
  // "" leaves the window open and writes nothing.
  EXPECT_EQ(QFile::exists(QStringLiteral("mine.txt")), GetParam().Answer == qaSave && GetParam().Closes);
  EXPECT_TRUE(ProbaTxtIsAsItWas());
}

INSTANTIATE_TEST_SUITE_P(Answers, NewDrawingCloseTest,
                         testing::Values(TCloseCase{"SaveUnderAName", qaSave, "mine.txt", true},
                                         TCloseCase{"SaveButNoName", qaSave, "", false},
                                         TCloseCase{"Discard", qaDiscard, "", true},
                                         TCloseCase{"Cancel", qaCancel, "", false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The designed buttons work on "Proba.Txt" while the drawing has no name of
// its own, and the drawing is then the one of that file.
TEST_F(NewDrawingTest, TheDesignedButtonsStillWorkOnProbaTxt) {
  PlaceBarByHand();
  Form.Button(QStringLiteral("SaveToFile")).click();
  // The file held the text "earlier" and now holds the bar, so its bytes must differ.
  EXPECT_FALSE(ProbaTxtIsAsItWas());
  EXPECT_EQ(Form.DrawingFile(), QStringLiteral("Proba.Txt"));
  EXPECT_FALSE(Form.IsModified());
  ASSERT_TRUE(Form.FileNew());
  Form.Button(QStringLiteral("LoadFromFile")).click();
  EXPECT_EQ(Form.Dispatcher().Count(), 1);
  EXPECT_EQ(Form.DrawingFile(), QStringLiteral("Proba.Txt"));
  EXPECT_TRUE(Form.windowTitle().startsWith(QStringLiteral("Proba.Txt")));
  EXPECT_EQ(NamesAsked, 0);
  EXPECT_EQ(Questions, 0);
}

// Recovery copies go to a state folder of their own while it lives.
class TStateFolder {
public:
  TStateFolder() : Previous(qgetenv("XDG_STATE_HOME")) {
    qputenv("XDG_STATE_HOME", QFile::encodeName(Dir.path()));
  }
  // The body runs before the members are destroyed, so the variable has its earlier value back
  // before Dir removes the folder.
  ~TStateFolder() { qputenv("XDG_STATE_HOME", Previous); }

private:
  QTemporaryDir Dir;
  QByteArray Previous;
};

// An unclean exit while the drawing was untitled: the restored drawing is
// untitled again, so its Save asks for a name too.
TEST_F(NewDrawingTest, ARestoredUntitledDrawingStaysUntitled) {
  // Declared before both windows, so it outlives them and they use the same state folder.
  const TStateFolder State;
  {
    TForm1 Crashed;
    ASSERT_TRUE(Crashed.FileNew());
    Crashed.Button(QStringLiteral("SatoLine")).click();
    Crashed.WriteRecoveryCopy();
    // Above the largest process id Linux hands out: a program that has ended.
    ASSERT_TRUE(QFile::rename(Crashed.Recovery().OwnCopy(),
                              Crashed.Recovery().Folder() +
                                  QStringLiteral("/drawing-4194305.recovery")));
  }
  TForm1 Next;
  // The empty name cancels the dialog, which is why FileSave has to return false below.
  Next.ChooseSaveFile = [] { return QString(); };
  Answer = qaSave;
  ASSERT_TRUE(Next.OfferRecovery());
  EXPECT_EQ(Next.Dispatcher().Count(), 1);
  EXPECT_TRUE(Next.IsUntitled());
  EXPECT_TRUE(Next.windowTitle().startsWith(QStringLiteral("Untitled")));
  EXPECT_FALSE(Next.FileSave());
  EXPECT_TRUE(ProbaTxtIsAsItWas());
}

TEST_F(FileMenuTest, TheShortcutsAreThoseOfEveryEditor) {
  EXPECT_EQ(FileAction(QStringLiteral("&Open..."))->shortcut(), QKeySequence(QKeySequence::Open));
  EXPECT_EQ(FileAction(QStringLiteral("&Save"))->shortcut(),
            QKeySequence(QStringLiteral("Ctrl+S")));
  EXPECT_EQ(FileAction(QStringLiteral("Save &As..."))->shortcut(),
            QKeySequence(QStringLiteral("Ctrl+Shift+S")));
}

} // namespace
