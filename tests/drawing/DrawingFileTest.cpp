#include "drawing/Dispatcher.h"

#include "tests/common/ByteBuilder.h"
#include "tests/common/FileFaults.h"
#include "tests/common/TestServices.h"
#include "tests/drawing/DrawingTestSupport.h"

#include "drawing/Connect.h"
#include "drawing/Lines.h"
#include "drawing/NotResizeRect.h"
#include "drawing/ResizeBitmap.h"
#include "platform/Bitmap.h"
#include "platform/Errors.h"
#include "platform/Streams.h"
#include "support/NStream.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

// Builds a drawing file byte by byte.
class TFileBuilder final : public TByteBuilderOf<TFileBuilder> {
public:
  // Appends what follows the base record in a text entry: background colour, a second colour, then
  // the text. This is the order of the last 15 bytes of the worked example, 8 for the colours and
  // 7 for the counted string "abc".
  TFileBuilder& TextRecord(const std::string& Text) { return Int(clWhite).Int(clBlack).Str(Text); }
};

// The two-object drawing of the file format's worked example.
const TBytes WorkedExample = {
    0x02, 0x00, 0x00, 0x00,                                                 // count
    0x05, 0x00, 0x00, 0x00, 'T', 'L', 'i', 'n', 'e',                        // TLine
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // index, origin
    0x00,                                                                   // not clickable
    0x0E, 0x00, 0x00, 0x00, 'T', 'N', 'o', 't', 'R', 'e', 's', 'i', 'z', 'e', 'T', 'e', 'x', 't',
    0x01, 0x00, 0x00, 0x00, 0x1E, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, // index 1, (30, 12)
    0x00,                                                                   // not clickable
    0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00,                         // colours
    0x03, 0x00, 0x00, 0x00, 'a', 'b', 'c'};

// The tests share this fixture, but gtest builds a new one for each test, so each starts with an
// empty folder and an empty drawing.
class DrawingFileTest : public ::testing::Test {
protected:
  QString Path(const char* Name = "Proba.Txt") const { return Dir.filePath(Name); }

  // The ASSERT leaves only this helper, not the calling test, when the file cannot be opened; the
  // failure is still recorded. Opening with WriteOnly truncates, so nothing of a longer earlier
  // file remains.
  void WriteFile(const TBytes& Bytes, const QString& Name) const {
    QFile File(Name);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<qint64>(Bytes.size()));
  }

  static TBytes ReadFile(const QString& Name) {
    QFile File(Name);
    // A file that cannot be opened reads as no bytes at all, so a comparison with expected content
    // fails instead of crashing. Even an empty drawing has four bytes, so the two cases stay
    // distinct.
    if (!File.open(QIODevice::ReadOnly))
      return {};
    const QByteArray All = File.readAll();
    return TBytes(All.begin(), All.end());
  }

  // Loads Bytes into the bench's dispatcher.
  void Load(const TBytes& Bytes) {
    // The input has its own name, so a Load does not overwrite a drawing saved under the default
    // Path().
    WriteFile(Bytes, Path("In.Txt"));
    Bench.Dispatcher.LoadFromFile(Path("In.Txt"));
  }

  // Index must be below the dispatcher's count; tests assert the count first.
  std::string ClassAt(int32_t Index) const { return Bench.Dispatcher.Item(Index)->ClassName(); }

  // Builds in memory the drawing whose file is WorkedExample. The two must stay in step: the line
  // at the origin gives the first entry, the text at (30, 12) the second.
  void AddWorkedExample() {
    auto* Line = Bench.Add(new TLine);
    Line->SetLeft(0);
    auto* Text = new TNotResizeText;
    // Set before the position and the text, so the object already has its dispatcher while those
    // calls run; Add later assigns the same value again.
    Text->Dispatcher = &Bench.Dispatcher;
    Text->SetPosition(30, 12);
    Text->SetText("abc");
    Bench.Add(Text);
  }

  // Members are destroyed in reverse order: the bench goes first, then the folder with its files,
  // and the message recorder last, so it outlives everything that could report to it.
  TMessageRecorder Messages; // the adapter's "GetStreamError" boxes
  QTemporaryDir Dir;
  TDrawingBench Bench;
};

// Checks the format in both directions. The save must match the literal bytes, so a mistake made
// alike in writer and reader cannot cancel out, and the loaded copy must save to the same bytes
// again.
TEST_F(DrawingFileTest, WorkedExampleSavesAndLoadsBack) {
  AddWorkedExample();
  Bench.Dispatcher.SaveToFile(Path());
  EXPECT_EQ(ReadFile(Path()), WorkedExample);

  TDrawingBench Other;
  Other.Dispatcher.LoadFromFile(Path());
  ASSERT_EQ(Other.Dispatcher.Count(), 2);
  auto* Line = dynamic_cast<TLine*>(Other.Dispatcher.Item(0));
  auto* Text = dynamic_cast<TNotResizeText*>(Other.Dispatcher.Item(1));
  ASSERT_NE(Line, nullptr);
  ASSERT_NE(Text, nullptr);
  // Both indices were read from the file; they equal the list positions here only because nothing
  // was skipped or loaded before.
  EXPECT_EQ(Line->SavedIndex, 0);
  EXPECT_EQ(Text->SavedIndex, 1);
  EXPECT_EQ((TPoint{Text->Left(), Text->Top()}), (TPoint{30, 12}));
  EXPECT_FALSE(Text->Clickable);
  EXPECT_EQ(Text->Text, "abc");
  EXPECT_EQ(Text->BackColor, clWhite);
  // The loader has to attach each object to the dispatcher that loads it; neither the dispatcher
  // nor the canvas is part of the record.
  EXPECT_EQ(Text->Dispatcher, &Other.Dispatcher);
  EXPECT_EQ(Text->Canvas, &Other.Screen.Canvas());
  EXPECT_TRUE(Other.Memo.Lines.empty());

  Other.Dispatcher.SaveToFile(Path("Again.Txt"));
  EXPECT_EQ(ReadFile(Path("Again.Txt")), WorkedExample);
}

// With no objects the file is just the 32-bit count of zero, and loading it back is a normal,
// silent case.
TEST_F(DrawingFileTest, EmptyDrawingIsFourZeroBytes) {
  WriteFile(TBytes(100, 0x55), Path()); // a longer file is replaced whole
  Bench.Dispatcher.SaveToFile(Path());
  EXPECT_EQ(ReadFile(Path()), (TBytes{0, 0, 0, 0}));
  Bench.Dispatcher.LoadFromFile(Path());
  EXPECT_EQ(Bench.Dispatcher.Count(), 0);
  EXPECT_TRUE(Bench.Memo.Lines.empty());
}

// Writes its base record and then fails, as a full disk would.
class TFailingRecord final : public TDrawAbstract {
public:
  // The base record goes out first, so the exception arrives when part of this entry has already
  // been written.
  void SaveToStream(TStreamAttach& Stream) override {
    TDrawAbstract::SaveToStream(Stream);
    throw EWriteError("disk full");
  }
};

// The line ahead of the failing record makes the save fail midway, not at its start. The old file
// must survive byte for byte, which rules out writing straight into it. The last check covers a
// target folder that does not exist.
TEST_F(DrawingFileTest, FailedSaveLeavesThePreviousFile) {
  WriteFile(WorkedExample, Path());
  Bench.Add(new TLine);
  Bench.Add(new TFailingRecord);
  EXPECT_THROW(Bench.Dispatcher.SaveToFile(Path()), EPlatformError);
  EXPECT_EQ(ReadFile(Path()), WorkedExample);
  EXPECT_THROW(Bench.Dispatcher.SaveToFile(Dir.filePath("missing/Proba.Txt")), EPlatformError);
}

// The bytes of a save are kept for the next one; a later save, shorter or
// after one that failed, writes its own bytes only.
TEST_F(DrawingFileTest, EachSaveWritesItsOwnBytesOnly) {
  AddWorkedExample();
  auto* Failing = Bench.Add(new TFailingRecord);
  EXPECT_THROW(Bench.Dispatcher.SaveToFile(Path()), EPlatformError);
  // With the failing object gone, the drawing is the worked example again, so bytes left from the
  // aborted save would show up as a difference.
  Bench.Dispatcher.DeleteGrObj(Failing);
  Bench.Dispatcher.SaveToFile(Path());
  EXPECT_EQ(ReadFile(Path()), WorkedExample);
  // Goes from 72 bytes to 4: a buffer reused without being reset would leave the tail of the
  // longer save in the file.
  Bench.Dispatcher.Clear();
  Bench.Dispatcher.SaveToFile(Path());
  EXPECT_EQ(ReadFile(Path()), (TBytes{0, 0, 0, 0}));
}

// Room for the records is made ahead by the number of objects; a record
// longer than that room, a long text here, grows it within a value, and the
// values after it go on where it ended.
TEST_F(DrawingFileTest, RecordsLongerThanTheRoomMadeForThemAreWrittenWhole) {
  const std::string Long(1000, 'x');
  for (const int32_t Texts : {1, 3}) {
    TDrawingBench Drawing;
    TFileBuilder Expected;
    Expected.Int(Texts);
    for (int32_t Index = 0; Index < Texts; ++Index) {
      auto* Text = Drawing.Add(new TNotResizeText);
      Text->SetPosition(Index, 12);
      Text->Text = Long; // as it is, drawn with no font
      Expected.Entry("TNotResizeText", Index, Index, 12).TextRecord(Long);
    }
    EXPECT_EQ(Drawing.Dispatcher.FileBytes(), Expected.Data) << Texts;
  }
}

// Names its targets in its record as links do, and keeps what it wrote.
class TLinkingRecord final : public TDrawAbstract {
public:
  std::vector<TDrawAbstract*> Targets;
  std::vector<int32_t> Written;
  void SaveToStream(TStreamAttach& Stream) override {
    TDrawAbstract::SaveToStream(Stream);
    // Written describes the latest save only; without the clear, a second save would append to the
    // first one's indices.
    Written.clear();
    for (TDrawAbstract* Target : Targets) {
      // The index is asked for during the save, not when the link is made, so it reflects the list
      // as it stands at that moment.
      Written.push_back(Target->IndexInList());
      Stream.WriteInteger(Written.back());
    }
  }
};

// A saved link names its target's first position, or -1 for an object taken
// out of the list, also when the position it last knew now holds another
// object, and also while an object is listed twice.
TEST_F(DrawingFileTest, SavedLinksNameWhereTheirTargetsAreListed) {
  auto* Linking = new TLinkingRecord;
  auto* Kept = new TLine;
  auto* TakenOut = new TLine;
  Bench.Add(Linking);
  Bench.Add(Kept);
  Bench.Add(TakenOut);
  Bench.Add(new TLine);
  EXPECT_EQ(TakenOut->IndexInList(), 2);
  Bench.Dispatcher.RemoveAt(2); // its old position now holds another line
  Linking->Targets = {Kept, TakenOut, Linking};
  Bench.Dispatcher.SaveToFile(Path());
  EXPECT_EQ(Linking->Written, (std::vector<int32_t>{1, -1, 0}));
  // The list becomes Kept, Linking, Kept, line. Kept must report 0, its first place, and Linking
  // moves from 0 to 1.
  Bench.Dispatcher.Insert(0, Kept); // now listed twice
  Bench.Dispatcher.SaveToFile(Path());
  EXPECT_EQ(Linking->Written, (std::vector<int32_t>{0, -1, 1}));
  // Takes the second listing of Kept out again before the bench is destroyed. RemoveAt does not
  // delete the object, so TakenOut, a link target up to the last save, is deleted by the test.
  Bench.Dispatcher.RemoveAt(0);
  delete TakenOut;
}

// One worked example adds 68 bytes of entries, so a hundred make about 6,800 bytes, far over the
// limit of 256. The write therefore fails partway for lack of room, not because of an object.
TEST_F(DrawingFileTest, SaveOnAFullFileSystemKeepsThePreviousFileWhole) {
  WriteFile(WorkedExample, Path());
  for (int i = 0; i < 100; ++i)
    AddWorkedExample();
  {
    // The block ends the limit's lifetime before the folder is examined.
    TFileSizeLimit Full(256);
    EXPECT_THROW(Bench.Dispatcher.SaveToFile(Path()), EPlatformError);
  }
  EXPECT_EQ(ReadFile(Path()), WorkedExample);
  // The listing must hold the old drawing alone: a partly written helper file left behind would
  // appear here as a second name.
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Proba.Txt")});
}

// Loaded objects are not Selectable: a click shows their handles without
// selecting them, and a press on a handle must still resize them.
TEST_F(DrawingFileTest, LoadedResizableObjectsResizeWithTheirHandles) {
  // The same gesture runs for each stored class. TDrawText is an older tag that loads as a
  // resizable text, and the bar has no bytes beyond its base record.
  const struct {
    const char* Stored;
    TBytes Record; // after the base record
  } Cases[] = {
      {"TResizeText", TFileBuilder().TextRecord("Scaled text").Data},
      {"TDrawText", TFileBuilder().TextRecord("Scaled text").Data},
      {"TSatoLine", {}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Stored);
    TDrawingBench Fresh;
    TFileBuilder File;
    File.Int(1).Entry(Case.Stored, 0, 100, 100, true);
    File.Data.insert(File.Data.end(), Case.Record.begin(), Case.Record.end());
    WriteFile(File.Data, Path());
    Fresh.Dispatcher.LoadFromFile(Path());
    ASSERT_EQ(Fresh.Dispatcher.Count(), 1);
    auto* Object = dynamic_cast<TResizeRectObj*>(Fresh.Dispatcher.Item(0));
    ASSERT_NE(Object, nullptr);
    // The precondition of the whole case: were the object selectable, the click below would take
    // the selecting path instead.
    ASSERT_FALSE(Object->Selectable);
    // Used as four plain numbers, not as a rectangle: Right holds the width and Bottom the height,
    // which the checks at the end rely on.
    const TRect Before{Object->Left(), Object->Top(), Object->Width(), Object->Height()};

    // A click 5 units inside the object, whose corner is at (100, 100), brings up its handles.
    Fresh.Press(105, 105);
    Fresh.Release(105, 105);
    ASSERT_NE(Object->Handles[0], nullptr);
    // Three units in from the handle's corner, so the press lands on the handle and not on its
    // edge.
    const TPoint Grip{Object->Handles[0]->Left() + 3, Object->Handles[0]->Top() + 3};
    Fresh.Press(Grip.X, Grip.Y);
    // A press that missed the handle could start a selection band on the empty screen; this shows
    // that the handle took it.
    EXPECT_FALSE(Fresh.Dispatcher.Banding);
    Fresh.Move(Grip.X - 30, Grip.Y - 30);
    Fresh.Release(Grip.X - 30, Grip.Y - 30);

    // Handle 0 moves the top-left corner while the opposite one stays put. Dragging by (-30, -30)
    // takes the corner from (100, 100) to (70, 70), and width and height each grow by 30.
    EXPECT_EQ(Object->Left(), Before.Left - 30);
    EXPECT_EQ(Object->Top(), Before.Top - 30);
    EXPECT_EQ(Object->Width(), Before.Right + 30);
    EXPECT_EQ(Object->Height(), Before.Bottom + 30);
    EXPECT_TRUE(Object->SizeSet);
    EXPECT_TRUE(Object->HasHandles()) << "the handles return at the release";
    EXPECT_TRUE(Fresh.Memo.Lines.empty());
  }
}

// An open failure is thrown to the caller, unlike damaged content, which ends up as a note in the
// memo. The line already in the drawing must remain.
TEST_F(DrawingFileTest, FileThatCannotBeOpenedChangesNothing) {
  Bench.Add(new TLine);
  EXPECT_THROW(Bench.Dispatcher.LoadFromFile(Path("Absent.Txt")), EFOpenError);
  EXPECT_EQ(Bench.Dispatcher.Count(), 1);
}

TEST_F(DrawingFileTest, LoadAppendsToTheDrawing) {
  TDrawAbstract* Existing = Bench.Add(new TLine);
  Load(WorkedExample);
  ASSERT_EQ(Bench.Dispatcher.Count(), 3);
  EXPECT_EQ(Bench.Dispatcher.Item(0), Existing);
  EXPECT_EQ(ClassAt(1), "TLine");
  EXPECT_EQ(ClassAt(2), "TNotResizeText");
}

// Stored names are matched in any letter case, but a loaded object reports its own class name, not
// the stored spelling. TDrawText is an alias that creates a TResizeText.
TEST_F(DrawingFileTest, ClassNamesAreMatchedWithoutRegardToCase) {
  const struct {
    std::string Stored;
    std::string Created;
    TBytes Record; // after the base record
  } Cases[] = {
      {"tline", "TLine", {}},
      {"TLINE", "TLine", {}},
      {"tnotresizetext", "TNotResizeText", TFileBuilder().TextRecord("x").Data},
      {"TDrawText", "TResizeText", TFileBuilder().TextRecord("x").Data},
      {"tresizetext", "TResizeText", TFileBuilder().TextRecord("x").Data},
      {"TCONNECTPRO", "TConnectPro", TFileBuilder().Int(clBlue).Int(1).Int(5).Int(6).Data},
      {"tdrawabstract", "TDrawAbstract", {}},
  };
  for (const auto& Case : Cases) {
    TDrawingBench Fresh;
    TFileBuilder File;
    File.Int(1).Entry(Case.Stored, 0);
    // The class-specific bytes must follow the base record directly. For the connector they are a
    // colour, a point count of 1 and the point (5, 6); for lines there are none.
    File.Data.insert(File.Data.end(), Case.Record.begin(), Case.Record.end());
    WriteFile(File.Data, Path());
    Fresh.Dispatcher.LoadFromFile(Path());
    ASSERT_EQ(Fresh.Dispatcher.Count(), 1) << Case.Stored;
    EXPECT_EQ(std::string(Fresh.Dispatcher.Item(0)->ClassName()), Case.Created);
    EXPECT_TRUE(Fresh.Memo.Lines.empty()) << Case.Stored;
  }
}

// Entries carry no length of their own, so after an unknown class the start of the next entry
// cannot be found. The TLine behind TFoo is therefore not loaded, though its bytes are intact. The
// message counts entries from 1, so saved index 1 is entry 2.
TEST_F(DrawingFileTest, UnknownClassEndsTheLoadAndKeepsWhatCameBefore) {
  Load(TFileBuilder().Int(3).Entry("TLine", 0).Entry("TFoo", 1).Entry("TLine", 2).Data);
  ASSERT_EQ(Bench.Dispatcher.Count(), 1);
  EXPECT_EQ(Bench.Memo.Lines,
            (std::vector<std::string>{
                "Code:30, LoadFromFile: entry 2 of 3 has the unknown class \"TFoo\"; "
                "loading stopped."}));
}

TEST_F(DrawingFileTest, UnreadableNamesAreShownSafely) {
  // The literal is split because B, a and d are hex digits and would otherwise be taken into the
  // \x01 escape. The name has 105 characters, two of them control characters.
  Load(TFileBuilder().Int(1).Entry(std::string("\x01" "Bad\n", 5) + std::string(100, 'x'), 0).Data);
  ASSERT_EQ(Bench.Memo.Lines.size(), 1U);
  const std::string& Line = Bench.Memo.Lines[0];
  // Both control characters appear as question marks and the long run is cut with dots, so one
  // damaged name can neither break the log into lines nor flood it.
  EXPECT_NE(Line.find("\"?Bad?xxx"), std::string::npos) << Line;
  EXPECT_NE(Line.find("...\""), std::string::npos) << Line;
  EXPECT_LT(Line.size(), 160U);
}

// Cuts the 72-byte example at every length from 0 to 71, so the end of the file falls inside each
// field in turn.
TEST_F(DrawingFileTest, TruncatedFilesLoadWhatIsWholeAndSaySo) {
  for (size_t Length = 0; Length < WorkedExample.size(); ++Length) {
    TDrawingBench Fresh;
    WriteFile(TBytes(WorkedExample.begin(), WorkedExample.begin() + static_cast<long>(Length)),
              Path());
    Fresh.Dispatcher.LoadFromFile(Path());
    // The first entry is whole from 26 bytes on: 4 for the count, 9 for the counted name, 12 for
    // index and origin, 1 for the clickable flag. The second needs all 72, so it never loads here.
    EXPECT_EQ(Fresh.Dispatcher.Count(), Length >= 26 ? 1 : 0) << Length;
    EXPECT_EQ(Fresh.Memo.Lines.size(), 1U) << Length;
  }
}

TEST_F(DrawingFileTest, HugeCountsAndLengthsEndTheLoadEarly) {
  // The count promises 2147483647 entries but only one follows. The load must stop at the end of
  // the data, not loop or reserve memory by the count.
  Load(TFileBuilder().Int(0x7FFFFFFF).Entry("TLine", 0).Data);
  EXPECT_EQ(Bench.Dispatcher.Count(), 1);
  EXPECT_EQ(Bench.Memo.Lines,
            (std::vector<std::string>{"Code:30, LoadFromFile: entry 2 of 2147483647 the file "
                                      "ends before it; loading stopped."}));

  Bench.Memo.Lines.clear();
  // A name length near the 32-bit limit with only 16 bytes behind it. The count stays at 1 because
  // loads append and the line from the first part is still listed.
  Load(TFileBuilder().Int(1).Int(0x7FFFFFF0).Int(0).Int(0).Int(0).Int(0).Data);
  EXPECT_EQ(Bench.Dispatcher.Count(), 1);
  ASSERT_EQ(Bench.Memo.Lines.size(), 1U);
  EXPECT_NE(Bench.Memo.Lines[0].find("damaged class name"), std::string::npos);

  // A connector whose point count is far beyond the file.
  Bench.Memo.Lines.clear();
  // At 8 bytes a point, 0x10000000 points need 2147483648 bytes, one more than a signed 32-bit
  // size can hold, so a size computed in 32 bits would wrap. The connector is dropped whole.
  Load(TFileBuilder().Int(1).Entry("TConnectPro", 0).Int(clBlue).Int(0x10000000).Int(1).Data);
  EXPECT_EQ(Bench.Dispatcher.Count(), 1);
  ASSERT_EQ(Bench.Memo.Lines.size(), 1U);
  EXPECT_NE(Bench.Memo.Lines[0].find("\"TConnectPro\" is damaged"), std::string::npos);

  Bench.Memo.Lines.clear();
  // A negative count is treated as no entries: the line that follows is not read, and nothing is
  // logged.
  Load(TFileBuilder().Int(-5).Entry("TLine", 0).Data);
  EXPECT_EQ(Bench.Dispatcher.Count(), 1);
  EXPECT_TRUE(Bench.Memo.Lines.empty());
}

TEST_F(DrawingFileTest, HandlesAreLeftOutOfTheFile) {
  auto* Bar = Bench.Add(new TSatoLine);
  Bar->Clickable = true;
  Bar->Selectable = true;
  Bench.Press(60, 40);
  Bench.Release(60, 40);
  // The click added eight handles behind the bar, and they sit in the same list as the drawing's
  // objects. The text added next therefore gets index 9.
  ASSERT_EQ(Bench.Dispatcher.Count(), 9);
  auto* Text = new TNotResizeText;
  Text->Dispatcher = &Bench.Dispatcher;
  Text->SetText("after");
  Bench.Add(Text);
  Bench.Dispatcher.SaveToFile(Path());

  const TBytes Saved = ReadFile(Path());
  // The first byte is the low byte of the count. It must be 2, the entries written, not 10, the
  // length of the list.
  EXPECT_EQ(Saved.front(), 2);
  const std::string AsText(Saved.begin(), Saved.end());
  EXPECT_EQ(AsText.find("TResizePoint"), std::string::npos);

  TDrawingBench Other;
  Other.Dispatcher.LoadFromFile(Path());
  ASSERT_EQ(Other.Dispatcher.Count(), 2);
  EXPECT_EQ(std::string(Other.Dispatcher.Item(0)->ClassName()), "TSatoLine");
  auto* Loaded = dynamic_cast<TNotResizeText*>(Other.Dispatcher.Item(1));
  ASSERT_NE(Loaded, nullptr);
  EXPECT_EQ(Loaded->Text, "after");
  // Its identity is its list index when saved, handles counted.
  EXPECT_EQ(Loaded->SavedIndex, 9);
  EXPECT_EQ(Loaded->FindBySavedIndex(9), Loaded);
}

// These tags are known to consist of a base record alone, so the reader can step over them and go
// on, unlike after an unknown class. Each gets a note that keeps the stored spelling.
TEST_F(DrawingFileTest, HandlesAndBitmapsOfOlderFilesAreReadPast) {
  Load(TFileBuilder()
           .Int(5)
           .Entry("TSatoLine", 0, 10, 10)
           .Entry("TResizePoint", 1)
           .Entry("tresizepoint", 2)
           .Entry("TResizeBitMapObj", 3)
           .Entry("TLine", 4)
           .Data);
  ASSERT_EQ(Bench.Dispatcher.Count(), 2);
  EXPECT_EQ(ClassAt(0), "TSatoLine");
  EXPECT_EQ(Bench.Dispatcher.Item(0)->Left(), 10);
  EXPECT_EQ(ClassAt(1), "TLine");
  // The line is second in the list but keeps index 4 from the file. References between saved
  // objects use that index, so skipped entries must not renumber it.
  EXPECT_EQ(Bench.Dispatcher.Item(1)->SavedIndex, 4);
  EXPECT_EQ(Bench.Memo.Lines,
            (std::vector<std::string>{
                "Code:30, LoadFromFile: entry 2 of 5 \"TResizePoint\" is left out.",
                "Code:30, LoadFromFile: entry 3 of 5 \"tresizepoint\" is left out.",
                "Code:30, LoadFromFile: entry 4 of 5 \"TResizeBitMapObj\" is left out."}));
}

// Writes the seed corpus of the drawing loader's fuzz target into the folder
// named by ZADU_FUZZ_SEEDS: run with --gtest_also_run_disabled_tests.
TEST_F(DrawingFileTest, DISABLED_WriteFuzzSeeds) {
  const char* Folder = std::getenv("ZADU_FUZZ_SEEDS");
  ASSERT_NE(Folder, nullptr);
  const QDir Seeds(QString::fromLocal8Bit(Folder));
  // Seeds go straight into the named folder, not into the temporary one, so they remain after the
  // test.
  const auto Save = [&Seeds](TDrawDispecherPro& Dispatcher, const char* Name) {
    Dispatcher.SaveToFile(Seeds.filePath(Name));
  };
  // The same bench grows from seed to seed: empty, then line and text, then every kind added
  // below. The order of these calls decides what each file contains.
  Save(Bench.Dispatcher, "empty");
  AddWorkedExample();
  Save(Bench.Dispatcher, "line-and-text");

  auto* Connector = Bench.Add(new TConnectPro);
  Connector->AddPoint({10, 10});
  Connector->AddPoint({60, 10});
  Connector->AddPoint({60, 80});
  auto* Scaled = new TResizeText;
  Scaled->Dispatcher = &Bench.Dispatcher;
  Scaled->SetLeft(100);
  Scaled->SetText("Zadu");
  Bench.Add(Scaled);
  auto* Bar = Bench.Add(new TSatoLine);
  Bar->Selectable = true;
  Bar->Select(); // its handles are left out
  Save(Bench.Dispatcher, "all-kinds");
  // Built by hand because a save leaves handles out and so could not produce these older tags.
  WriteFile(TFileBuilder()
                .Int(4)
                .Entry("tline", 0)
                .Entry("TResizePoint", 1)
                .Entry("TDrawText", 2, 5, 5)
                .TextRecord("old")
                .Entry("TResizeBitMapObj", 3)
                .Data,
            Seeds.filePath("older-tags"));

  // A separate bench, so this seed holds only the two objects whose state needs a trailer behind
  // the entries.
  TDrawingBench Small;
  auto* Bitmap = Small.Add(new TResizeBitMapObj);
  QImage Picture(3, 2, QImage::Format_RGB32);
  Picture.fill(Qt::blue);
  Bitmap->Picture->SetImage(Picture);
  // Picture is 3 x 2, Image 6 x 4 and the extent 5 x 3, so the three sizes differ and cannot stand
  // in for one another.
  Bitmap->Image->SetImage(Picture.scaled(6, 4));
  Bitmap->SetExtent(5, 3);
  auto* Red = Small.Add(new TSatoLine);
  Red->Color = clRed;
  Red->SetExtent(40, 6);
  Save(Small.Dispatcher, "bitmap-and-bar-trailer");
}

} // namespace

namespace {

// A loaded drawing of Count connectors and bars spread over the screen.
void AddSpreadObjects(TDrawingBench& Bench, int32_t Count) {
  for (int32_t I = 0; I < Count; ++I) {
    const int32_t X = (I * 37) % 280;
    const int32_t Y = (I * 53) % 280;
    if (I % 2 == 0) {
      auto* Connector = Bench.Add(new TConnectPro);
      Connector->AddPoint({X, Y});
      Connector->AddPoint({X + 15, Y});
      Connector->AddPoint({X + 15, Y + 12});
      Connector->SetPointIndex(-1);
    } else {
      auto* Bar = Bench.Add(new TSatoLine);
      Bar->SetPosition(X, Y);
      Bar->SetExtent(20, 6);
    }
  }
}

} // namespace

// A load places its objects in the index part by part as it reads them: with
// fewer entries than a part, and with several parts and a last one short of
// a part, every object is where the index finds it.
TEST_F(DrawingFileTest, ALoadedDrawingIsIndexedWhereItsObjectsAre) {
  for (const int32_t Count : {300, 5001}) {
    TDrawingBench Source;
    AddSpreadObjects(Source, Count);
    TDrawingBench Loaded;
    TMemoryStream File;
    File.SetData(Source.Dispatcher.FileBytes());
    Loaded.Dispatcher.ReadDrawing(File, nullptr);
    ASSERT_EQ(Loaded.Dispatcher.Count(), Count);
    for (int32_t Y = -5; Y < 310; Y += 13)
      for (int32_t X = -5; X < 310; X += 11)
        ASSERT_EQ(Loaded.Dispatcher.CheckIndexAgainstFullScan({X, Y}), "")
            << Count << " objects, at " << X << "," << Y;
    EXPECT_EQ(Loaded.Dispatcher.CheckIndexAgainstFullScan({0, 0}, {40, 40, 200, 160}), "");
  }
}
