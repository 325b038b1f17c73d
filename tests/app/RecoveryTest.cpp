/*
 * Checks what becomes of unsaved work when the program ends uncleanly: a later window finds the
 * recovery copy and restores it, deletes it, sets it aside or leaves it, as the prepared answer
 * says. The windows of a test share one process, so a crash is imitated by renaming a window's own
 * copy as if an ended process had written it. The fixture redirects the working and state folders
 * before a test creates its windows, and records the questions asked. The tests for damaged copies
 * also compare the drawing file byte for byte.
 */
#include "document/Recovery.h"
#include "app/LogMemo.h"
#include "app/Unit1.h"
#include "drawing/Dispatcher.h"
#include "drawing/Lines.h"
#include "drawing/NotResizeRect.h"
#include "drawing/ResizeBitmap.h"
#include "platform/Bitmap.h"
#include "platform/Services.h"
#include "tests/common/TestServices.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The id of a process that has ended.
qint64 EndedProcessId() {
  QProcess Ended;
  Ended.start(QStringLiteral("true"), QStringList());
  Ended.waitForFinished();
  return Ended.processId() > 0 ? Ended.processId() : 999999;
}

// Main windows whose recovery copies go to a scratch state folder, in a
// scratch working folder, with questions answered by Answer.
class RecoveryTest : public testing::Test {
protected:
  RecoveryTest() : Previous(QDir::currentPath()), PreviousState(qgetenv("XDG_STATE_HOME")) {
    QDir::setCurrent(Scratch.path());
    qputenv("XDG_STATE_HOME", State.path().toLocal8Bit());
    // The service reads Answer when a question is asked, so a test can change it between two
    // windows, but has to set it before OfferRecovery.
    PreviousQuestions =
        SetLabelledQuestionService([this](const std::string& Text, const RAnswerLabels& Labels) {
          ++Questions;
          LastQuestion = Text;
          LastLabels = Labels;
          return Answer;
        });
  }
  // The service holds a pointer to this fixture and must be replaced before the fixture goes. This
  // body runs before the members are destroyed, so the process has also left the scratch folder
  // when QTemporaryDir removes it.
  ~RecoveryTest() override {
    SetLabelledQuestionService(PreviousQuestions);
    qputenv("XDG_STATE_HOME", PreviousState);
    QDir::setCurrent(Previous);
  }

  // A window with a text, a bar of a changed size and colour and a bitmap,
  // all placed by hand, and its recovery copy written.
  QString UnsavedWork(TForm1& Form) {
    auto* Label = new TNotResizeText();
    Label->Dispatcher = &Form.Dispatcher();
    Label->SetText("text");
    Form.Dispatcher().AddObject(Label);
    Form.Button(QStringLiteral("SatoLine")).click();
    // The label was added first, so the bar is object 1 and the bitmap becomes object 2. The tests
    // that restore this drawing rely on that order.
    auto* Bar = dynamic_cast<TSatoLine*>(Form.Dispatcher().Item(1));
    Bar->SetWidth(55);
    Bar->Color = clRed;
    QImage Picture(7, 5, QImage::Format_RGB32);
    Picture.fill(Qt::blue);
    Picture.save(Scratch.filePath(QStringLiteral("blue.bmp")));
    Form.ChooseBitmapFile = [this] { return Scratch.filePath(QStringLiteral("blue.bmp")); };
    Form.Button(QStringLiteral("BitMap")).click();
    // Width and colour were set directly on the bar, so the copy is written explicitly here
    // instead of relying on a button click to do it.
    Form.WriteRecoveryCopy();
    return Form.Recovery().OwnCopy();
  }

  // What an unclean exit leaves: the copy of a program that no longer runs.
  QString Orphaned(const QString& Copy) {
    // The file name carries the id of the process that wrote the copy. With the id of another
    // process in it, a window of this process no longer takes the copy for its own.
    const QString Orphan = QFileInfo(Copy).absolutePath() + QStringLiteral("/drawing-") +
                           QString::number(EndedProcessId()) + QStringLiteral(".recovery");
    EXPECT_TRUE(QFile::rename(Copy, Orphan));
    return Orphan;
  }

  // What an unclean exit leaves: the copy of a window with unsaved work whose
  // program no longer runs.
  QString CrashedWithUnsavedWork() {
    TForm1 Crashed;
    // The rename must happen while the window still exists, because its destruction deletes the
    // copy under the old name.
    return Orphaned(UnsavedWork(Crashed));
  }

  QTemporaryDir Scratch;
  QTemporaryDir State;
  QString Previous;
  QByteArray PreviousState;
  TMessageRecorder Messages;
  TLabelledQuestionService PreviousQuestions;
  TQuestionAnswer Answer = qaCancel;
  int Questions = 0;
  std::string LastQuestion;
  RAnswerLabels LastLabels;
};

TEST_F(RecoveryTest, ACopyIsKeptWhileChangesAreUnsavedAndGoesWithASaveOrACleanExit) {
  QString Copy;
  {
    TForm1 Form;
    EXPECT_TRUE(Form.Recovery().Folder().startsWith(State.path()));
    Form.Button(QStringLiteral("SatoLine")).click();
    Copy = Form.Recovery().OwnCopy();
    // The click alone has to leave a copy; WriteRecoveryCopy has not been called yet.
    EXPECT_TRUE(QFile::exists(Copy));
    ASSERT_TRUE(Form.FileSave());
    EXPECT_FALSE(QFile::exists(Copy));
    Form.Button(QStringLiteral("SatoLine")).click();
    Form.WriteRecoveryCopy();
    EXPECT_TRUE(QFile::exists(Copy));
    EXPECT_FALSE(Form.OfferRecovery()) << "its own copy is no orphan";
  }
  // The window was destroyed with its second bar unsaved, and that counts as a clean exit too.
  EXPECT_FALSE(QFile::exists(Copy));
  EXPECT_EQ(Questions, 0);
}

TEST_F(RecoveryTest, AfterAnUncleanExitTheNextStartRestoresTheDrawingWithWhatTheFileDoesNotHold) {
  const QString Orphan = CrashedWithUnsavedWork();
  TForm1 Next;
  Answer = qaSave;
  ASSERT_TRUE(Next.OfferRecovery());
  EXPECT_EQ(Questions, 1);
  // The answers keep their values and only change their labels: here qaSave restores, qaDiscard
  // deletes and qaCancel puts the choice off.
  EXPECT_EQ(LastLabels.Save, "Restore");
  EXPECT_EQ(LastLabels.Discard, "Discard");
  EXPECT_EQ(LastLabels.Cancel, "Later");
  // The question speaks of a part only when some of the copy cannot be restored, as in the last
  // test.
  EXPECT_EQ(LastQuestion.find("part"), std::string::npos) << LastQuestion;
  EXPECT_EQ(Next.StatusText(), QStringLiteral("Restored the unsaved drawing of Proba.Txt"));
  EXPECT_FALSE(QFile::exists(Orphan));
  // The drawing file still lacks the restored work, so the window has to count as modified.
  EXPECT_TRUE(Next.IsModified());
  ASSERT_EQ(Next.Dispatcher().Count(), 3);
  EXPECT_EQ(std::string(Next.Dispatcher().Item(0)->ClassName()), "TNotResizeText");
  auto* Bar = dynamic_cast<TSatoLine*>(Next.Dispatcher().Item(1));
  ASSERT_NE(Bar, nullptr);
  EXPECT_EQ(Bar->Width(), 55);
  EXPECT_EQ(Bar->Color, clRed);
  auto* Bitmap = dynamic_cast<TResizeBitMapObj*>(Next.Dispatcher().Item(2));
  ASSERT_NE(Bitmap, nullptr);
  EXPECT_EQ(Bitmap->Picture->Width(), 7);
  // Pixel (3,2) is the centre of the 7 by 5 picture that UnsavedWork saved.
  EXPECT_EQ(Bitmap->Picture->Image().pixelColor(3, 2), QColor(Qt::blue));
}

TEST_F(RecoveryTest, DiscardDeletesTheCopyAndCancelKeepsItForTheNextStart) {
  const QString Orphan = CrashedWithUnsavedWork();
  {
    TForm1 Next;
    Answer = qaCancel;
    EXPECT_FALSE(Next.OfferRecovery());
    EXPECT_TRUE(QFile::exists(Orphan));
    EXPECT_EQ(Next.Dispatcher().Count(), 0);
  }
  TForm1 Later;
  Answer = qaDiscard;
  EXPECT_FALSE(Later.OfferRecovery());
  EXPECT_FALSE(QFile::exists(Orphan));
  // One question for each window: the copy that the first one kept was offered again to the
  // second.
  EXPECT_EQ(Questions, 2);
}

// A copy that cannot be read whole, as a crash, a full disk or an older
// program may leave it.
struct RDamagedCopy {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* Name;
  void (*Damage)(QFile& Copy);
};

// Each function gets a closed file: resize works on it by name, and the entries that write open
// and close it themselves.
const RDamagedCopy DamagedCopies[] = {
    {"Empty", [](QFile& Copy) { Copy.resize(0); }},
    {"CutShort", [](QFile& Copy) { Copy.resize(Copy.size() - 20); }},
    {"CutInItsHead", [](QFile& Copy) { Copy.resize(6); }},
    {"AByteChanged",
     [](QFile& Copy) {
       Copy.open(QIODevice::ReadWrite);
       Copy.seek(Copy.size() / 2);
       char Byte = 0;
       Copy.getChar(&Byte);
       // Reading moved the position one byte on, so it goes back to overwrite the byte just read.
       Copy.seek(Copy.size() / 2);
       // Flipping one bit changes the byte whatever it was, where a fixed value might equal the
       // old one. The length stays the same, so the size cannot give the damage away.
       Copy.putChar(static_cast<char>(Byte ^ 0x10));
       Copy.close();
     }},
    {"AnOlderFormat",
     [](QFile& Copy) {
       Copy.open(QIODevice::WriteOnly | QIODevice::Truncate);
       Copy.write("ZADUREC1 and what an older program wrote");
       Copy.close();
     }},
};

class DamagedCopyTest : public RecoveryTest, public testing::WithParamInterface<RDamagedCopy> {
protected:
  // The good drawing file, and a damaged copy made for it.
  QString GoodFileAndDamagedCopy() {
    {
      // Saving deletes this window's own copy, so the damaged one made below is the only copy left
      // to offer.
      TForm1 Saved;
      UnsavedWork(Saved);
      EXPECT_TRUE(Saved.FileSave());
    }
    // The relative name leads to the scratch folder, which the fixture made the current one.
    QFile Good(QStringLiteral("Proba.Txt"));
    EXPECT_TRUE(Good.open(QIODevice::ReadOnly));
    GoodBytes = Good.readAll();
    const QString Orphan = CrashedWithUnsavedWork();
    QFile Copy(Orphan);
    GetParam().Damage(Copy);
    return Orphan;
  }

  QByteArray FileNow() {
    QFile Good(QStringLiteral("Proba.Txt"));
    // A missing file reads as empty and so differs from the bytes of a saved drawing.
    return Good.open(QIODevice::ReadOnly) ? Good.readAll() : QByteArray();
  }

  QByteArray GoodBytes;
};

TEST_P(DamagedCopyTest, TheDefaultAnswersKeepTheCopyAsideAndTheDrawingFileAsItWas) {
  const QString Orphan = GoodFileAndDamagedCopy();
  Answer = qaSave;
  {
    TForm1 Next;
    EXPECT_FALSE(Next.OfferRecovery());
    EXPECT_EQ(Questions, 1);
    // For a damaged copy the same answer, qaSave, means setting it aside instead of restoring it.
    EXPECT_EQ(LastLabels.Save, "Keep Aside");
    EXPECT_EQ(LastLabels.Discard, "Delete");
    EXPECT_EQ(LastLabels.Cancel, "Later");
    EXPECT_NE(LastQuestion.find("is damaged"), std::string::npos) << LastQuestion;
    EXPECT_EQ(Next.Dispatcher().Count(), 0);
    EXPECT_FALSE(Next.IsModified());
    EXPECT_FALSE(QFile::exists(Orphan));
    const QStringList Aside =
        QDir(QFileInfo(Orphan).absolutePath()).entryList({QStringLiteral("damaged-*")});
    ASSERT_EQ(Aside.size(), 1);
    EXPECT_TRUE(Next.StatusText().contains(Aside[0])) << Next.StatusText().toStdString();
    // Nothing was loaded, so the window closes without asking to save; the count of questions
    // after this block is still 1.
    EXPECT_TRUE(Next.close());
    EXPECT_FALSE(Next.OfferRecovery()) << "a copy kept aside is offered no more";
  }
  EXPECT_EQ(Questions, 1);
  EXPECT_EQ(FileNow(), GoodBytes);
}

TEST_P(DamagedCopyTest, DeleteRemovesItAndLaterKeepsItForTheNextStart) {
  const QString Orphan = GoodFileAndDamagedCopy();
  Answer = qaCancel;
  {
    TForm1 Next;
    EXPECT_FALSE(Next.OfferRecovery());
    EXPECT_TRUE(QFile::exists(Orphan));
  }
  Answer = qaDiscard;
  TForm1 Later;
  EXPECT_FALSE(Later.OfferRecovery());
  EXPECT_FALSE(QFile::exists(Orphan));
  EXPECT_EQ(Later.Dispatcher().Count(), 0);
  EXPECT_EQ(FileNow(), GoodBytes);
}

INSTANTIATE_TEST_SUITE_P(Copies, DamagedCopyTest, testing::ValuesIn(DamagedCopies),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// An object whose class no class table knows: its entry ends a load.
class TUnknownObject final : public TDrawAbstract {
public:
  const char* ClassName() const override { return "TUnknownObject"; }
};

TEST_F(RecoveryTest, ACopyThatRestoresInPartSaysSoInTheQuestion) {
  QString Orphan;
  {
    TForm1 Crashed;
    UnsavedWork(Crashed);
    auto* Unknown = new TUnknownObject();
    Unknown->Dispatcher = &Crashed.Dispatcher();
    // At index 1 the object has the label before it and the bar and the bitmap after it, so a load
    // that ends at its entry gives one object.
    Crashed.Dispatcher().Insert(1, Unknown);
    // The copy that UnsavedWork wrote does not hold the unknown object yet.
    Crashed.WriteRecoveryCopy();
    Orphan = Orphaned(Crashed.Recovery().OwnCopy());
  }
  TForm1 Next;
  Answer = qaSave;
  ASSERT_TRUE(Next.OfferRecovery());
  EXPECT_EQ(LastLabels.Save, "Restore");
  EXPECT_NE(LastQuestion.find("Only part of it can be restored"), std::string::npos)
      << LastQuestion;
  EXPECT_NE(LastQuestion.find("TUnknownObject"), std::string::npos) << LastQuestion;
  EXPECT_EQ(Next.Dispatcher().Count(), 1) << "what comes before the unknown entry";
  EXPECT_TRUE(Next.StatusText().startsWith(QStringLiteral("Restored part of")));
}

} // namespace
