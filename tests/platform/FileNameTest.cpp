/*
 * Checks that file names which are not valid UTF-8 survive the trip through QString and still work
 * for reading, saving and error messages. A table covers the conversions alone: bytes to name,
 * back to bytes, and the form shown to the user. The fixture then puts a real file under such a
 * name and handles it with raw system calls, so that its contents are set up and verified without
 * the streams being tested. The last test covers paths that are no regular files.
 */
#include "platform/FileName.h"

#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include "platform/Streams.h"
#include "tests/common/FileFaults.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TNameCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* Name;
  QByteArray Bytes;
  const char* Shown; // UTF-8
};

// Valid UTF-8 is shown as it is, while a byte that belongs to no valid sequence is shown as \xNN.
// A backslash is doubled, so a name that really contains the text \xFF cannot look like one with
// the byte FF.
const TNameCase NameCases[] = {
    {"Plain", "Proba.Txt", "Proba.Txt"},
    {"Cyrillic", "\xD0\xA1\xD1\x85\xD0\xB5\xD0\xBC\xD0\xB0.txt", "Схема.txt"},
    {"FourByteSequence", "\xF0\x9F\x93\x90.txt", "\xF0\x9F\x93\x90.txt"},
    {"ByteFF", "old\xFF.txt", "old\\xFF.txt"},
    {"ReplacementCharacterAndByteFF", "\xEF\xBF\xBD\xFF", "\xEF\xBF\xBD\\xFF"},
    {"Windows1251", "\xD1\xF5\xE5\xEC\xE0", "\\xD1\\xF5\\xE5\\xEC\\xE0"},
    {"CutSequence", QByteArray("a\xD0", 2), "a\\xD0"},
    {"Overlong", "\xC0\xAF", "\\xC0\\xAF"},
    {"EncodedSurrogate", "\xED\xB3\xBF", "\\xED\\xB3\\xBF"},
    {"NewlineAndTab", "two\nlines\tand\x7F", "two\\nlines\\tand\\x7F"},
    {"Backslash", "a\\b", "a\\\\b"},
};

class FileNameTest : public testing::TestWithParam<TNameCase> {};

TEST_P(FileNameTest, EveryNameComesBackAsItsBytesAndShowsOnOneLine) {
  const QString Name = DecodeFileName(GetParam().Bytes);
  EXPECT_EQ(EncodeFileName(Name), GetParam().Bytes);
  EXPECT_EQ(ShownFileName(Name), QString::fromUtf8(GetParam().Shown));
}

INSTANTIATE_TEST_SUITE_P(Names, FileNameTest, testing::ValuesIn(NameCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A file whose name is not UTF-8 is read, replaced and reported by its own
// name, as an old archive may hold one.
class NonUtf8NameTest : public testing::Test {
protected:
  // QTemporaryDir cannot remove what it cannot name.
  ~NonUtf8NameTest() override { ::unlink(Path.constData()); }

  QByteArray WriteRaw(const QByteArray& Content) {
    const int Handle = ::open(Path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(Handle, 0);
    EXPECT_EQ(::write(Handle, Content.constData(), Content.size()), Content.size());
    ::close(Handle);
    return Content;
  }
  // Reads at most 64 bytes, so contents compared through it must be shorter than that.
  QByteArray ReadRaw() const {
    QByteArray Content(64, '\0');
    const int Handle = ::open(Path.constData(), O_RDONLY);
    if (Handle < 0)
      return "<missing>";
    Content.truncate(::read(Handle, Content.data(), Content.size()));
    ::close(Handle);
    return Content;
  }

  QTemporaryDir Dir;
  // Built from Dir, and Name is built from Path, so these three members must keep their order.
  QByteArray Path = EncodeFileName(Dir.path()) + "/Proba\xFF.Txt";
  QString Name = DecodeFileName(Path);
};

TEST_F(NonUtf8NameTest, IsReadAndReplacedUnderItsOwnName) {
  WriteRaw("old");
  EXPECT_EQ(FileKindOf(Name), TFileKind::Regular);
  TFileStream In(Name, fmOpenRead);
  char Buffer[8] = {};
  EXPECT_EQ(In.Read(Buffer, sizeof Buffer), 3);
  TMemoryStream Whole;
  Whole.LoadFromFile(Name);
  EXPECT_EQ(Whole.Size(), 3);

  // In is still open on this name while its content is replaced.
  TFileStream Out(Name, fmCreate);
  Out.WriteBuffer("new", 3);
  Out.Commit();
  EXPECT_EQ(ReadRaw(), QByteArray("new"));
}

TEST_F(NonUtf8NameTest, AFullDiskSaysSoAndKeepsTheOldFile) {
  WriteRaw("old content");
  const std::vector<char> Large(4096, 'x');
  std::string Message;
  {
    // The limit of 1024 bytes is below the 4096 written. The braces end the limit's life before
    // the checks run.
    TFileSizeLimit Full(1024);
    try {
      // The error may come from the write or from the commit, so both stand inside the try.
      TFileStream Out(Name, fmCreate);
      Out.WriteBuffer(Large.data(), static_cast<int64_t>(Large.size()));
      Out.Commit();
    } catch (const EWriteError& Error) {
      Message = Error.what();
    }
  }
  // If nothing was thrown, Message is still empty and this check fails.
  EXPECT_NE(Message.find("the disk is full; the old file is intact"), std::string::npos)
      << Message;
  // The message carries the shown form of the name, with the byte FF written out as four
  // characters.
  EXPECT_NE(Message.find("Proba\\xFF.Txt"), std::string::npos) << Message;
  EXPECT_EQ(ReadRaw(), QByteArray("old content"));

  // The same promise has to hold for a memory stream that is saved in one call.
  TMemoryStream Memory;
  Memory.Write(Large.data(), static_cast<int64_t>(Large.size()));
  TFileSizeLimit Full(1024);
  try {
    Memory.SaveToFile(Name);
    ADD_FAILURE() << "saved beyond the limit";
  } catch (const EWriteError& Error) {
    EXPECT_NE(std::string(Error.what()).find("the disk is full; the old file is intact"),
              std::string::npos)
        << Error.what();
  }
  EXPECT_EQ(ReadRaw(), QByteArray("old content"));
}

// A pipe would make a reader wait for a writer that never comes.
TEST(FileKindTest, OnlyARegularFileIsAFile) {
  QTemporaryDir Dir;
  const QString Pipe = Dir.filePath(QStringLiteral("pipe"));
  ASSERT_EQ(::mkfifo(EncodeFileName(Pipe).constData(), 0600), 0);
  EXPECT_EQ(FileKindOf(Pipe), TFileKind::Other);
  EXPECT_EQ(NotAFileReason(Pipe), QStringLiteral("not a regular file"));
  EXPECT_THROW(TFileStream(Pipe, fmOpenRead), EFOpenError);
  EXPECT_EQ(FileKindOf(Dir.path()), TFileKind::Other);
  EXPECT_EQ(NotAFileReason(Dir.filePath(QStringLiteral("none"))),
            QStringLiteral("the file does not exist"));
}

} // namespace
