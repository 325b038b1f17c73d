#pragma once

#include "platform/Streams.h"
#include "platform/Types.h"

#include <QByteArray>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class TDrawAbstract;
class TDrawDispecherPro;
class TDrawingSnapshot;

// TDrawingSnapshot::RestoreInPlace's work. The objects of the drawing and the
// snapshot's entries are paired by HistoryId; an object stays in place when
// its record, written with every object named by its partner entry's
// position, is the entry's record byte for byte, when the snapshot keeps the
// same of it beyond the record, when it is in the state a load leaves an
// object in (not selected, no handles, not marked), and when every object it
// links to stays too. The pairing only decides what is worth comparing: the
// comparison alone decides what stays.
// An object that stays through a restore is left as a load leaves one: its
// saved position SavedIndex, no grab or press point.
void KeepAsLoaded(TDrawAbstract& Object, int32_t SavedIndex);
// A restore in full takes every object out, and with it the dispatcher's
// references to them: a restore in place drops them too.
void ForgetGestureObjects(TDrawDispecherPro& Dispatcher);

class TInPlaceRestore final {
public:
  TInPlaceRestore(const TDrawingSnapshot& Target, TDrawDispecherPro& Drawing, TPoint Shift);

  // False, with the drawing unchanged or to be restored in full, when the
  // snapshot has no entry table (it was read from disk) or its bytes do not
  // agree with the table.
  bool Run();
  // Whether the drawing holds the snapshot's drawing, perhaps in another
  // painting order: every object pairs with an entry, and its record, written
  // with the objects named by their partner entries' positions, and what the
  // snapshot keeps beyond it are the entry's. Selection and handles do not
  // count, as they do not in a file. Stops at the first difference; changes
  // nothing.
  bool SameInAnyOrder();

private:
  struct REntry {
    uint32_t Start = 0;
    uint32_t End = 0;
    int32_t SavedIndex = 0;
  };

  bool ReadEntries();
  void PairByHistoryId();
  void CompareRecords();
  bool SameRecord(int32_t Entry, TDrawAbstract& Object);
  bool SameBeyondRecord(int32_t Entry, TDrawAbstract& Object) const;
  bool SameKept(int32_t Entry, TDrawAbstract& Object) const;
  void DropThoseLinkedToRebuilt();
  bool LoadRebuilt(std::vector<TDrawAbstract*>& Loaded);
  void Assemble(const std::vector<TDrawAbstract*>& Loaded);

  const TDrawingSnapshot& Snapshot;
  TDrawDispecherPro& Dispatcher;
  const TPoint Shift;
  QByteArray Plain;
  std::vector<REntry> Entries;
  // The object paired with each entry, or null; the entry of each paired object.
  std::vector<TDrawAbstract*> Partner;
  std::unordered_map<const TDrawAbstract*, int32_t> EntryOf;
  std::vector<bool> Stays;
  // One record at a time, written again for the comparison.
  TMemoryStream Record;
  // (entry, entry it links to) for the entries whose records matched.
  std::vector<std::pair<int32_t, int32_t>> Links;
};
