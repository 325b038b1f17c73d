#include "app/Recovery.h"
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
    PreviousQuestions = SetQuestionService([this](const std::string&) {
      ++Questions;
      return Answer;
    });
  }
  ~RecoveryTest() override {
    SetQuestionService(PreviousQuestions);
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
    auto* Bar = dynamic_cast<TSatoLine*>(Form.Dispatcher().Item(1));
    Bar->SetWidth(55);
    Bar->Color = clRed;
    QImage Picture(7, 5, QImage::Format_RGB32);
    Picture.fill(Qt::blue);
    Picture.save(Scratch.filePath(QStringLiteral("blue.bmp")));
    Form.ChooseBitmapFile = [this] { return Scratch.filePath(QStringLiteral("blue.bmp")); };
    Form.Button(QStringLiteral("BitMap")).click();
    Form.WriteRecoveryCopy();
    return Form.Recovery().OwnCopy();
  }

  // What an unclean exit leaves: the copy of a program that no longer runs.
  QString Orphaned(const QString& Copy) {
    const QString Orphan = QFileInfo(Copy).absolutePath() + QStringLiteral("/drawing-") +
                           QString::number(EndedProcessId()) + QStringLiteral(".recovery");
    EXPECT_TRUE(QFile::rename(Copy, Orphan));
    return Orphan;
  }

  // What an unclean exit leaves: the copy of a window with unsaved work whose
  // program no longer runs.
  QString CrashedWithUnsavedWork() {
    TForm1 Crashed;
    return Orphaned(UnsavedWork(Crashed));
  }

  QTemporaryDir Scratch;
  QTemporaryDir State;
  QString Previous;
  QByteArray PreviousState;
  TMessageRecorder Messages;
  TQuestionService PreviousQuestions;
  TQuestionAnswer Answer = qaCancel;
  int Questions = 0;
};

TEST_F(RecoveryTest, ACopyIsKeptWhileChangesAreUnsavedAndGoesWithASaveOrACleanExit) {
  QString Copy;
  {
    TForm1 Form;
    EXPECT_TRUE(Form.Recovery().Folder().startsWith(State.path()));
    Form.Button(QStringLiteral("SatoLine")).click();
    Copy = Form.Recovery().OwnCopy();
    EXPECT_TRUE(QFile::exists(Copy));
    ASSERT_TRUE(Form.FileSave());
    EXPECT_FALSE(QFile::exists(Copy));
    Form.Button(QStringLiteral("SatoLine")).click();
    Form.WriteRecoveryCopy();
    EXPECT_TRUE(QFile::exists(Copy));
    EXPECT_FALSE(Form.OfferRecovery()) << "its own copy is no orphan";
  }
  EXPECT_FALSE(QFile::exists(Copy));
  EXPECT_EQ(Questions, 0);
}

TEST_F(RecoveryTest, AfterAnUncleanExitTheNextStartRestoresTheDrawingWithWhatTheFileDoesNotHold) {
  const QString Orphan = CrashedWithUnsavedWork();
  TForm1 Next;
  Answer = qaSave;
  ASSERT_TRUE(Next.OfferRecovery());
  EXPECT_EQ(Questions, 1);
  EXPECT_FALSE(QFile::exists(Orphan));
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
  EXPECT_EQ(Questions, 2);
}

TEST_F(RecoveryTest, ADamagedCopyIsReportedAndRestoresWhatCanBeRead) {
  const QString Orphan = CrashedWithUnsavedWork();
  QFile File(Orphan);
  ASSERT_TRUE(File.resize(File.size() - 20));
  TForm1 Next;
  Answer = qaSave;
  EXPECT_TRUE(Next.OfferRecovery());
  EXPECT_GE(Next.Dispatcher().Count(), 1);
  ASSERT_FALSE(Next.M().Lines().isEmpty());
  EXPECT_TRUE(Next.M().Lines().last().contains(QStringLiteral("damaged")));
}

} // namespace
