#pragma once

// How many times each of a set of addresses is counted: the tables that every
// object of a drawing, or every link of a diagram, enters as it is loaded
// (how many times the list holds each object, which linked objects a load
// has given an owner).

#include "drawing/ObjectAddressHash.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// An open-addressing table of addresses, held in one array of pointers. A
// node per address, as a node-based map makes, is a heap block per object: at
// a million objects the load pays a cache miss for each, taken from free
// chunks scattered over the heap, and a look-up follows a pointer from the
// bucket to its node. Here a look-up reads one slot, and objects made one
// after another (TObjectAddressHash) fill slots one after another; a slot
// holds the address alone, so that the table of a million objects stays
// small beside the cache. An address counted more than once (an object
// listed twice, a link a damaged file repeats) is rare: its further counts
// are kept apart. A null entry is counted apart too, so an empty slot needs
// no marker of its own.
class TAddressCounts {
public:
  // Addresses counted at least once, null among them.
  size_t Size() const { return Used + (NullCount > 0 ? 1 : 0); }
  int32_t CountOf(const void* Address) const;
  bool Contains(const void* Address) const { return CountOf(Address) != 0; }
  // Counts Address once more; returns how many times it is counted now.
  int32_t Add(const void* Address);
  // Counts Address once less; an address counted no more leaves the table.
  // Nothing happens to an address not counted.
  void Remove(const void* Address);
  // Counts nothing; the room is kept.
  void Clear();
  // Room for Count addresses without growing.
  void Reserve(size_t Count);

  template <class TVisit> void ForEach(TVisit Visit) const {
    if (NullCount > 0)
      Visit(static_cast<const void*>(nullptr), NullCount);
    for (const void* Address : Slots)
      if (Address != nullptr)
        Visit(Address, 1 + ExtraCountOf(Address));
  }

private:
  int32_t ExtraCountOf(const void* Address) const;
  size_t Home(const void* Address) const { return TObjectAddressHash{}(Address) & Mask(); }
  size_t Mask() const { return Slots.size() - 1; }
  size_t Next(size_t At) const { return (At + 1) & Mask(); }
  // The slot of Address, or the empty slot where it would go.
  size_t Find(const void* Address) const;
  void Rebuild(size_t Capacity);
  // Moves later entries of the run back into the slot just emptied, so that
  // every entry stays reachable from its home without markers of removal.
  void CloseGap(size_t Emptied);

  // A power of two in size, at most three quarters full; empty at first.
  std::vector<const void*> Slots;
  size_t Used = 0;
  // The counts beyond the first of the addresses counted more than once.
  std::unordered_map<const void*, int32_t> Extra;
  int32_t NullCount = 0;
};
