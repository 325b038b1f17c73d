#include "history/InPlaceRestore.h"

#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/DrawStreamAttach.h"
#include "drawing/ResizeRect.h"
#include "history/DrawingSnapshot.h"
#include "history/SnapshotCompanion.h"
#include "platform/Streams.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace {

// The position a record gives an object that has no partner entry: no entry's
// record holds it, as writing gives -1 or a list position.
constexpr int32_t Unpaired = -2;

int32_t ReadInt32(const QByteArray& Bytes, uint32_t At) {
  return qFromLittleEndian<qint32>(Bytes.constData() + At);
}

} // namespace

void KeepAsLoaded(TDrawAbstract& Object, int32_t SavedIndex) {
  Object.SavedIndex = SavedIndex;
  Object.GrabOffset = {};
  Object.PressPoint = {};
}

void ForgetGestureObjects(TDrawDispecherPro& Dispatcher) {
  if (Dispatcher.IndexOf(Dispatcher.DragObject) >= 0)
    Dispatcher.DragObject = nullptr;
  if (Dispatcher.IndexOf(Dispatcher.NewPoint) >= 0)
    Dispatcher.NewPoint = nullptr;
}

TInPlaceRestore::TInPlaceRestore(const TDrawingSnapshot& Target, TDrawDispecherPro& Drawing,
                                 TPoint By)
    : Snapshot(Target), Dispatcher(Drawing), Shift(By) {}

bool TInPlaceRestore::Run() {
  if (!ReadEntries())
    return false;
  TDrawingSnapshot::ShiftAll(Dispatcher, TPoint{-Shift.X, -Shift.Y});
  PairByHistoryId();
  CompareRecords();
  DropThoseLinkedToRebuilt();
  std::vector<TDrawAbstract*> Loaded;
  if (!LoadRebuilt(Loaded))
    return false;
  Assemble(Loaded);
  TDrawingSnapshot::ShiftAll(Dispatcher, Shift);
  return true;
}

// Each entry is a class name (a 4-byte length and its bytes) and a record
// that starts with the object's own list position.
bool TInPlaceRestore::ReadEntries() {
  const size_t Count = static_cast<size_t>(Snapshot.Count);
  if (Snapshot.EntryEnds.size() != Count || Snapshot.HistoryIds.size() != Count ||
      Snapshot.Selectable.size() != Count)
    return false;
  Plain = Snapshot.DrawingBytes();
  const auto Size = static_cast<uint32_t>(Plain.size());
  if (Plain.size() < 4 || ReadInt32(Plain, 0) != Snapshot.Count)
    return false;
  Entries.resize(Count);
  uint32_t Start = 4;
  for (size_t K = 0; K < Count; ++K) {
    const uint32_t End = Snapshot.EntryEnds[K];
    if (End > Size || End < Start || End - Start < 8)
      return false;
    const int32_t NameLength = ReadInt32(Plain, Start);
    if (NameLength < 0 || static_cast<uint32_t>(NameLength) > End - Start - 8)
      return false;
    Entries[K] = {Start, End, ReadInt32(Plain, Start + 4 + static_cast<uint32_t>(NameLength))};
    Start = End;
  }
  return Start == Size;
}

void TInPlaceRestore::PairByHistoryId() {
  std::unordered_map<uint32_t, TDrawAbstract*> ById;
  ById.reserve(Dispatcher.Objects().size());
  for (TDrawAbstract* Object : Dispatcher.Objects())
    if (Object->HistoryId != 0 && typeid(*Object) != typeid(TResizePoint))
      ById.emplace(Object->HistoryId, Object);
  Partner.assign(Entries.size(), nullptr);
  EntryOf.reserve(Entries.size());
  for (size_t K = 0; K < Entries.size(); ++K) {
    const auto Found = ById.find(Snapshot.HistoryIds[K]);
    if (Found != ById.end() && EntryOf.emplace(Found->second, static_cast<int32_t>(K)).second)
      Partner[K] = Found->second;
  }
}

void TInPlaceRestore::CompareRecords() {
  Stays.assign(Entries.size(), false);
  for (size_t K = 0; K < Entries.size(); ++K) {
    TDrawAbstract* Object = Partner[K];
    const auto Entry = static_cast<int32_t>(K);
    Stays[K] = Object != nullptr && SameBeyondRecord(Entry, *Object) && SameRecord(Entry, *Object);
  }
}

bool TInPlaceRestore::SameRecord(int32_t Entry, TDrawAbstract& Object) {
  const size_t LinksBefore = Links.size();
  Record.Clear();
  {
    TDrawDispecherPro::TIndexOverride Naming(Dispatcher, [&](const TDrawAbstract* Named) {
      const auto Found = EntryOf.find(Named);
      if (Found == EntryOf.end())
        return Unpaired;
      if (Named != &Object)
        Links.emplace_back(Entry, Found->second);
      return Entries[static_cast<size_t>(Found->second)].SavedIndex;
    });
    TDrawStreamAttach Writer(&Record);
    Writer.WriteString(Object.ClassName());
    if (!Writer.ErrorFlag)
      Object.SaveToStream(Writer);
  }
  const REntry& Target = Entries[static_cast<size_t>(Entry)];
  const std::vector<uint8_t>& Written = Record.Data();
  const bool Same = Written.size() == Target.End - Target.Start &&
                    std::memcmp(Written.data(), Plain.constData() + Target.Start,
                                Written.size()) == 0;
  if (!Same)
    Links.resize(LinksBefore);
  return Same;
}

bool TInPlaceRestore::SameInAnyOrder() {
  if (!ReadEntries())
    return false;
  PairByHistoryId();
  const auto Listed = std::count_if(
      Dispatcher.Objects().begin(), Dispatcher.Objects().end(),
      [](const TDrawAbstract* Object) { return typeid(*Object) != typeid(TResizePoint); });
  if (static_cast<size_t>(Listed) != Entries.size())
    return false;
  for (size_t K = 0; K < Entries.size(); ++K) {
    const auto Entry = static_cast<int32_t>(K);
    if (Partner[K] == nullptr || !SameKept(Entry, *Partner[K]) || !SameRecord(Entry, *Partner[K]))
      return false;
  }
  return true;
}

bool TInPlaceRestore::SameBeyondRecord(int32_t Entry, TDrawAbstract& Object) const {
  if (Object.Selected || Object.ShowsHandles() || Object.Marked || Object.Hidden)
    return false;
  return SameKept(Entry, Object);
}

bool TInPlaceRestore::SameKept(int32_t Entry, TDrawAbstract& Object) const {
  if (Object.Selectable != Snapshot.Selectable[static_cast<size_t>(Entry)])
    return false;
  const TDrawingSnapshot::RRectState* Kept = FindLeftOutState(Snapshot.Rects, Entry);
  const auto Now = LeftOutStateOf(Entry, Object);
  return Kept == nullptr ? !Now.has_value() : Now.has_value() && *Now == *Kept;
}

// An object that stays keeps plain pointers to what it links to: those must
// stay too. Links lead from blocks and junction points to connectors and
// labels, which link to nothing, so a pass or two settles it.
void TInPlaceRestore::DropThoseLinkedToRebuilt() {
  for (bool Changed = true; Changed;) {
    Changed = false;
    for (const auto& [From, To] : Links)
      if (Stays[static_cast<size_t>(From)] && !Stays[static_cast<size_t>(To)]) {
        Stays[static_cast<size_t>(From)] = false;
        Changed = true;
      }
  }
}

// The entries that do not stay are read as a load reads them, appended to the
// list for now; their links are resolved once the list is in order.
bool TInPlaceRestore::LoadRebuilt(std::vector<TDrawAbstract*>& Loaded) {
  std::vector<int32_t> Rebuilt;
  uint64_t Size = 4;
  for (size_t K = 0; K < Entries.size(); ++K)
    if (!Stays[K]) {
      Rebuilt.push_back(static_cast<int32_t>(K));
      Size += Entries[K].End - Entries[K].Start;
    }
  std::vector<uint8_t> Bytes;
  Bytes.reserve(Size);
  const auto Count = static_cast<int32_t>(Rebuilt.size());
  const auto* CountBytes = reinterpret_cast<const uint8_t*>(&Count);
  Bytes.insert(Bytes.end(), CountBytes, CountBytes + sizeof Count);
  for (const int32_t K : Rebuilt) {
    const REntry& E = Entries[static_cast<size_t>(K)];
    const auto* First = reinterpret_cast<const uint8_t*>(Plain.constData()) + E.Start;
    Bytes.insert(Bytes.end(), First, First + (E.End - E.Start));
  }
  TMemoryStream Source;
  Source.SetData(std::move(Bytes));
  TSnapshotCompanion Companion(Snapshot.Selectable, Snapshot.Rects, Snapshot.HistoryIds,
                               &Rebuilt);
  const int32_t First = Dispatcher.Count();
  // The base class's reading: links are resolved by Assemble, against the
  // objects that stay as well.
  Dispatcher.TDrawDispecherPro::ReadDrawing(Source, &Companion);
  if (Dispatcher.Count() - First != Count)
    return false;
  Loaded.assign(Dispatcher.Objects().begin() + First, Dispatcher.Objects().end());
  return true;
}

void TInPlaceRestore::Assemble(const std::vector<TDrawAbstract*>& Loaded) {
  std::vector<TDrawAbstract*> Order;
  Order.reserve(Entries.size());
  size_t Next = 0;
  for (size_t K = 0; K < Entries.size(); ++K) {
    if (!Stays[K]) {
      Order.push_back(Loaded[Next++]);
      continue;
    }
    KeepAsLoaded(*Partner[K], Entries[K].SavedIndex);
    Order.push_back(Partner[K]);
  }
  ForgetGestureObjects(Dispatcher);
  Dispatcher.ReplaceList(Order);
  Dispatcher.LinkLoaded(Loaded);
}
