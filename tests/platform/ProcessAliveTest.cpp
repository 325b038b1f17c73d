/*
 * Checks whether process ids are told apart as running or not, and that the atomic writer's
 * clean-up spares temporaries of a running process.
 */
#include "platform/ProcessAlive.h"

#include "platform/AtomicFile.h"
#include "platform/Streams.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ProcessAliveTest, ThisProcessRuns) { EXPECT_TRUE(IsProcessRunning(OwnProcessId())); }

TEST(ProcessAliveTest, NoNumberThatNamesNoProcessRuns) {
  // 1 << 40 does not fit a 32-bit process id; cut to 32 bits it would become 0.
  for (const int64_t Id : {int64_t{0}, int64_t{-1}, int64_t{1} << 40})
    EXPECT_FALSE(IsProcessRunning(Id)) << Id;
}

TEST(ProcessAliveTest, AChildRunsUntilItEnds) {
  QProcess Sleeper;
  Sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
  ASSERT_TRUE(Sleeper.waitForStarted());
  const int64_t Id = Sleeper.processId();
  EXPECT_TRUE(IsProcessRunning(Id));
  Sleeper.kill();
  // Waiting also collects the ended child; until then its id would still exist as a zombie.
  Sleeper.waitForFinished();
  EXPECT_FALSE(IsProcessRunning(Id));
}

// The atomic writer asks the same question as the recovery copy: what a
// running process (this one too) named after itself is no stray.
TEST(ProcessAliveTest, ASaveKeepsTheTemporaryOfThisProcessForAnotherFile) {
  QTemporaryDir Dir;
  const QString Other = TAtomicFile::TempNameFor(Dir.filePath(QStringLiteral("Other.Txt")),
                                                 OwnProcessId());
  QFile(Other).open(QIODevice::WriteOnly);
  // Other carries the id of this process, which is running, so the clean-up must leave it.
  TAtomicFile::RemoveStraysIn(Dir.path());
  EXPECT_TRUE(QFile::exists(Other));
  TMemoryStream().SaveToFile(Dir.filePath(QStringLiteral("Other.Txt")));
  EXPECT_FALSE(QFile::exists(Other)) << "its own save replaces it";
}

} // namespace
