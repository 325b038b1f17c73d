#include "history/ObjectRecords.h"

#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/DrawStreamAttach.h"
#include "drawing/Selection.h"
#include "history/DrawingSnapshot.h"
#include "platform/Streams.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

// Added to every name in a second writing of a record: HistoryIds stay below
// it, so the two writings differ in the top byte of each name alone.
constexpr uint32_t NameMark = 1U << 30;
// Room made for the writing of a record: most are shorter.
constexpr size_t ExpectedRecordSize = 256;
constexpr size_t MaxKeptRoom = size_t{64} << 10;

uint32_t ReadId(std::span<const uint8_t> Bytes, size_t At) {
  uint32_t Id = 0;
  for (int Byte = 0; Byte < 4; ++Byte)
    Id |= static_cast<uint32_t>(Bytes[At + Byte]) << (8 * Byte);
  return Id;
}

// The entry of Object with every named object written as Name gives it.
bool WriteNamed(TDrawDispecherPro& Dispatcher, TDrawAbstract& Object, uint32_t Added,
                std::vector<uint32_t>& Named, TStream& Out) {
  // Held by one pointer, the naming fits in the function's own room and
  // allocates nothing.
  struct RNaming {
    TDrawDispecherPro& Dispatcher;
    uint32_t Added;
    std::vector<uint32_t>& Named;
    bool Fine = true;
  } Naming{Dispatcher, Added, Named};
  {
    TDrawDispecherPro::TIndexOverride Override(Dispatcher, [N = &Naming](const TDrawAbstract* Other) {
      if (Other == nullptr || !N->Dispatcher.Lists(Other))
        return -1;
      const uint32_t Id = HistoryIdOf(const_cast<TDrawAbstract&>(*Other));
      if (Id >= NameMark) {
        N->Fine = false;
        return -1;
      }
      N->Named.push_back(Id);
      return static_cast<int32_t>(Id + N->Added);
    });
    TDrawStreamAttach Writer(&Out);
    Writer.WriteString(Object.ClassName());
    if (!Writer.ErrorFlag)
      Object.SaveToStream(Writer);
    Naming.Fine = Naming.Fine && !Writer.ErrorFlag;
  }
  return Naming.Fine;
}

// The first position from At on where A and B differ, or their size: eight
// bytes are compared at a time, as a record's writings differ in a few
// names alone.
size_t FirstDifference(std::span<const uint8_t> A, std::span<const uint8_t> B, size_t At) {
  for (; At + 8 <= A.size(); At += 8) {
    uint64_t Left = 0, Right = 0;
    std::memcpy(&Left, A.data() + At, 8);
    std::memcpy(&Right, B.data() + At, 8);
    if (Left != Right)
      break;
  }
  while (At < A.size() && A[At] == B[At])
    ++At;
  return At;
}

// Where the names lie: the only bytes in which the two writings differ, each
// the top byte of a name that holds a HistoryId asked for.
bool FindNames(std::span<const uint8_t> Plain, std::span<const uint8_t> Marked,
               std::vector<uint32_t>& Named, std::vector<uint32_t>& NameAt) {
  if (Plain.size() != Marked.size())
    return false;
  std::sort(Named.begin(), Named.end());
  for (size_t At = FirstDifference(Plain, Marked, 0); At < Plain.size();
       At = FirstDifference(Plain, Marked, At + 1)) {
    if (At < 3 || Marked[At] != (Plain[At] | 0x40) || (Plain[At] & 0x40) != 0)
      return false;
    const size_t Start = At - 3;
    const uint32_t Id = ReadId(Plain, Start);
    if (!std::binary_search(Named.begin(), Named.end(), Id) ||
        ReadId(Marked, Start) != Id + NameMark)
      return false;
    NameAt.push_back(static_cast<uint32_t>(Start));
  }
  return true;
}

} // namespace

bool RObjectRecord::operator==(const RObjectRecord& Other) const {
  return Selectable == Other.Selectable && Entry == Other.Entry && NameAt == Other.NameAt &&
         LeftOut == Other.LeftOut;
}

uint32_t HistoryIdOf(TDrawAbstract& Object) {
  if (Object.HistoryId == 0)
    Object.HistoryId = TDrawingSnapshot::NewHistoryId();
  return Object.HistoryId;
}

TRecordRef WriteRecord(TDrawDispecherPro& Dispatcher, TDrawAbstract& Object, TPoint Scroll) {
  const bool Shifted = Scroll.X != 0 || Scroll.Y != 0;
  if (Shifted)
    Object.ShiftOrigin({-Scroll.X, -Scroll.Y});
  // Their room is kept from one record to the next, so a step that writes a
  // thousand records allocates for the bytes of none of them; no record is
  // written from inside the writing of another.
  static thread_local std::vector<uint8_t> Plain, Marked;
  std::vector<uint32_t> Named, MarkedNames;
  bool Written = false;
  {
    TRecordBuffer PlainWriting(Plain, ExpectedRecordSize);
    TRecordBuffer MarkedWriting(Marked, ExpectedRecordSize);
    Written = WriteNamed(Dispatcher, Object, 0, Named, PlainWriting) &&
              WriteNamed(Dispatcher, Object, NameMark, MarkedNames, MarkedWriting);
  }
  auto Record = std::make_shared<RObjectRecord>();
  const bool Found = Written && FindNames(Plain, Marked, Named, Record->NameAt);
  if (Found) {
    Record->Entry = Plain;
    Record->Selectable = Object.Selectable;
    Record->LeftOut = LeftOutStateOf(0, Object);
  }
  if (Shifted)
    Object.ShiftOrigin(Scroll);
  // A long connector's record is not kept in the room once written.
  for (std::vector<uint8_t>* Room : {&Plain, &Marked})
    if (Room->capacity() > MaxKeptRoom)
      std::vector<uint8_t>().swap(*Room);
  return Found ? TRecordRef(std::move(Record)) : nullptr;
}

TOrder OrderOf(TDrawDispecherPro& Dispatcher) {
  auto Order = std::make_shared<std::vector<uint32_t>>();
  Order->reserve(Dispatcher.Objects().size());
  // Only handles stay without a HistoryId once the records are taken, so the
  // type is asked of those alone.
  for (TDrawAbstract* Object : Dispatcher.Objects())
    Order->push_back(Object->HistoryId != 0 || IsHandle(*Object) ? Object->HistoryId
                                                                  : HistoryIdOf(*Object));
  return Order;
}

TPositions::TPositions(const std::vector<uint32_t>& Order) {
  uint32_t Largest = 0;
  for (const uint32_t Id : Order)
    Largest = std::max(Largest, Id);
  Table.assign(static_cast<size_t>(Largest) + 1, -1);
  for (size_t At = 0; At < Order.size(); ++At)
    if (Order[At] != 0)
      Table[Order[At]] = static_cast<int32_t>(At);
}

bool TObjectRecords::TakeAll(TDrawDispecherPro& Dispatcher, TPoint Scroll) {
  ById.clear();
  Namers.clear();
  Objects.clear();
  IsValid = false;
  CurrentOrder = OrderOf(Dispatcher);
  for (TDrawAbstract* Object : Dispatcher.Objects()) {
    if (IsHandle(*Object))
      continue;
    TRecordRef Record = WriteRecord(Dispatcher, *Object, Scroll);
    if (Record == nullptr)
      return false;
    Set(Object->HistoryId, Record);
    Place(*Object);
  }
  IsValid = true;
  return true;
}

TRecordRef TObjectRecords::Find(uint32_t Id) const {
  const auto Found = ById.find(Id);
  return Found != ById.end() ? Found->second : nullptr;
}

void TObjectRecords::Name(uint32_t Id, const RObjectRecord& Record, bool Add) {
  for (const uint32_t At : Record.NameAt) {
    const uint32_t Named = ReadId(Record.Entry, At);
    if (Named == Id)
      continue;
    std::vector<uint32_t>& Who = Namers[Named];
    if (Add) {
      Who.push_back(Id);
    } else if (const auto It = std::find(Who.begin(), Who.end(), Id); It != Who.end()) {
      Who.erase(It);
      if (Who.empty())
        Namers.erase(Named);
    }
  }
}

void TObjectRecords::Set(uint32_t Id, const TRecordRef& Record) {
  if (const auto Old = ById.find(Id); Old != ById.end()) {
    Name(Id, *Old->second, false);
    ById.erase(Old);
  }
  if (Record == nullptr) {
    Objects.erase(Id);
    return;
  }
  Name(Id, *Record, true);
  ById.emplace(Id, Record);
}

const std::vector<uint32_t>* TObjectRecords::NamedBy(uint32_t Id) const {
  const auto Found = Namers.find(Id);
  return Found != Namers.end() ? &Found->second : nullptr;
}

TDrawAbstract* TObjectRecords::ObjectOf(uint32_t Id, const TDrawDispecherPro& Dispatcher) const {
  const auto Found = Objects.find(Id);
  if (Found == Objects.end() || !Dispatcher.Lists(Found->second))
    return nullptr;
  return Found->second->HistoryId == Id ? Found->second : nullptr;
}

void TObjectRecords::Place(TDrawAbstract& Object) { Objects[Object.HistoryId] = &Object; }

TDrawingSnapshot TObjectRecords::Snapshot() const { return SnapshotWith({}, *CurrentOrder); }

TDrawingSnapshot
TObjectRecords::SnapshotWith(const std::unordered_map<uint32_t, TRecordRef>& Other,
                             const std::vector<uint32_t>& Order) const {
  const TPositions Position(Order);
  std::vector<uint8_t> Plain(4, 0);
  std::vector<bool> Selectable;
  std::vector<RLeftOutState> LeftOut;
  std::vector<uint32_t> EntryEnds, Ids;
  for (const uint32_t Id : Order) {
    if (Id == 0)
      continue;
    const auto Changed = Other.find(Id);
    const TRecordRef Record = Changed != Other.end() ? Changed->second : Find(Id);
    if (Record == nullptr)
      continue;
    const auto Entry = static_cast<int32_t>(Ids.size());
    AppendEntry(*Record, Position, Plain);
    EntryEnds.push_back(static_cast<uint32_t>(Plain.size()));
    Ids.push_back(Id);
    Selectable.push_back(Record->Selectable);
    if (Record->LeftOut) {
      LeftOut.push_back(*Record->LeftOut);
      LeftOut.back().Entry = Entry;
    }
  }
  const auto Count = static_cast<uint32_t>(Ids.size());
  for (int Byte = 0; Byte < 4; ++Byte)
    Plain[static_cast<size_t>(Byte)] = static_cast<uint8_t>(Count >> (8 * Byte));
  return TDrawingSnapshot::FromEntries(Plain, std::move(Selectable), std::move(LeftOut),
                                       std::move(EntryEnds), std::move(Ids));
}
