/*
 * Checks how a library of block types is written to its file and read back, how types are found by
 * name, and what remains after damaged input or a failed save. Expected files are built byte by
 * byte with TBytesBuilder, so the reader and the writer are each held to the layout and not just
 * to each other. File names are relative, so the tests rely on the scratch folder being the
 * current one. A load that gives true may still have stopped early: LastError then says where, and
 * UnreadTail holds the rest.
 */
#include "library/BlockResourceContainer.h"

#include "tests/common/FileFaults.h"
#include "tests/common/TestServices.h"
#include "tests/library/LibraryTestSupport.h"

#include "library/BlockResource.h"
#include "platform/CodePage.h"

#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Takes its argument by value, so a named resource is copied and stays usable for later
// comparisons, while a temporary is moved.
std::unique_ptr<TBlockResource> Owned(TBlockResource Resource) {
  return std::make_unique<TBlockResource>(std::move(Resource));
}

std::vector<std::string> Names(const TBlockResourceContainer& Library) {
  std::vector<std::string> Result;
  Library.GetTypeNames(Result);
  return Result;
}

bool Contains(const std::string& Text, const std::string& Part) {
  return Text.find(Part) != std::string::npos;
}

class LibraryFileTest : public ::testing::Test {
protected:
  // Declared first and so destroyed last: the folder is there for the whole life of the library.
  TScratchDir Scratch;
  TMessageRecorder Messages;
  TBlockResourceContainer Library;
};

TEST_F(LibraryFileTest, RoundTripKeepsEveryTypeInOrder) {
  const TBlockResource First = MakeResource("A");
  // An input and an output may share position 2; the load below accepts the pair without an error.
  const TBlockResource Second =
      MakeResource(Cp1251("Сумиране"), {{2, "x", true, vtInteger}, {2, "y", false, vtInteger}});
  Library.Add(Owned(First));
  Library.Add(Owned(Second));
  ASSERT_TRUE(Library.SaveToFile(LibraryFileName));
  EXPECT_EQ(Library.LastError(), "");

  // Records follow one another with no file header and no count of types: each is a head, the
  // number of pins, then the pins.
  const TBytes Expected = TBytesBuilder()
                              .Head("A").Int(0)
                              .Head(Cp1251("Сумиране")).Int(2)
                              .Pin(2, true, "x", vtInteger)
                              .Pin(2, false, "y", vtInteger)
                              .Data;
  EXPECT_EQ(TScratchDir::Read(LibraryFileName), Expected);

  TBlockResourceContainer Loaded;
  ASSERT_TRUE(Loaded.LoadFromFile(LibraryFileName));
  EXPECT_EQ(Loaded.LastError(), "");
  ASSERT_EQ(Loaded.Count(), 2);
  EXPECT_EQ(*Loaded.Item(0), First);
  EXPECT_EQ(*Loaded.Item(1), Second);
  EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(LibraryFileTest, EmptyLibraryWritesAnEmptyFileThatLoadsAsNoTypes) {
  ASSERT_TRUE(Library.SaveToFile(LibraryFileName));
  EXPECT_TRUE(TScratchDir::Read(LibraryFileName).empty());
  // The file must exist even when it holds nothing, since a missing one makes LoadFromFile give
  // false.
  EXPECT_TRUE(QFile::exists(LibraryFileName));
  EXPECT_TRUE(Library.LoadFromFile(LibraryFileName));
  EXPECT_EQ(Library.Count(), 0);
}

TEST_F(LibraryFileTest, MissingFileGivesFalseAndKeepsTheTypesHeld) {
  Library.Add(Owned(MakeResource("A")));
  EXPECT_FALSE(Library.LoadFromFile(LibraryFileName));
  // An empty LastError tells a missing file from an unreadable one, which also gives false but
  // with a reason.
  EXPECT_EQ(Library.LastError(), "");
  EXPECT_EQ(Names(Library), std::vector<std::string>{"A"});
}

TEST_F(LibraryFileTest, LoadingAppendsSoTheFirstOfTwinNamesWins) {
  TScratchDir::Write(LibraryFileName, TBytesBuilder().Head("Twin", {3, 4}).Int(0).Data);
  ASSERT_TRUE(Library.LoadFromFile(LibraryFileName));
  TScratchDir::Write(LibraryFileName, TBytesBuilder().Head("TWIN", {5, 6}).Int(0).Data);
  ASSERT_TRUE(Library.LoadFromFile(LibraryFileName));
  ASSERT_EQ(Library.Count(), 2);
  // Taken before the deletion to show that the object itself moves from index 1 to index 0 and is
  // not rebuilt.
  TBlockResource* Second = Library.Item(1);

  EXPECT_EQ(Library.FindType("twin"), Library.Item(0));
  // Removes only the first match, which uncovers the later twin for the next look-up.
  EXPECT_TRUE(Library.DeleteType("tWiN"));
  ASSERT_EQ(Library.Count(), 1);
  EXPECT_EQ(Library.Item(0), Second);
  EXPECT_EQ(Library.FindType("Twin"), Second);
}

TEST_F(LibraryFileTest, LookUpIgnoresTheCaseOfLatinLettersOnly) {
  Library.Add(Owned(MakeResource("Adder")));
  Library.Add(Owned(MakeResource(Cp1251("Сума"))));
  struct TCase {
    std::string Name;
    int32_t Expected; // index, -1 for none
  };
  // Apart from Latin case a name must match exactly: a trailing space is not trimmed, and an empty
  // name finds nothing.
  const TCase Cases[] = {{"Adder", 0}, {"aDDER", 0},          {Cp1251("Сума"), 1},
                         {Cp1251("СУМА"), -1}, {"Adder ", -1}, {"", -1}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(Library.FindType(Case.Name),
              Case.Expected < 0 ? nullptr : Library.Item(Case.Expected));
  }
  EXPECT_FALSE(Library.DeleteType("Missing"));
  EXPECT_EQ(Library.Count(), 2);
}

// Every way of cutting the file keeps the whole records before the cut, says
// where reading stopped, and shows one stream error.
TEST_F(LibraryFileTest, TruncatedFileKeepsTheWholeRecordsBeforeTheCut) {
  const TBytes First = TBytesBuilder().Head("A").Int(1).Pin(1, true, "x", vtString).Data;
  const TBytes Second = TBytesBuilder().Head("B").Int(2)
                            .Pin(1, true, "x", vtString).Pin(1, false, "y", vtString).Data;
  TBytes Whole = First;
  Whole.insert(Whole.end(), Second.begin(), Second.end());
  // Starts at 1 because an empty file is a valid library without types, and ends before the whole
  // length, which would be no cut.
  for (size_t Cut = 1; Cut < Whole.size(); ++Cut) {
    SCOPED_TRACE(Cut);
    TScratchDir::Write(LibraryFileName, TBytes(Whole.begin(), Whole.begin() + long(Cut)));
    TMessageRecorder CutMessages;
    TBlockResourceContainer Cutted;
    // True even for a cut file: false is kept for a file that could not be read at all.
    EXPECT_TRUE(Cutted.LoadFromFile(LibraryFileName));
    // A cut on the border between records leaves a shorter but valid file, so there is one type
    // and no error.
    if (Cut == First.size()) {
      EXPECT_EQ(Cutted.Count(), 1);
      EXPECT_EQ(Cutted.LastError(), "");
      EXPECT_TRUE(CutMessages.Messages.empty());
      continue;
    }
    // The message counts records from 1: a cut in the first keeps 0 types and names block type 1,
    // a cut in the second keeps 1 and names block type 2.
    const int32_t Kept = Cut < First.size() ? 0 : 1;
    EXPECT_EQ(Cutted.Count(), Kept);
    // The tail begins at the start of the broken record, not at the byte where reading failed, so
    // the part already read is kept too.
    const size_t TailStart = Kept == 0 ? 0 : First.size();
    EXPECT_EQ(Cutted.UnreadTail(), TBytes(Whole.begin() + long(TailStart), Whole.begin() + long(Cut)));
    EXPECT_TRUE(Contains(Cutted.LastError(), "block type " + std::to_string(Kept + 1) +
                                                 " is cut short or damaged"))
        << Cutted.LastError();
    EXPECT_EQ(CutMessages.Messages, std::vector<std::string>{"GetStreamError"});
  }
}

TEST_F(LibraryFileTest, HostileRecordStopsTheLoadWithAClearMessage) {
  struct TCase {
    const char* Name;
    TBytes Record;
    const char* Expected;
  };
  // The first three records claim more than the file holds or a negative length. The last two are
  // complete in bytes but carry values out of range, and these stop the load just the same.
  const TCase Cases[] = {
      {"name longer than the file", TBytesBuilder().Int(0x7FFFFFFF).Str("A").Data,
       "cut short or damaged"},
      {"negative name length", TBytesBuilder().Int(-5).Data, "cut short or damaged"},
      {"pin count beyond the file", TBytesBuilder().Head("H").Int(0x7FFFFFFF).Data,
       "cut short or damaged"},
      {"huge block size", TBytesBuilder().Head("H", {100000, 100000}).Int(0).Data,
       "block size is 100000,100000"},
      {"pin at slot 1000000",
       TBytesBuilder().Head("H").Int(1).Pin(1000000, true, "x", vtString).Data, "position"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TBytes File = TBytesBuilder().Head("Good").Int(0).Data;
    File.insert(File.end(), Case.Record.begin(), Case.Record.end());
    // A sound record after the bad one: it must not be loaded, but has to come back as part of the
    // unread tail.
    const TBytes Tail = TBytesBuilder().Head("After").Int(0).Data;
    File.insert(File.end(), Tail.begin(), Tail.end());
    TScratchDir::Write(LibraryFileName, File);
    TBlockResourceContainer Damaged;
    EXPECT_TRUE(Damaged.LoadFromFile(LibraryFileName));
    EXPECT_EQ(Names(Damaged), std::vector<std::string>{"Good"});
    EXPECT_TRUE(Contains(Damaged.LastError(), "Types.Dat: block type 2")) << Damaged.LastError();
    EXPECT_TRUE(Contains(Damaged.LastError(), Case.Expected)) << Damaged.LastError();
    EXPECT_TRUE(Contains(Damaged.LastError(), "reading stopped after 1 block type;"));

    // What could not be read goes back to the file after the types, so the
    // user can still repair it.
    TBytes Unread = Case.Record;
    Unread.insert(Unread.end(), Tail.begin(), Tail.end());
    EXPECT_EQ(Damaged.UnreadTail(), Unread);
    EXPECT_TRUE(Contains(Damaged.LastError(),
                         "the " + std::to_string(Unread.size()) + " bytes from there on are kept"));
    // A type added after the damaged load is written before the unread bytes, so the next load
    // reaches it before it meets the bad record.
    Damaged.Add(Owned(MakeResource("New")));
    ASSERT_TRUE(Damaged.SaveToFile(LibraryFileName));
    TBytes Expected = TBytesBuilder().Head("Good").Int(0).Head("New").Int(0).Data;
    Expected.insert(Expected.end(), Unread.begin(), Unread.end());
    EXPECT_EQ(TScratchDir::Read(LibraryFileName), Expected);
    // Clear drops the kept bytes along with the types, so they cannot end up behind the types of
    // another library.
    Damaged.Clear();
    EXPECT_TRUE(Damaged.UnreadTail().empty());
  }
}

// Texts are as long as the file's bytes allow, as in a drawing file.
TEST_F(LibraryFileTest, TextsOfAnyLengthAreRead) {
  // 256 is one more than a single length byte can hold, and 70000 is beyond a 16-bit length.
  for (const size_t Length : {size_t{256}, size_t{300}, size_t{70000}}) {
    SCOPED_TRACE(Length);
    const std::string Long(Length, 'w');
    // The long text stands as name, caption and pin name between two short records, so a length
    // read wrongly would also spoil Last.
    const TBytes File = TBytesBuilder()
                            .Head("First").Int(0)
                            .Head(Long, {3, 4}, {4, 5}, Long).Int(1).Pin(1, true, Long, vtReal)
                            .Head("Last").Int(0)
                            .Data;
    TScratchDir::Write(LibraryFileName, File);
    TBlockResourceContainer Loaded;
    ASSERT_TRUE(Loaded.LoadFromFile(LibraryFileName));
    EXPECT_EQ(Loaded.LastError(), "");
    EXPECT_EQ(Names(Loaded), (std::vector<std::string>{"First", Long, "Last"}));
    EXPECT_EQ(Loaded.Item(1)->Caption, Long);
    ASSERT_EQ(Loaded.Item(1)->IOList.size(), 1u);
    EXPECT_EQ(Loaded.Item(1)->IOList[0].Name, Long);
    ASSERT_TRUE(Loaded.SaveToFile(LibraryFileName));
    EXPECT_EQ(TScratchDir::Read(LibraryFileName), File);
  }
}

TEST_F(LibraryFileTest, UnreadableFileGivesFalseWithTheReason) {
  struct TCase {
    const char* Name;
    bool (*Make)();
  };
  // Reading to the end of /dev/zero would never finish, so the load has to give up on its own.
  const TCase Cases[] = {
      {"a directory", [] { return QDir().mkdir(LibraryFileName); }},
      {"a device that never ends",
       [] { return QFile::link(QStringLiteral("/dev/zero"), LibraryFileName); }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Each case makes its entry under the same file name, so each needs a fresh folder.
    TScratchDir Own;
    ASSERT_TRUE(Case.Make());
    TBlockResourceContainer Held;
    Held.Add(Owned(MakeResource("A")));
    EXPECT_FALSE(Held.LoadFromFile(LibraryFileName));
    EXPECT_TRUE(Contains(Held.LastError(), "Types.Dat could not be read")) << Held.LastError();
    // The type held before the failed load is still there.
    EXPECT_EQ(Held.Count(), 1);
  }
}

// The previous file stays whole, byte for byte, whether the write of the new
// content or its replacing of the old file fails.
TEST_F(LibraryFileTest, FailedSaveKeepsThePreviousFileWhole) {
  const TBytes Previous = TBytesBuilder().Head("Old").Int(1).Pin(1, true, "x", vtString).Data;
  // Forty types make the new content larger than the 512 bytes allowed below, so the write fails
  // partway.
  for (int i = 0; i < 40; ++i)
    Library.Add(Owned(MakeResource("Type" + std::to_string(i))));
  struct TCase {
    const char* Name;
    bool Applies;
    std::function<void()> Fail;
  };
  // The second case captures this by reference, so it must outlive the table.
  const QString Dir = QDir::currentPath();
  const TCase Cases[] = {
      {"a file system that fills up", true,
       [this] {
         // Local to the lambda, so it is gone before the file is read back and before the next
         // case writes its own.
         TFileSizeLimit Full(512);
         EXPECT_FALSE(Library.SaveToFile(LibraryFileName));
       }},
      // Root may write into any directory.
      {"a read-only directory", geteuid() != 0,
       [this, &Dir] {
         QFile::setPermissions(Dir, QFile::ReadOwner | QFile::ExeOwner);
         EXPECT_FALSE(Library.SaveToFile(LibraryFileName));
         // Write permission must come back before the next use of the folder, including its
         // removal.
         QFile::setPermissions(Dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
       }},
  };
  for (const TCase& Case : Cases) {
    if (!Case.Applies)
      continue;
    SCOPED_TRACE(Case.Name);
    // Written anew for each case, so that one case cannot pass or fail through what another left
    // behind.
    TScratchDir::Write(LibraryFileName, Previous);
    Case.Fail();
    EXPECT_TRUE(Contains(Library.LastError(), "Types.Dat was not written")) << Library.LastError();
    EXPECT_EQ(TScratchDir::Read(LibraryFileName), Previous);
    // The folder may hold the old file and nothing else, so whatever a failed save created has to
    // be removed again.
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList{LibraryFileName}) << "no stray temporary file";
  }
}

TEST_F(LibraryFileTest, FailedWriteIsReportedAndLeavesNoFile) {
  Library.Add(Owned(MakeResource("A")));
  // The parent folder does not exist and SaveToFile does not create it; the message gives the path
  // as it was passed.
  EXPECT_FALSE(Library.SaveToFile(QStringLiteral("missing/Types.Dat")));
  EXPECT_TRUE(Contains(Library.LastError(), "missing/Types.Dat was not written"))
      << Library.LastError();
  EXPECT_FALSE(QFile::exists(QStringLiteral("missing/Types.Dat")));
}

} // namespace
