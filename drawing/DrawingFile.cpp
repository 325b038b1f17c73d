#include "drawing/Dispatcher.h"

#include "drawing/DrawAbstract.h"
#include "drawing/DrawStreamAttach.h"
#include "drawing/DrawingFileLeftOut.h"
#include "drawing/DrawingFileTrailer.h"
#include "drawing/FetchAhead.h"
#include "drawing/Lines.h"
#include "drawing/ResizeBitmap.h"
#include "drawing/ResizeRect.h"
#include "platform/Canvas.h"
#include "platform/Errors.h"
#include "platform/Streams.h"
#include "support/Mystr.h"

#include <QScopeGuard>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int32_t FileMessageCode = 30;
// A class name's length field and the base record: no entry is shorter.
constexpr int64_t MinEntrySize = 4 + 13;
constexpr size_t ShownNameLength = 40;
// Room set aside per object when a drawing is gathered for saving: most
// records are shorter.
constexpr size_t ExpectedRecordSize = 64;

// A stored class name as it can be shown in the log: a damaged file may hold
// any bytes, of any length, there.
std::string ShownName(const std::string& Name) {
  std::string Result;
  for (const char C : Name.substr(0, ShownNameLength)) {
    const auto Byte = static_cast<unsigned char>(C);
    Result += Byte < 0x20 || Byte == 0x7F ? '?' : C;
  }
  if (Name.size() > ShownNameLength)
    Result += "...";
  return "\"" + Result + "\"";
}

TPhrase EntryPhrase(int32_t Entry, int32_t Total, TPhrase What) {
  return Phrase("Drawing", "LoadFromFile: entry %1 of %2 %3")
      .Arg(static_cast<int64_t>(Entry) + 1)
      .Arg(static_cast<int64_t>(Total))
      .Arg(std::move(What));
}

// Reads a file through a buffer, with its size taken once at the start: the
// adapter reads a value at a time and asks how much is left before every
// string, and the file's own answer costs a system call each.
class TBufferedReader final : public TStream {
public:
  explicit TBufferedReader(TStream& File)
      : Source(File), Total(File.Size()), Consumed(File.Position()) {}
  int64_t Read(void* Buffer, int64_t Count) override {
    auto* Target = static_cast<uint8_t*>(Buffer);
    int64_t Done = 0;
    while (Done < Count) {
      if (Next == Filled && !Refill())
        break;
      const int64_t Part = std::min<int64_t>(Count - Done, static_cast<int64_t>(Filled - Next));
      std::memcpy(Target + Done, Block.data() + Next, static_cast<size_t>(Part));
      Next += static_cast<size_t>(Part);
      Done += Part;
    }
    Consumed += Done;
    return Done;
  }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Position() const override { return Consumed; }
  void SetPosition(int64_t) override {}
  int64_t Size() const override { return Total; }

private:
  bool Refill() {
    Next = 0;
    Filled = static_cast<size_t>(std::max<int64_t>(0, Source.Read(Block.data(), BlockSize)));
    return Filled > 0;
  }

  static constexpr int64_t BlockSize = 1 << 16;
  TStream& Source;
  const int64_t Total;
  std::vector<uint8_t> Block = std::vector<uint8_t>(BlockSize);
  size_t Next = 0;
  size_t Filled = 0;
  int64_t Consumed;
};

enum class TEntryResult { Loaded, Skipped, Stop };

// The objects of this many entries are placed in the index together, while
// what they were read into is still in the cache (TDrawingIndex::
// PlaceBatchedSoFar): about a megabyte of objects and their points.
constexpr int32_t PlacedTogether = 2048;

// Reads the entries of a drawing and tells what follows them. The objects
// that the entries leave out come from the companion.
class TDrawingLoader {
public:
  TDrawingLoader(TDrawDispecherPro& Owner, TDrawingIndex& OwnersIndex, TStream& File,
                 TLoadCompanion* Helper)
      : Dispatcher(Owner), Index(OwnersIndex), Source(File), Reader(&File), Companion(Helper),
        Trailer(Helper != nullptr ? Helper->Trailer() : nullptr), Report(Owner.FileReport) {}

  void Run() {
    Report = {};
    Total = Reader.ReadInteger();
    if (Reader.ErrorFlag) {
      Tell(Phrase("Drawing", "LoadFromFile: the file has no object count."));
      return;
    }
    Report.Entries = Total;
    TakeTrailer();
    if (ReadEntries())
      ReadWhatFollows();
  }

private:
  // A trailer is used only with the entries it was written after.
  void TakeTrailer() {
    if (Trailer == nullptr)
      return;
    if (Trailer->State == RTrailer::tsRead && Trailer->EntryCount == Total && Total > 0)
      return;
    if (Trailer->State == RTrailer::tsRead)
      TrailerProblem = Phrase("Drawing", "it was written after %1 entries")
                           .Arg(static_cast<int64_t>(Trailer->EntryCount));
    else
      TrailerProblem = Trailer->Problem;
    TrailerUnknown = Trailer->State == RTrailer::tsUnknownVersion;
    Companion = nullptr;
  }

  bool ReadEntries() {
    // A damaged count is trusted only as far as the file's bytes go.
    const auto Expected =
        static_cast<int32_t>(std::min<int64_t>(Total, Source.Remaining() / MinEntrySize));
    Dispatcher.Reserve(Expected);
    Index.Reserve(static_cast<size_t>(std::max(Expected, 0)));
    for (int32_t Entry = 0; Entry < Total; ++Entry) {
      if (Source.Remaining() < MinEntrySize) {
        Stop(Entry, Phrase("Drawing", "the file ends before it; loading stopped."));
        return false;
      }
      if (LoadEntry(Entry) == TEntryResult::Stop)
        return false;
      if ((Entry + 1) % PlacedTogether == 0)
        Index.PlaceBatchedSoFar();
    }
    return true;
  }

  // After the last entry (after the count, for a count of 0 or less, which
  // is an empty drawing whatever follows) come a trailer of this program or
  // nothing; other bytes are only counted.
  void ReadWhatFollows() {
    if (Trailer == nullptr)
      return;
    const int64_t Rest = Source.Remaining();
    if (Companion != nullptr) {
      Report.Trailer = RDrawingFileReport::trRead;
      if (Source.Position() != Trailer->Start)
        NoteTrailer(Phrase("Drawing", "it does not follow the last entry"), false);
      return;
    }
    if (Rest <= 0)
      return;
    uint8_t Head[TrailerMarkerSize] = {};
    const auto Got = static_cast<size_t>(std::max<int64_t>(0, Source.Read(Head, sizeof Head)));
    if (Total <= 0 || !StartsLikeTrailer(Head, Got)) {
      Report.ForeignBytes = Rest;
      return;
    }
    NoteTrailer(TrailerProblem.Empty() ? Phrase("Drawing", "it is cut short") : TrailerProblem,
                TrailerUnknown);
  }

  void NoteTrailer(const TPhrase& Problem, bool Unknown) {
    Report.Trailer = Unknown ? RDrawingFileReport::trUnknownVersion : RDrawingFileReport::trDamaged;
    Report.TrailerProblem = Problem;
    Tell(Phrase("Drawing", "LoadFromFile: %1").Arg(TrailerNotePhrase(Problem, false)));
  }

  TEntryResult LoadEntry(int32_t Entry) {
    std::string Name;
    Reader.ReadString(Name);
    if (Reader.ErrorFlag)
      return Stop(Entry, Phrase("Drawing", "has a damaged class name; loading stopped."));
    const bool Dropped = EntryIsDropped(Name);
    std::unique_ptr<TDrawAbstract> Object(Dropped ? nullptr : Dispatcher.CreateObject(Name));
    const bool MayBeSkipped = EntryMayBeSkipped(Name);
    if (Object == nullptr && MayBeSkipped && Companion != nullptr)
      Object.reset(Companion->CreateLeftOut(Name, Entry));
    if (Object == nullptr) {
      if (MayBeSkipped)
        return SkipBaseRecord(Entry, Name);
      return Stop(Entry, Phrase("Drawing", "has the unknown class %1; loading stopped.")
                             .Arg(ShownName(Name)));
    }
    Object->Dispatcher = &Dispatcher;
    Object->LoadFromStream(Reader);
    if (Reader.ErrorFlag)
      return Stop(Entry, Phrase("Drawing", "%1 is damaged or cut short; loading stopped.")
                             .Arg(ShownName(Name)));
    // What the entry leaves out is put back before the object is added,
    // which paints it.
    if (Companion != nullptr)
      Companion->Loaded(*Object, Entry);
    TDrawAbstract* Added = Object.release();
    Dispatcher.AddObject(Added);
    Added->Prepare();
    Dispatcher.PaintObject(Added);
    return TEntryResult::Loaded;
  }

  // The entry's record is the base record alone, so the entries after it can
  // still be read.
  TEntryResult SkipBaseRecord(int32_t Entry, const std::string& Name) {
    TDrawAbstract Scratch;
    Scratch.LoadFromStream(Reader);
    if (Reader.ErrorFlag)
      return Stop(Entry,
                  Phrase("Drawing", "%1 is cut short; loading stopped.").Arg(ShownName(Name)));
    Report.LeftOut.push_back({Entry, Name, Scratch.SavedIndex, Scratch.Left(), Scratch.Top(),
                              Scratch.Clickable});
    Tell(EntryPhrase(Entry, Total, Phrase("Drawing", "%1 is left out.").Arg(ShownName(Name))));
    return TEntryResult::Skipped;
  }

  TEntryResult Stop(int32_t Entry, TPhrase Why) {
    Tell(EntryPhrase(Entry, Total, std::move(Why)));
    return TEntryResult::Stop;
  }

  // The log line is English; the report keeps its words for a person.
  void Tell(TPhrase Said) {
    const std::string Words = Said.English();
    Report.Told.push_back({TDrawDispecherPro::ErrorLine(FileMessageCode, Words), std::move(Said)});
    Dispatcher.ShowError(FileMessageCode, Words);
  }

  TDrawDispecherPro& Dispatcher;
  TDrawingIndex& Index;
  TStream& Source;
  TDrawStreamAttach Reader;
  TLoadCompanion* Companion;
  const RTrailer* Trailer;
  RDrawingFileReport& Report;
  TPhrase TrailerProblem;
  bool TrailerUnknown = false;
  int32_t Total = 0;
};

// The states of a trailer found at the end of a file, given back as the
// entries are read.
class TTrailerCompanion final : public TLeftOutCompanion {
public:
  explicit TTrailerCompanion(const RTrailer& Found)
      : TLeftOutCompanion(Found.States), FoundTrailer(Found) {}
  const RTrailer* Trailer() const override { return &FoundTrailer; }

private:
  const RTrailer& FoundTrailer;
};

} // namespace

// The records are gathered in memory and reach the file in one write: the
// adapter makes a call per value. A disk that fails shows at that write or at
// the commit, and the previous file is kept.
// The buffer is kept for the next save: memory taken afresh for the records
// of a large drawing costs a page fault per page.
void TDrawDispecherPro::SaveToFile(const QString& FileName) {
  TFileStream File(FileName, fmCreate);
  GatherFile(SaveBuffer);
  File.WriteBuffer(SaveBuffer.data(), static_cast<int64_t>(SaveBuffer.size()));
  File.Commit();
}

void TDrawDispecherPro::WriteDrawing(TStream& Target) {
  GatherFile(SaveBuffer);
  Target.WriteBuffer(SaveBuffer.data(), static_cast<int64_t>(SaveBuffer.size()));
}

std::vector<uint8_t> TDrawDispecherPro::FileBytes() const {
  std::vector<uint8_t> Bytes;
  GatherFile(Bytes);
  return Bytes;
}

std::vector<uint8_t> TDrawDispecherPro::FileBytes(std::vector<uint32_t>* EntryEnds) const {
  std::vector<uint8_t> Bytes;
  GatherRecords(Bytes, EntryEnds);
  return Bytes;
}

// A drawing whose entries keep everything is written as a classic file, with
// no trailer. The room of the trailer's states is kept for the next save on
// the thread, as the records' buffer is.
void TDrawDispecherPro::GatherFile(std::vector<uint8_t>& Bytes) const {
  static thread_local std::vector<uint8_t> StatesRoom;
  TTrailerWriter Trailer(StatesRoom);
  GatherRecords(Bytes, nullptr, &Trailer);
  if (Trailer.Empty())
    return;
  int32_t Entries = 0;
  std::memcpy(&Entries, Bytes.data(), sizeof Entries);
  Trailer.AppendTo(Bytes, Entries);
}

// Handles are not saved. They are left out on the way, and the count in
// front is written last: a pass of its own to count them would read every
// object once more, from memory, at 100,000 objects.
void TDrawDispecherPro::GatherRecords(std::vector<uint8_t>& Bytes,
                                      std::vector<uint32_t>* EntryEnds,
                                      TTrailerWriter* Trailer) const {
  // Every record names objects; with no object listed twice, each listed
  // object knows its one position once the list is numbered.
  const TObjectList::TSaveNumbering Numbering(List);
  const std::vector<TDrawAbstract*>& Listed = Objects();
  TRecordBuffer Records(Bytes, Listed.size() * ExpectedRecordSize + 4);
  TDrawStreamAttach Writer(&Records);
  Writer.WriteInteger(0);
  int32_t Saved = 0;
  for (size_t At = 0; At < Listed.size(); ++At) {
    FetchAhead(Listed, At);
    TDrawAbstract* Object = Listed[At];
    const TDrawAbstract::TSaved Form = Object->SavedAs();
    if (Form == TDrawAbstract::TSaved::NotSaved)
      continue;
    ++Saved;
    Writer.WriteString(Object->ClassName());
    if (!Writer.ErrorFlag)
      Object->SaveToStream(Writer);
    if (Writer.ErrorFlag)
      throw EWriteError("The drawing could not be gathered for saving");
    if (EntryEnds != nullptr)
      EntryEnds->push_back(static_cast<uint32_t>(Records.Size()));
    if (Trailer != nullptr && Form == TDrawAbstract::TSaved::LeavingOut)
      Trailer->Add(Saved - 1, *Object);
  }
  const int64_t End = Records.Position();
  Records.SetPosition(0);
  Writer.WriteInteger(Saved);
  Records.SetPosition(End);
}

void TDrawDispecherPro::LinkLoaded(const std::vector<TDrawAbstract*>&) {}

void TDrawDispecherPro::LoadFromFile(const QString& FileName) {
  TFileStream File(FileName, fmOpenRead);
  ReadFile(File);
}

// The trailer is found from the end of the file, so that the objects the
// entries leave out are made as their entries are read, in their places.
void TDrawDispecherPro::ReadFile(TStream& File) {
  const RTrailer Trailer = FindTrailer(File);
  TTrailerCompanion Companion(Trailer);
  TBufferedReader Reader(File);
  ReadDrawing(Reader, &Companion);
}

// Every object that may show is painted as it is added; one painter serves
// them all, instead of one set up for each line and text.
void TDrawDispecherPro::ReadDrawing(TStream& Source, TLoadCompanion* Companion) {
  TEventScope Scope(*this);
  TCanvas* Painted = Canvas;
  if (Painted != nullptr)
    Painted->BeginBatch();
  const auto EndPainting = qScopeGuard([Painted] {
    if (Painted != nullptr)
      Painted->EndBatch();
  });
  TDrawingIndex::TBatch Batch(Search);
  TDrawingLoader(*this, Search, Source, Companion).Run();
}
