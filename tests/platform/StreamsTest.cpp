#include "platform/Streams.h"

#include "platform/Errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The marker text keeps a file that cannot be opened distinct from an empty one.
QByteArray ReadAll(const QString& Name) {
  QFile File(Name);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
}

TEST(MemoryStreamTest, ReadsShortAtTheEnd) {
  TMemoryStream Stream;
  Stream.Write("abc", 3);
  // Position 1 of 3 leaves two bytes, so the request for four returns 2 and the next request
  // returns 0 instead of throwing.
  Stream.SetPosition(1);
  char Buffer[4] = {};
  EXPECT_EQ(Stream.Read(Buffer, 4), 2);
  EXPECT_EQ(std::string(Buffer, 2), "bc");
  EXPECT_EQ(Stream.Read(Buffer, 1), 0);
  EXPECT_EQ(Stream.Remaining(), 0);
}

TEST(MemoryStreamTest, SavesAndLoadsWholeFiles) {
  QTemporaryDir Dir;
  const QString Name = Dir.filePath("data.bin");
  TMemoryStream Out;
  Out.Write("\x01\x02\x03", 3);
  Out.SaveToFile(Name);
  TMemoryStream In;
  In.LoadFromFile(Name);
  EXPECT_EQ(In.Data(), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(In.Position(), 0);
  EXPECT_THROW(In.LoadFromFile(Dir.filePath("missing")), EFOpenError);
}

TEST(FileStreamTest, ReplacesTheFileOnlyOnCommit) {
  QTemporaryDir Dir;
  const QString Name = Dir.filePath("Proba.Txt");
  {
    TFileStream First(Name, fmCreate);
    First.WriteBuffer("old content", 11);
    First.Commit();
  }
  {
    // Leaving the scope without Commit discards the new bytes, even though the stream was opened
    // with fmCreate on an existing name.
    TFileStream Abandoned(Name, fmCreate);
    Abandoned.WriteBuffer("new", 3);
  }
  EXPECT_EQ(ReadAll(Name), QByteArray("old content"));
  {
    TFileStream Second(Name, fmCreate);
    Second.WriteBuffer("new", 3);
    Second.Commit();
  }
  EXPECT_EQ(ReadAll(Name), QByteArray("new"));
}

TEST(FileStreamTest, ReadsAndReportsMissingFiles) {
  QTemporaryDir Dir;
  EXPECT_THROW(TFileStream(Dir.filePath("none"), fmOpenRead), EFOpenError);
  EXPECT_THROW(TFileStream(Dir.filePath("no/such/dir/file"), fmCreate), EFOpenError);
  const QString Name = Dir.filePath("in.bin");
  {
    TFileStream Out(Name, fmCreate);
    Out.WriteBuffer("xyz", 3);
    Out.Commit();
  }
  TFileStream In(Name, fmOpenRead);
  char Buffer[8];
  EXPECT_EQ(In.Size(), 3);
  EXPECT_EQ(In.Read(Buffer, 8), 3);
  // Writing to a stream opened for reading is refused through the returned count, not by an
  // exception.
  EXPECT_EQ(In.Write("a", 1), 0);
}

TEST(FileStreamTest, RefusesWhatIsNotARegularFile) {
  QTemporaryDir Dir;
  // The link leads to a device that never reaches an end, so loading it whole could not finish.
  // The directory is the other case.
  ASSERT_TRUE(QFile::link("/dev/zero", Dir.filePath("zero")));
  for (const QString& Name : {Dir.path(), Dir.filePath("zero")}) {
    EXPECT_THROW(TFileStream(Name, fmOpenRead), EFOpenError) << Name.toStdString();
    TMemoryStream Memory;
    EXPECT_THROW(Memory.LoadFromFile(Name), EFOpenError) << Name.toStdString();
  }
}

// A stream that accepts only Capacity bytes, like a full disk.
class TFullStream final : public TStream {
public:
  int64_t Capacity = 2;
  int64_t Read(void*, int64_t) override { return 0; }
  int64_t Write(const void*, int64_t Count) override {
    // With Capacity 2, "ab" is taken whole and leaves 0, so the following "c" gets a count of 0
    // and WriteBuffer throws.
    const int64_t Put = std::min(Count, Capacity);
    Capacity -= Put;
    return Put;
  }
  int64_t Position() const override { return 0; }
  void SetPosition(int64_t) override {}
  int64_t Size() const override { return 0; }
};

TEST(StreamTest, WriteBufferRaisesOnShortWrite) {
  TFullStream Stream;
  EXPECT_NO_THROW(Stream.WriteBuffer("ab", 2));
  EXPECT_THROW(Stream.WriteBuffer("c", 1), EWriteError);
}

// Writes that fit the room and writes that outgrow it, a move back over
// what was written and a second use of the same target: the target holds
// exactly the bytes written, in their places.
TEST(RecordBufferTest, TheTargetHoldsExactlyTheBytesWritten) {
  std::vector<uint8_t> Target{9, 9, 9};
  {
    TRecordBuffer Buffer(Target, 4);
    Buffer.WriteBuffer("ab", 2);
    Buffer.WriteBuffer("cdefgh", 6);
    const std::string Long(40, 'x');
    Buffer.Put(Long.data(), static_cast<int64_t>(Long.size()));
    Buffer.SetPosition(1);
    Buffer.WriteBuffer("B", 1);
    EXPECT_EQ(Buffer.Position(), 2);
    EXPECT_EQ(Buffer.Size(), 48);
  }
  EXPECT_EQ(std::string(Target.begin(), Target.end()), "aBcdefgh" + std::string(40, 'x'));
  {
    TRecordBuffer Again(Target, 4);
    Again.WriteBuffer("z", 1);
  }
  EXPECT_EQ(std::string(Target.begin(), Target.end()), "z");
}

} // namespace
