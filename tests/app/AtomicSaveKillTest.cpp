/*
 * Interrupts saves and inspects what is left on disk. A child process first writes reference
 * copies, then either saves in a loop until it is killed at a random moment or ends at the replace
 * step. The parent compares the saved files byte for byte with the references and looks for
 * leftover temporaries. The references must exist before any comparison, so SetUp makes them. The
 * last test uses a sleeping process as a writer that is still alive.
 */
#include "document/Recovery.h"
#include "diagram/CADDispatcher.h"
#include "platform/AtomicFile.h"
#include "platform/Streams.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QStringList SavedFiles = {QStringLiteral("Proba.Txt"), QStringLiteral("Types.Dat")};

// A file that is missing or cannot be opened reads as empty, so it fails a comparison with any
// reference that has content.
QByteArray ReadAll(const QString& Name) {
  QFile File(Name);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Everything in the folder that is neither a saved file nor a reference copy.
QStringList Strays(const QDir& Folder) {
  QStringList Result;
  // Temporaries have names starting with a dot, so without QDir::Hidden they would not be listed
  // on Unix and the stray counts would prove nothing.
  for (const QString& Name : Folder.entryList(QDir::Files | QDir::Hidden))
    if (!SavedFiles.contains(Name) && !Name.endsWith(QLatin1String(".0")) &&
        !Name.endsWith(QLatin1String(".1")) && Name != QLatin1String("state"))
      Result << Name;
  return Result;
}

class AtomicSaveKillTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    ASSERT_EQ(RunChild({QStringLiteral("reference"), Dir.path()}), 0);
  }

  int RunChild(const QStringList& Arguments) {
    QProcess Child;
    // SAVE_LOOP_CHILD has to expand to a string literal naming the child program.
    Child.start(QStringLiteral(SAVE_LOOP_CHILD), Arguments);
    Child.waitForFinished(60000);
    // A crash or a kill gives -1, which keeps it apart from an exit code of 0.
    return Child.exitStatus() == QProcess::NormalExit ? Child.exitCode() : -1;
  }

  // Each saved file holds exactly one of the two contents the child writes,
  // and so does every recovery copy, also those of killed children.
  void ExpectWholeContents(const char* When) {
    const QDir State(Dir.filePath(QStringLiteral("state")));
    for (const QString& Copy : State.entryList({QStringLiteral("*.recovery")}, QDir::Files)) {
      const QByteArray Saved = ReadAll(State.filePath(Copy));
      EXPECT_TRUE(Saved == ReadAll(Dir.filePath(QStringLiteral("recovery.0"))) ||
                  Saved == ReadAll(Dir.filePath(QStringLiteral("recovery.1"))))
          << When << ": " << Copy.toStdString() << " holds " << Saved.size() << " bytes";
    }
    for (const QString& Name : SavedFiles) {
      const QByteArray Saved = ReadAll(Dir.filePath(Name));
      const bool Old = Saved == ReadAll(Dir.filePath(Name + QStringLiteral(".0")));
      const bool New = Saved == ReadAll(Dir.filePath(Name + QStringLiteral(".1")));
      // Each file may be old or new independently of the other, but a mixture of both contents or
      // a truncated file matches neither.
      EXPECT_TRUE(Old || New) << When << ": " << Name.toStdString() << " holds " << Saved.size()
                              << " bytes of neither content";
    }
  }

  QTemporaryDir Dir;
};

TEST_F(AtomicSaveKillTest, AKillAtAnyMomentLeavesOldOrNewContent) {
  auto* Random = QRandomGenerator::global();
  for (int Kill = 0; Kill < 25; ++Kill) {
    QProcess Child;
    Child.start(QStringLiteral(SAVE_LOOP_CHILD), {QStringLiteral("loop"), Dir.path()});
    // The child's first output shows that it is running; without this wait the kill could fall
    // into its startup, before any save.
    ASSERT_TRUE(Child.waitForReadyRead(60000));
    // The delay is in microseconds with the upper bound excluded, from 1 ms to just under 40 ms,
    // so the kills fall at different points of the loop.
    QThread::usleep(Random->bounded(1000, 40000));
    Child.kill();
    // The files are read only once the child is gone and can no longer change them.
    Child.waitForFinished();
    ExpectWholeContents("after a kill");
    // At most one temporary per file, from the killed writer, and the next
    // save clears it.
    EXPECT_LE(Strays(QDir(Dir.path())).size(), SavedFiles.size());
  }
  // The content is irrelevant here: one more save to each target has to remove the temporary its
  // killed writer left.
  TMemoryStream().SaveToFile(Dir.filePath(SavedFiles[0]));
  TMemoryStream().SaveToFile(Dir.filePath(SavedFiles[1]));
  EXPECT_TRUE(Strays(QDir(Dir.path())).isEmpty())
      << Strays(QDir(Dir.path())).join(' ').toStdString();
  TCADDrawDispecher Empty;
  TRecovery State(Dir.filePath(QStringLiteral("state")));
  // The recovery folder gets the same treatment: one write and removal must leave no temporary of
  // the killed children behind.
  ASSERT_TRUE(State.Write(Empty, QStringLiteral("Proba.Txt")));
  State.Remove();
  EXPECT_TRUE(QDir(State.Folder())
                  .entryList({QStringLiteral(".*zadu-save*")}, QDir::Files | QDir::Hidden)
                  .isEmpty());
}

TEST_F(AtomicSaveKillTest, AKillJustBeforeTheReplaceKeepsTheOldFileAndTheNextSaveClearsUp) {
  // The child is expected to end abnormally at the replace, so -1 is the right answer here and 0
  // would mean the save went through.
  EXPECT_EQ(RunChild({QStringLiteral("replace"), Dir.path()}), -1);
  ExpectWholeContents("after a kill at the replace");
  // Stricter than the check before it: the new content would pass there, but before the replace
  // only the old one may be in place.
  EXPECT_EQ(ReadAll(Dir.filePath(SavedFiles[0])),
            ReadAll(Dir.filePath(QStringLiteral("Proba.Txt.0"))));
  // Without exactly one leftover, the empty list expected after the next save would not show that
  // anything was cleared.
  ASSERT_EQ(Strays(QDir(Dir.path())).size(), 1) << "the drawing's complete temporary";

  const QByteArray Next("next");
  TMemoryStream Content;
  Content.Write(Next.constData(), Next.size());
  Content.SaveToFile(Dir.filePath(SavedFiles[0]));
  EXPECT_TRUE(Strays(QDir(Dir.path())).isEmpty())
      << Strays(QDir(Dir.path())).join(' ').toStdString();
  EXPECT_EQ(ReadAll(Dir.filePath(SavedFiles[0])), Next);
}

// A save by a process that still runs is not disturbed by another's clearing.
TEST(AtomicFileTest, KeepsTheTemporaryOfAWriterThatStillRuns) {
  QTemporaryDir Dir;
  const QString Target = Dir.filePath(QStringLiteral("Proba.Txt"));
  QProcess Sleeper;
  Sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
  ASSERT_TRUE(Sleeper.waitForStarted());
  const QString Busy = TAtomicFile::TempNameFor(Target, Sleeper.processId());
  // The file is created empty and closed at once; only the process id in its name ties it to the
  // sleeper.
  QFile(Busy).open(QIODevice::WriteOnly);
  TMemoryStream().SaveToFile(Target);
  EXPECT_TRUE(QFile::exists(Busy));
  Sleeper.kill();
  // A killed child keeps its process id until it is waited for, so without this the writer could
  // still seem to be running at the next save.
  Sleeper.waitForFinished();
  TMemoryStream().SaveToFile(Target);
  EXPECT_FALSE(QFile::exists(Busy));
}

} // namespace
