/*
 * Pins down the byte format that TStreamAttach writes and reads, and its behaviour when the stream
 * runs short. Three parameterized suites run tables of lambdas against in-memory streams: one for
 * exact encodings, one for reads of incomplete data and one for writes to a nearly full stream.
 * Failures are observed through ErrorFlag, through the recorded messages and through the stream
 * position. Separate tests cover how long the flag lasts and the integer write, which throws
 * instead of reporting.
 */
#include "support/NStream.h"

#include "platform/Errors.h"
#include "platform/Streams.h"
#include "tests/common/TestServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

namespace {

using TBytes = std::vector<uint8_t>;

// Reading from the returned stream starts at the first byte, which the position checks of both
// read suites rely on.
TMemoryStream StreamOf(const TBytes& Bytes) {
  TMemoryStream Stream;
  Stream.SetData(Bytes);
  return Stream;
}

// Bytes serves both as the expected output of Write and as the input of ReadBack. Checking the two
// directions against the same fixed bytes keeps matching mistakes in writer and reader from hiding
// each other.
struct TEncodingCase {
  // Name becomes part of the test name, so it must be unique in its table and made of letters and
  // digits only.
  const char* Name;
  std::function<void(TStreamAttach&)> Write;
  TBytes Bytes;
  // Reads the value back and checks it.
  std::function<void(TStreamAttach&)> ReadBack;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of a raw
// dump of the struct.
void PrintTo(const TEncodingCase& Case, std::ostream* Out) { *Out << Case.Name; }

class StreamEncoding : public ::testing::TestWithParam<TEncodingCase> {};

TEST_P(StreamEncoding, WritesExactBytesAndReadsThemBack) {
  const TEncodingCase& Case = GetParam();
  TMessageRecorder Messages;
  TMemoryStream Written;
  TStreamAttach Writer(&Written);
  Case.Write(Writer);
  EXPECT_EQ(Written.Data(), Case.Bytes);
  EXPECT_FALSE(Writer.ErrorFlag);

  // The reader gets the bytes of the table and not those just written, so a wrong writer cannot
  // make a wrong reader pass.
  TMemoryStream Stored = StreamOf(Case.Bytes);
  TStreamAttach Reader(&Stored);
  Case.ReadBack(Reader);
  EXPECT_FALSE(Reader.ErrorFlag);
  // Reaching the end shows that the read took exactly the bytes of the value and left none behind.
  EXPECT_EQ(Stored.Position(), Stored.Size());
  EXPECT_TRUE(Messages.Messages.empty());
}

// Numbers are stored with the lowest byte first: 0x12345678 becomes 78 56 34 12, and -1 becomes
// four FF bytes. A string is a four-byte length followed by its characters, so "abc" takes 7
// bytes. A point is X and then Y, while booleans and enums take one byte each.
INSTANTIATE_TEST_SUITE_P(
    Values, StreamEncoding,
    ::testing::Values(
        TEncodingCase{"EmptyString", [](TStreamAttach& S) { S.WriteString(""); },
                      {0, 0, 0, 0},
                      [](TStreamAttach& S) {
                        // The old text shows that a stored length of zero empties the variable
                        // instead of leaving it alone.
                        std::string Text = "old";
                        S.ReadString(Text);
                        EXPECT_EQ(Text, "");
                      }},
        TEncodingCase{"StringAbc", [](TStreamAttach& S) { S.WriteString("abc"); },
                      {3, 0, 0, 0, 0x61, 0x62, 0x63},
                      [](TStreamAttach& S) {
                        std::string Text;
                        S.ReadString(Text);
                        EXPECT_EQ(Text, "abc");
                      }},
        TEncodingCase{"CharsWithoutLength", [](TStreamAttach& S) { S.WriteChars("ab"); },
                      {0x61, 0x62},
                      [](TStreamAttach& S) {
                        std::string Text;
                        // WriteChars stores no length, so the reader has to know the count from
                        // elsewhere.
                        S.ReadChars(2, Text);
                        EXPECT_EQ(Text, "ab");
                      }},
        TEncodingCase{"IntegerMinusOne", [](TStreamAttach& S) { S.WriteInteger(-1); },
                      {0xFF, 0xFF, 0xFF, 0xFF},
                      [](TStreamAttach& S) { EXPECT_EQ(S.ReadInteger(), -1); }},
        TEncodingCase{"IntegerLittleEndian", [](TStreamAttach& S) { S.WriteInteger(0x12345678); },
                      {0x78, 0x56, 0x34, 0x12},
                      [](TStreamAttach& S) { EXPECT_EQ(S.ReadInteger(), 0x12345678); }},
        TEncodingCase{"ColorBlue", [](TStreamAttach& S) { S.WriteColor(clBlue); },
                      {0x00, 0x00, 0xFF, 0x00},
                      [](TStreamAttach& S) { EXPECT_EQ(S.ReadColor(), clBlue); }},
        TEncodingCase{"ColorWhite", [](TStreamAttach& S) { S.WriteColor(clWhite); },
                      {0xFF, 0xFF, 0xFF, 0x00},
                      [](TStreamAttach& S) { EXPECT_EQ(S.ReadColor(), clWhite); }},
        TEncodingCase{"Point", [](TStreamAttach& S) { S.WritePoint(TPoint{40, 40}); },
                      {40, 0, 0, 0, 40, 0, 0, 0},
                      [](TStreamAttach& S) {
                        TPoint P;
                        S.ReadPoint(P);
                        EXPECT_EQ(P, (TPoint{40, 40}));
                      }},
        TEncodingCase{"PointXThenY", [](TStreamAttach& S) { S.WritePoint(TPoint{1, -2}); },
                      {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF},
                      [](TStreamAttach& S) {
                        TPoint P;
                        S.ReadPoint(P);
                        EXPECT_EQ(P, (TPoint{1, -2}));
                      }},
        TEncodingCase{"True", [](TStreamAttach& S) { S.WriteBool(true); }, {1},
                      [](TStreamAttach& S) { EXPECT_TRUE(S.ReadBool()); }},
        TEncodingCase{"False", [](TStreamAttach& S) { S.WriteBool(false); }, {0},
                      [](TStreamAttach& S) { EXPECT_FALSE(S.ReadBool()); }},
        TEncodingCase{"Enum", [](TStreamAttach& S) { S.WriteEnum(10); }, {10},
                      [](TStreamAttach& S) { EXPECT_EQ(S.ReadEnum(), 10); }}),
    [](const ::testing::TestParamInfo<TEncodingCase>& Info) { return Info.param.Name; });

struct TShortReadCase {
  const char* Name;
  TBytes Bytes;
  // Reads one value that the bytes cannot complete and checks what it gives.
  std::function<void(TStreamAttach&)> Read;
  // Stream position expected after the failed read. It tells whether the incomplete bytes were
  // used up or left for the next read.
  int64_t Consumed;
};

void PrintTo(const TShortReadCase& Case, std::ostream* Out) { *Out << Case.Name; }

class StreamShortRead : public ::testing::TestWithParam<TShortReadCase> {};

// A failed read leaves one message, however many parts the value has, and does not throw.
TEST_P(StreamShortRead, ReportsOnceAndGivesZero) {
  const TShortReadCase& Case = GetParam();
  TMessageRecorder Messages;
  TMemoryStream Stream = StreamOf(Case.Bytes);
  TStreamAttach Attach(&Stream);
  Case.Read(Attach);
  EXPECT_TRUE(Attach.ErrorFlag);
  EXPECT_EQ(Messages.Messages, std::vector<std::string>{"GetStreamError"});
  EXPECT_EQ(Stream.Position(), Case.Consumed);
}

// Numbers use up the bytes that are left, while character data is checked against the remaining
// size first and stays unread. A string whose length cannot be read keeps the caller's text, but
// one with an unusable length clears it.
INSTANTIATE_TEST_SUITE_P(
    Values, StreamShortRead,
    ::testing::Values(
        TShortReadCase{"IntegerFromTwoBytes", {1, 2},
                       [](TStreamAttach& S) { EXPECT_EQ(S.ReadInteger(), 0); }, 2},
        TShortReadCase{"ColorFromThreeBytes", {1, 2, 3},
                       [](TStreamAttach& S) { EXPECT_EQ(S.ReadColor(), 0); }, 3},
        TShortReadCase{"BoolAtEnd", {}, [](TStreamAttach& S) { EXPECT_FALSE(S.ReadBool()); }, 0},
        TShortReadCase{"EnumAtEnd", {}, [](TStreamAttach& S) { EXPECT_EQ(S.ReadEnum(), 0); }, 0},
        TShortReadCase{"PointFromFiveBytes",
                       {1, 0, 0, 0, 2},
                       [](TStreamAttach& S) {
                         // X is complete here with the value 1, yet it is dropped together with
                         // the truncated Y. Starting from 7 shows that both zeros come from
                         // ReadPoint.
                         TPoint P{7, 7};
                         S.ReadPoint(P);
                         EXPECT_EQ(P, (TPoint{0, 0}));
                       },
                       5},
        TShortReadCase{"StringAtVeryEnd", {},
                       [](TStreamAttach& S) {
                         // With no length to act on, ReadString leaves the variable as it was.
                         std::string Text = "kept";
                         S.ReadString(Text);
                         EXPECT_EQ(Text, "kept");
                       },
                       0},
        TShortReadCase{"StringWithTruncatedLength", {3, 0},
                       [](TStreamAttach& S) {
                         // Two of the four length bytes are consumed, but the text is still kept.
                         std::string Text = "kept";
                         S.ReadString(Text);
                         EXPECT_EQ(Text, "kept");
                       },
                       2},
        // A length beyond the data is refused before anything is allocated or
        // read, so the caller's next read still sees the bytes after it.
        TShortReadCase{"StringLongerThanData", {4, 0, 0, 0, 'a', 'b', 'c'},
                       [](TStreamAttach& S) {
                         // The length says 4 and only three characters follow. The position stays
                         // at 4, just behind the length.
                         std::string Text = "old";
                         S.ReadString(Text);
                         EXPECT_EQ(Text, "");
                       },
                       4},
        TShortReadCase{"StringHugeLength", {0xFF, 0xFF, 0xFF, 0x7F, 'a'},
                       [](TStreamAttach& S) {
                         // These length bytes form 2147483647, so allocating before checking would
                         // ask for about 2 GB.
                         std::string Text;
                         S.ReadString(Text);
                         EXPECT_EQ(Text, "");
                       },
                       4},
        TShortReadCase{"StringNegativeLength", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c'},
                       [](TStreamAttach& S) {
                         // Four FF bytes read as a signed length give -1, which must not turn into
                         // a huge unsigned size.
                         std::string Text = "old";
                         S.ReadString(Text);
                         EXPECT_EQ(Text, "");
                       },
                       4},
        TShortReadCase{"CharsNegativeCount", {'a'},
                       [](TStreamAttach& S) {
                         std::string Text = "old";
                         // A negative count is an error of its own: the one byte available stays
                         // unread and the old text is cleared.
                         S.ReadChars(-1, Text);
                         EXPECT_EQ(Text, "");
                       },
                       0},
        TShortReadCase{"CharsBeyondData", {'a', 'b'},
                       [](TStreamAttach& S) {
                         std::string Text;
                         // Three characters are wanted and two remain, so the read gives nothing
                         // instead of a partial "ab".
                         S.ReadChars(3, Text);
                         EXPECT_EQ(Text, "");
                       },
                       0}),
    [](const ::testing::TestParamInfo<TShortReadCase>& Info) { return Info.param.Name; });

TEST(StreamAttach, ErrorFlagDescribesTheLastOperationOnly) {
  TMessageRecorder Messages;
  TMemoryStream Stream = StreamOf({5, 0, 0, 0});
  TStreamAttach Attach(&Stream);
  std::string Text;
  // Five bytes are asked of a stream with four. The refusal consumes nothing, so the next call can
  // read the same four bytes as the integer 5.
  Attach.ReadChars(5, Text);
  ASSERT_TRUE(Attach.ErrorFlag);
  EXPECT_EQ(Attach.ReadInteger(), 5);
  EXPECT_FALSE(Attach.ErrorFlag);
  // The integer used up the stream, so this read fails at the end and sets the flag again.
  EXPECT_EQ(Attach.ReadEnum(), 0);
  ASSERT_TRUE(Attach.ErrorFlag);
  // A successful write clears the flag that a failed read had set, so callers must test it after
  // each operation they care about.
  Attach.WriteBool(true);
  EXPECT_FALSE(Attach.ErrorFlag);
  // One message for each of the two failed reads; the successful calls add none.
  EXPECT_EQ(Messages.Messages.size(), 2u);
}

// Accepts at most Room bytes in all; further writes are short.
class TFullStream final : public TStream {
public:
  explicit TFullStream(int64_t Room) : Room(Room) {}
  int64_t Read(void*, int64_t) override { return 0; }
  int64_t Write(const void* Buffer, int64_t Count) override {
    // Room is a total for the life of the stream. With Room 5, the four length bytes of a string
    // leave space for one character, so writing "abc" takes 1 of 3.
    const int64_t Taken = std::min(Count, Room - Size());
    const auto* Bytes = static_cast<const uint8_t*>(Buffer);
    Data.insert(Data.end(), Bytes, Bytes + Taken);
    return Taken;
  }
  int64_t Position() const override { return Size(); }
  void SetPosition(int64_t) override {}
  int64_t Size() const override { return int64_t(Data.size()); }
  TBytes Data;

private:
  int64_t Room;
};

struct TShortWriteCase {
  const char* Name;
  // Chosen below the size of the value: 7 for a point of 8 bytes, or 5 for a string that needs 4 +
  // 3.
  int64_t Room;
  std::function<void(TStreamAttach&)> Write;
};

void PrintTo(const TShortWriteCase& Case, std::ostream* Out) { *Out << Case.Name; }

class StreamShortWrite : public ::testing::TestWithParam<TShortWriteCase> {};

// Returning normally matters here: an exception from any of these writes would fail the test.
TEST_P(StreamShortWrite, ReportsAndGoesOn) {
  TMessageRecorder Messages;
  TFullStream Stream(GetParam().Room);
  TStreamAttach Attach(&Stream);
  GetParam().Write(Attach);
  EXPECT_TRUE(Attach.ErrorFlag);
  EXPECT_EQ(Messages.Messages, std::vector<std::string>{"AddStreamError"});
}

INSTANTIATE_TEST_SUITE_P(
    Values, StreamShortWrite,
    ::testing::Values(
        TShortWriteCase{"Color", 2, [](TStreamAttach& S) { S.WriteColor(clRed); }},
        TShortWriteCase{"Bool", 0, [](TStreamAttach& S) { S.WriteBool(true); }},
        TShortWriteCase{"Enum", 0, [](TStreamAttach& S) { S.WriteEnum(3); }},
        TShortWriteCase{"Point", 7, [](TStreamAttach& S) { S.WritePoint(TPoint{1, 2}); }},
        TShortWriteCase{"Chars", 2, [](TStreamAttach& S) { S.WriteChars("abc"); }},
        TShortWriteCase{"StringCharacters", 5, [](TStreamAttach& S) { S.WriteString("abc"); }}),
    [](const ::testing::TestParamInfo<TShortWriteCase>& Info) { return Info.param.Name; });

// An integer needs four bytes and gets two. Unlike the writes in the suite above, this one throws,
// and it neither sets the flag nor records a message.
TEST(StreamAttach, ShortIntegerWriteThrowsWithoutMessage) {
  TMessageRecorder Messages;
  TFullStream Stream(2);
  TStreamAttach Attach(&Stream);
  EXPECT_THROW(Attach.WriteInteger(1), EWriteError);
  EXPECT_FALSE(Attach.ErrorFlag);
  EXPECT_TRUE(Messages.Messages.empty());
}

// Only three of the four length bytes fit. The exception leaves WriteString before any character
// is written, so the stream ends with 3, 0, 0. The error comes from the length, which explains why
// no message is recorded.
TEST(StreamAttach, StringWithShortLengthWriteWritesNoCharacters) {
  TMessageRecorder Messages;
  TFullStream Stream(3);
  TStreamAttach Attach(&Stream);
  EXPECT_THROW(Attach.WriteString("xyz"), EWriteError);
  EXPECT_EQ(Stream.Data, (TBytes{3, 0, 0}));
  EXPECT_TRUE(Messages.Messages.empty());
}

} // namespace
