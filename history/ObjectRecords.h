#pragma once

#include "drawing/DrawingFileLeftOut.h"
#include "drawing/Selection.h"
#include "platform/Types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class TDrawAbstract;
class TDrawDispecherPro;
class TDrawingSnapshot;

// One object as the drawing file keeps it, apart from where it stands in the
// list: its entry (class name and record) with every object it names (itself
// too) written as that object's HistoryId, where those names lie, and what the
// entry leaves out. Written as at no scroll, so that neither a scroll nor a
// change of the painting order changes it.
struct RObjectRecord {
  std::vector<uint8_t> Entry;
  std::vector<uint32_t> NameAt;
  bool Selectable = false;
  std::optional<RLeftOutState> LeftOut;
  bool operator==(const RObjectRecord& Other) const;
};
using TRecordRef = std::shared_ptr<const RObjectRecord>;
// The painting order of a drawing by HistoryId; 0 where a resize handle is
// listed (the file leaves handles out, but they take positions).
using TOrder = std::shared_ptr<const std::vector<uint32_t>>;

// Object's record, or null when its record names objects in a way the entry
// cannot be rebuilt from (the caller then takes the whole drawing). Objects
// named that have no HistoryId get one.
TRecordRef WriteRecord(TDrawDispecherPro& Dispatcher, TDrawAbstract& Object, TPoint Scroll);
// Object's HistoryId, given one first when it has none.
uint32_t HistoryIdOf(TDrawAbstract& Object);
// The list of Dispatcher as a painting order.
TOrder OrderOf(TDrawDispecherPro& Dispatcher);

// The entry of Record as the file writes it when the objects stand at the
// positions Position gives (by HistoryId; -1 for an object not listed).
template <class Positions>
void AppendEntry(const RObjectRecord& Record, const Positions& Position,
                 std::vector<uint8_t>& Out) {
  const size_t Start = Out.size();
  Out.insert(Out.end(), Record.Entry.begin(), Record.Entry.end());
  for (const uint32_t At : Record.NameAt) {
    uint32_t Id = 0;
    for (int Byte = 0; Byte < 4; ++Byte)
      Id |= static_cast<uint32_t>(Out[Start + At + Byte]) << (8 * Byte);
    const auto Written = static_cast<uint32_t>(Position(Id));
    for (int Byte = 0; Byte < 4; ++Byte)
      Out[Start + At + Byte] = static_cast<uint8_t>(Written >> (8 * Byte));
  }
}

// Positions by HistoryId in one painting order, -1 elsewhere.
class TPositions final {
public:
  explicit TPositions(const std::vector<uint32_t>& Order);
  int32_t operator()(uint32_t Id) const {
    return Id < Table.size() ? Table[Id] : -1;
  }

private:
  std::vector<int32_t> Table;
};

// The drawing as the undo history last took it: every object's record by
// HistoryId, the painting order, and who names whom (an object rebuilt by a
// restore takes with it the objects that hold pointers to it).
class TObjectRecords final {
public:
  bool Valid() const { return IsValid; }
  void Invalidate() { IsValid = false; }
  // Takes every object of Dispatcher; false when a record cannot be kept so.
  bool TakeAll(TDrawDispecherPro& Dispatcher, TPoint Scroll);

  TRecordRef Find(uint32_t Id) const;
  const TOrder& Order() const { return CurrentOrder; }
  void SetOrder(TOrder Order) { CurrentOrder = std::move(Order); }
  // Id's record becomes Record (null: Id leaves the drawing).
  void Set(uint32_t Id, const TRecordRef& Record);
  // The objects whose records name Id.
  const std::vector<uint32_t>* NamedBy(uint32_t Id) const;
  // The object Id was last seen as; null when it is no longer listed in
  // Dispatcher with that HistoryId.
  TDrawAbstract* ObjectOf(uint32_t Id, const TDrawDispecherPro& Dispatcher) const;
  void Place(TDrawAbstract& Object);
  size_t Size() const { return ById.size(); }

  // The snapshot these records make (its scroll position is none).
  TDrawingSnapshot Snapshot() const;
  // The same for other records of some objects and another order.
  TDrawingSnapshot SnapshotWith(const std::unordered_map<uint32_t, TRecordRef>& Other,
                                const std::vector<uint32_t>& Order) const;

private:
  void Name(uint32_t Id, const RObjectRecord& Record, bool Add);

  bool IsValid = false;
  std::unordered_map<uint32_t, TRecordRef> ById;
  std::unordered_map<uint32_t, std::vector<uint32_t>> Namers;
  std::unordered_map<uint32_t, TDrawAbstract*> Objects;
  TOrder CurrentOrder = std::make_shared<const std::vector<uint32_t>>();
};
