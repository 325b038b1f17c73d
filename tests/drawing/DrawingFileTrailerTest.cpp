#include "drawing/DrawingFileTrailer.h"

#include "tests/drawing/DrawingTestSupport.h"

#include "drawing/Connect.h"
#include "drawing/DrawingFileChecksum.h"
#include "drawing/Lines.h"
#include "drawing/NotResizeRect.h"
#include "drawing/ResizeBitmap.h"
#include "platform/Bitmap.h"
#include "platform/Streams.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRandomGenerator>
#include <algorithm>
#include <cstring>
#include <string>

namespace {

using TBytes = std::vector<uint8_t>;

// Gives each pixel a colour that depends on its position, so swapped, shifted or cropped pixels
// show up in a comparison. At 12 x 8, the largest size used here, the channels reach 220, 210 and
// 180 and stay within a byte.
QImage Pattern(int Width, int Height) {
  QImage Picture(Width, Height, QImage::Format_RGB32);
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X)
      Picture.setPixel(X, Y, qRgb(X * 20, Y * 30, (X + Y) * 10));
  return Picture;
}

// The entries of a drawing file end where a classic reader stops; this
// counts them by loading them without a trailer.
int64_t ClassicEnd(const TBytes& File) {
  // Only the stream position matters; the objects loaded on the way go with the local bench.
  TDrawingBench Classic;
  TMemoryStream Source;
  Source.SetData(File);
  Classic.Dispatcher.ReadDrawing(Source, nullptr);
  return Source.Position();
}

// A drawing of a text label, a bitmap, a resized red bar and a turned,
// sized scalable text, in that order.
class DrawingFileTrailerTest : public testing::Test {
protected:
  // The order fixes the entry numbers that the tests use: label 0, bitmap 1, bar 2, text 3.
  // Bitmap, Bar and Text are null until this has run.
  void PlaceEverything() {
    auto* Label = Bench.Add(new TNotResizeText());
    Label->SetText("label");
    Bitmap = new TResizeBitMapObj();
    Bitmap->Picture->SetImage(Pattern(9, 6));
    Bitmap->Image->SetImage(Pattern(12, 8));
    Bitmap->SetPosition(40, 50);
    // The extent of 11 x 7 matches neither the 9 x 6 picture nor the 12 x 8 image, so a size
    // derived from either of them would be noticed after a load.
    Bitmap->SetExtent(11, 7);
    Bitmap->DrawMode = 2;
    Bitmap->TransparentColor = 0x00FF00;
    Bitmap->Rotation = 90;
    Bitmap->Selectable = true;
    Bitmap->Clickable = true;
    Bench.Add(Bitmap);
    Bar = Bench.Add(new TSatoLine());
    Bar->SetPosition(10, 10);
    Bar->SetExtent(55, 12);
    Bar->Color = clRed;
    Bar->Selectable = true;
    Text = Bench.Add(new TResizeText());
    Text->SetText("turned");
    Text->Rotation = 180;
    Text->SizeSet = true;
  }

  // The file as a normal save writes it, with a trailer when some object needs one.
  TBytes Saved() { return Bench.Dispatcher.FileBytes(); }

  // Loads File into a fresh bench, as a load of the file from disk does.
  void LoadInto(TDrawingBench& Target, const TBytes& File) {
    TMemoryStream Source;
    Source.SetData(File);
    Target.Dispatcher.ReadFile(Source);
  }

  TDrawingBench Bench;
  TResizeBitMapObj* Bitmap = nullptr;
  TSatoLine* Bar = nullptr;
  TResizeText* Text = nullptr;
};

// An unrotated text without a set size and a plain label fit completely into their entries, so
// both forms of the file must be identical.
TEST_F(DrawingFileTrailerTest, ADrawingWhoseEntriesKeepEverythingHasNoTrailer) {
  Bench.Add(new TNotResizeText())->SetText("label");
  Bench.Add(new TResizeText())->SetText("plain");
  EXPECT_EQ(Saved(), Bench.Dispatcher.FileBytes(nullptr));
}

TEST_F(DrawingFileTrailerTest, WhatTheEntriesLeaveOutComesBackFromTheTrailer) {
  PlaceEverything();
  const TBytes File = Saved();
  // Makes sure that a trailer was written at all; otherwise the comparisons below would not test
  // it.
  ASSERT_GT(File.size(), Bench.Dispatcher.FileBytes(nullptr).size());
  TDrawingBench Loaded;
  LoadInto(Loaded, File);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(Loaded.Memo.Lines.empty()) << Loaded.Memo.Lines.front();
  EXPECT_EQ(Loaded.Dispatcher.FileReport.Trailer, RDrawingFileReport::trRead);
  ASSERT_EQ(Loaded.Dispatcher.Count(), 4);
  for (int32_t Entry = 0; Entry < 4; ++Entry) {
    TDrawAbstract& Before = *Bench.Dispatcher.Item(Entry);
    TDrawAbstract& After = *Loaded.Dispatcher.Item(Entry);
    EXPECT_STREQ(After.ClassName(), Before.ClassName());
    EXPECT_EQ(After.GetRect(), Before.GetRect()) << Entry;
    EXPECT_EQ(After.Selectable, Before.Selectable) << Entry;
    // Compares the state that the entries do not carry, taken from both objects under the same
    // entry number.
    EXPECT_EQ(LeftOutStateOf(Entry, After), LeftOutStateOf(Entry, Before)) << Entry;
  }
  // Saving the loaded drawing must give the same bytes, which also covers fields not compared one
  // by one above.
  EXPECT_EQ(Loaded.Dispatcher.FileBytes(), File) << "a save of the loaded drawing";
}

TEST_F(DrawingFileTrailerTest, AClassicReaderReadsTheEntriesAndStopsBeforeTheTrailer) {
  PlaceEverything();
  const TBytes File = Saved();
  const int64_t End = ClassicEnd(File);
  // The reader has to pass over the bitmap's entry too, so its end equals the length of a file
  // written without a trailer.
  EXPECT_EQ(End, static_cast<int64_t>(Bench.Dispatcher.FileBytes(nullptr).size()));
  EXPECT_TRUE(StartsLikeTrailer(File.data() + End, File.size() - static_cast<size_t>(End)));
}

// A file whose trailer is damaged loads as the classic file it holds: the
// bitmap left out, the bar at its default size and colour, a note in the log.
struct RDamage {
  const char* Name;
  // Gets the whole file and the offset of the trailer's first byte. A plain function pointer is
  // enough because the lambdas below capture nothing.
  void (*Damage)(TBytes& File, size_t TrailerStart);
  RDrawingFileReport::TTrailer Expected;
  // A fragment that the reported problem must contain, not its full text.
  const char* Problem;
};

// Flips a single bit, so the byte is certain to differ from what it was, which storing a fixed
// value would not guarantee.
void Flip(TBytes& File, size_t At) { File[At] ^= 0x40; }

// Offsets count from the trailer's start S or from the end of the file F. The cases change a byte
// in the body, drop the last byte, keep only the marker, alter the version byte right behind the
// marker, and alter a length byte near the end. Only the version case expects trUnknownVersion.
const RDamage Damages[] = {
    {"BodyByte", [](TBytes& F, size_t S) { Flip(F, S + 30); }, RDrawingFileReport::trDamaged,
     "checksum"},
    {"Cut", [](TBytes& F, size_t) { F.resize(F.size() - 1); }, RDrawingFileReport::trDamaged,
     "cut short"},
    {"CutToItsMarker", [](TBytes& F, size_t S) { F.resize(S + TrailerMarkerSize); },
     RDrawingFileReport::trDamaged, "cut short"},
    {"Version", [](TBytes& F, size_t S) { F[S + TrailerMarkerSize] = 7; },
     RDrawingFileReport::trUnknownVersion, "unknown version 7"},
    {"Length", [](TBytes& F, size_t) { F[F.size() - 6] = 0x7F; }, RDrawingFileReport::trDamaged,
     "length"},
};

class DamagedTrailerTest : public DrawingFileTrailerTest,
                           public testing::WithParamInterface<RDamage> {};

TEST_P(DamagedTrailerTest, LoadsAsAClassicFileAndSaysSo) {
  PlaceEverything();
  TBytes File = Saved();
  const auto Start = static_cast<size_t>(ClassicEnd(File));
  GetParam().Damage(File, Start);
  TDrawingBench Loaded;
  LoadInto(Loaded, File);
  const RDrawingFileReport& Report = Loaded.Dispatcher.FileReport;
  EXPECT_EQ(Report.Trailer, GetParam().Expected);
  EXPECT_NE(Report.TrailerProblem.English().find(GetParam().Problem), std::string::npos)
      << Report.TrailerProblem.English();
  ASSERT_EQ(Loaded.Dispatcher.Count(), 3) << "the bitmap is left out";
  const auto Bars = ObjectsOf<TSatoLine>(Loaded.Dispatcher);
  ASSERT_EQ(Bars.size(), 1u);
  EXPECT_EQ(Bars[0]->Color, TSatoLine().Color);
  EXPECT_EQ(Bars[0]->Width(), TSatoLine().Width());
  ASSERT_EQ(Loaded.Memo.Lines.size(), 2u);
  EXPECT_NE(Loaded.Memo.Lines[0].find("\"TResizeBitMapObj\" is left out."), std::string::npos);
  EXPECT_EQ(Loaded.Memo.Lines[1].rfind("Code:30, LoadFromFile: the trailer after the last entry "
                                       "is not used: ",
                                       0),
            0u)
      << Loaded.Memo.Lines[1];
  EXPECT_TRUE(IsLeftOutNote(Loaded.Memo.Lines[1]));
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedTrailerTest, testing::ValuesIn(Damages),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DrawingFileTrailerTest, ACountOfZeroOrLessIsAnEmptyDrawingWhateverFollows) {
  for (const int32_t Count : {0, -1, INT32_MIN}) {
    TBytes File(1 << 16);
    // Random filler stands for arbitrary content, so the result must not depend on what follows
    // the count.
    for (uint8_t& Byte : File)
      Byte = static_cast<uint8_t>(QRandomGenerator::global()->bounded(256));
    // Overwrites the first four bytes only, which leaves 65536 - 4 = 65532 bytes to be reported as
    // foreign.
    std::memcpy(File.data(), &Count, sizeof Count);
    TDrawingBench Loaded;
    LoadInto(Loaded, File);
    EXPECT_EQ(Loaded.Dispatcher.Count(), 0) << Count;
    EXPECT_TRUE(Loaded.Memo.Lines.empty()) << Count;
    EXPECT_EQ(Loaded.Dispatcher.FileReport.ForeignBytes, static_cast<int64_t>(File.size() - 4));
  }
}

TEST_F(DrawingFileTrailerTest, BytesAfterTheEntriesThatAreNoTrailerAreCountedAndNotRead) {
  Bench.Add(new TNotResizeText())->SetText("label");
  TBytes File = Saved();
  // Eight bytes that do not start like a trailer. They are counted, but they are neither logged
  // nor reported as a damaged trailer.
  File.insert(File.end(), {'n', 'o', 't', ' ', 'o', 'u', 'r', 's'});
  TDrawingBench Loaded;
  LoadInto(Loaded, File);
  EXPECT_EQ(Loaded.Dispatcher.Count(), 1);
  EXPECT_TRUE(Loaded.Memo.Lines.empty());
  EXPECT_EQ(Loaded.Dispatcher.FileReport.ForeignBytes, 8);
  EXPECT_EQ(Loaded.Dispatcher.FileReport.Trailer, RDrawingFileReport::trNone);
}

TEST_F(DrawingFileTrailerTest, ALeftOutEntryIsReportedWithItsBaseRecord) {
  PlaceEverything();
  // Written without a trailer, so the bitmap has nothing to be restored from and must be left out.
  TBytes File = Bench.Dispatcher.FileBytes(nullptr);
  TDrawingBench Loaded;
  LoadInto(Loaded, File);
  ASSERT_EQ(Loaded.Dispatcher.FileReport.LeftOut.size(), 1u);
  const RDrawingFileReport::RLeftOutEntry& Entry = Loaded.Dispatcher.FileReport.LeftOut[0];
  // Counted from 0 here, while the notes in the log count from 1 and would call this entry 2.
  EXPECT_EQ(Entry.Entry, 1);
  EXPECT_EQ(Entry.ClassName, "TResizeBitMapObj");
  EXPECT_EQ(Entry.SavedIndex, 1);
  EXPECT_EQ(Entry.Left, 40);
  EXPECT_EQ(Entry.Top, 50);
  EXPECT_TRUE(Entry.Clickable);
}

TEST(LeftOutStatesTest, DamagedStatesAreRefusedWithoutReadingPastTheirBytes) {
  RLeftOutState Bar;
  Bar.Entry = 2;
  Bar.Kind = RLeftOutState::kBar;
  Bar.Width = 30;
  TBytes Bytes;
  WriteLeftOutStates(Bytes, {Bar});
  std::vector<RLeftOutState> States;
  TPhrase Why;
  ASSERT_TRUE(ReadLeftOutStates(Bytes.data(), Bytes.size(), 3, States, Why)) << Why.English();
  ASSERT_EQ(States.size(), 1u);
  EXPECT_EQ(States[0], Bar);
  const struct {
    const char* Name;
    TBytes Bytes;
    int32_t Entries;
  } Cases[] = {
      {"entry beyond the file", Bytes, 2},
      {"cut short", TBytes(Bytes.begin(), Bytes.end() - 1), 3},
      {"a huge count", TBytes{0xFF, 0xFF, 0xFF, 0x7F}, 3},
      {"bytes beyond", [&] { TBytes More = Bytes; More.push_back(0); return More; }(), 3},
  };
  for (const auto& Case : Cases) {
    EXPECT_FALSE(ReadLeftOutStates(Case.Bytes.data(), Case.Bytes.size(), Case.Entries, States, Why))
        << Case.Name;
    EXPECT_TRUE(States.empty()) << Case.Name;
  }
}

// Every kind of object a drawing file holds, with no picture drawn from a
// font, so that its bytes are the same on any machine: a line, a connector,
// a label, bars (one selected, with its handles), a bitmap and scalable
// texts, turned and not. Their pictures are null, so the trailer holds no PNG
// bytes.
void PlaceEveryKindWithoutPictures(TDrawingBench& Bench) {
  auto* Line = Bench.Add(new TLine());
  Line->P1 = {3, 4};
  Line->P2 = {70, 40};
  auto* Connector = Bench.Add(new TConnectPro());
  for (const TPoint P : {TPoint{5, 5}, TPoint{60, 5}, TPoint{60, 90}})
    Connector->AddPoint(P);
  auto* Label = Bench.Add(new TNotResizeText());
  Label->Text = "label";
  Label->SetPosition(7, 8);
  Label->SetExtent(20, 10);
  auto* Bar = Bench.Add(new TSatoLine());
  Bar->SetPosition(10, 12);
  Bar->SetExtent(55, 9);
  Bar->Color = clRed;
  Bar->Selectable = true;
  Bench.Add(new TSatoLine())->Select(); // its handles are listed, and not saved
  auto* Bitmap = Bench.Add(new TResizeBitMapObj());
  Bitmap->SetExtent(30, 20);
  Bitmap->DrawMode = 3;
  Bitmap->TransparentColor = 0x123456;
  Bitmap->Rotation = 90;
  Bitmap->SizeSet = true;
  for (const int32_t Rotation : {0, 270, 0}) {
    auto* Text = Bench.Add(new TResizeText());
    Text->Text = "t" + std::to_string(Rotation);
    Text->Rotation = Rotation;
  }
  ObjectsOf<TResizeText>(Bench.Dispatcher).back()->Selectable = true;
}

std::string Hex(const TBytes& Bytes) {
  std::string Text;
  for (const uint8_t Byte : Bytes)
    Text += "0123456789abcdef"[Byte >> 4], Text += "0123456789abcdef"[Byte & 15];
  return Text;
}

TEST_F(DrawingFileTrailerTest, EveryKindOfObjectIsSavedToTheBytesItAlwaysHad) {
  PlaceEveryKindWithoutPictures(Bench);
  // What the save has always written for this drawing.
  const char* Known =
      "0900000005000000544c696e65000000000000000000000000000b00000054436f6e6e65637450726f010000"
      "000000000000000000000000ff000300000005000000050000003c000000050000003c0000005a0000000e00"
      "0000544e6f74526573697a655465787402000000070000000800000000ffffff0000000000050000006c6162"
      "656c09000000545361746f4c696e65030000000a0000000c0000000009000000545361746f4c696e65040000"
      "00320000001e000000001000000054526573697a654269744d61704f626a0d000000320000001e000000000b"
      "00000054526573697a65546578740e000000320000001e00000000ffffff00000000000200000074300b0000"
      "0054526573697a65546578740f000000320000001e00000000ffffff000000000004000000743237300b0000"
      "0054526573697a655465787410000000320000001e00000000ffffff00000000000200000074305a6164754c"
      "4f757401000000b700000009000000050000000300000002370000000900000000000000000600000000ff00"
      "000000000000000000000400000002640000001e000000000000000004000000000000000000000000000000"
      "0005000000001e000000140000000356341200055a0000000000000000000000000000000700000001000000"
      "00000000000000000000040e0100000000000000000000000000000800000001000000000000000000000000"
      "000600000000000000000000000000000000cfcd798fcb0000005a4c4f45";
  EXPECT_EQ(Hex(Saved()), Known);
}

// The trailer a save writes is what the byte form of the objects' states
// gives, pictures and all: the one form that snapshots keep too.
TEST_F(DrawingFileTrailerTest, TheTrailerHoldsTheStatesOfTheObjectsThatNeedIt) {
  PlaceEverything();
  PlaceEveryKindWithoutPictures(Bench);
  std::vector<RLeftOutState> Lost;
  int32_t Entry = 0;
  for (const TDrawAbstract* Object : Bench.Dispatcher.Objects()) {
    if (dynamic_cast<const TResizePoint*>(Object) != nullptr)
      continue;
    if (auto State = LeftOutStateOf(Entry++, *Object); State && EntryLoses(*State))
      Lost.push_back(*State);
  }
  ASSERT_EQ(Lost.size(), 8u) << "three of the first drawing, five of the second";
  TBytes States;
  WriteLeftOutStates(States, Lost);
  const TBytes File = Saved();
  const size_t Start = Bench.Dispatcher.FileBytes(nullptr).size();
  // The marker, version, length and entry count come before the states.
  const size_t StatesAt = Start + TrailerMarkerSize + 4 + 4 + 4;
  ASSERT_EQ(File.size(), StatesAt + States.size() + 4 + 4 + 4);
  EXPECT_TRUE(
      std::equal(States.begin(), States.end(), File.begin() + static_cast<ptrdiff_t>(StatesAt)));
  EXPECT_EQ(std::memcmp(File.data() + StatesAt - 4, File.data(), 4), 0) << "the entry count";
}

// The CRC-32 a bit at a time, as its definition reads.
uint32_t BitwiseCrc32(const uint8_t* Data, size_t Size) {
  uint32_t Crc = 0xFFFFFFFFu;
  for (size_t At = 0; At < Size; ++At) {
    Crc ^= Data[At];
    for (int Bit = 0; Bit < 8; ++Bit)
      Crc = (Crc >> 1) ^ ((Crc & 1u) != 0 ? 0xEDB88320u : 0u);
  }
  return ~Crc;
}

TEST(DrawingFileChecksumTest, IsTheCrc32OfZlibAndPng) {
  const struct {
    const char* Text;
    uint32_t Crc;
  } Known[] = {
      {"", 0},
      {"123456789", 0xCBF43926u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
  };
  for (const auto& Case : Known)
    EXPECT_EQ(DrawingFileChecksum(reinterpret_cast<const uint8_t*>(Case.Text),
                                  std::strlen(Case.Text)),
              Case.Crc)
        << Case.Text;
  // Every length and start around the eight bytes taken at a time.
  TBytes Bytes(80);
  for (size_t At = 0; At < Bytes.size(); ++At)
    Bytes[At] = static_cast<uint8_t>(At * 151 + 7);
  for (size_t Start = 0; Start < 8; ++Start)
    for (size_t Size = 0; Start + Size <= Bytes.size(); ++Size)
      ASSERT_EQ(DrawingFileChecksum(Bytes.data() + Start, Size),
                BitwiseCrc32(Bytes.data() + Start, Size))
          << Start << " " << Size;
}

} // namespace
