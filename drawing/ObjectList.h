#pragma once

// The objects of one drawing in painting order (the last one is on top) and
// where each one stands: the list, its position table, the saved-index
// look-up of a load and the positions a snapshot names instead.

#include "drawing/AddressCounts.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDrawAbstract;
class TSavedIndexTable;

// The position table is Slots (how many times each object is listed) and the
// objects' ListPos, right for every position below NumberedUpTo unless an
// object is also in another list. Every change keeps Slots counting exactly
// the entries of Items (CheckPositions). Below RankedUpTo the objects' ranks
// grow strictly along the list, each given by this list: an object brought to
// the front keeps every rank valid, so the positions that its move shifted are
// found again by a binary search, not by a renumbering of the list's tail.
class TObjectList {
public:
  TObjectList();
  ~TObjectList();
  TObjectList(const TObjectList&) = delete;
  TObjectList& operator=(const TObjectList&) = delete;

  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  TDrawAbstract* Item(int32_t Index) const { return Items[static_cast<size_t>(Index)]; }
  const std::vector<TDrawAbstract*>& Objects() const { return Items; }
  // The first position of Object, or -1: the one way to ask where an object
  // stands. Never reads an object that is not listed, so callers may ask
  // about objects already freed; while a save numbers the list, a listed
  // object is found without a look-up.
  int32_t IndexOf(const TDrawAbstract* Object) const;
  bool Lists(const TDrawAbstract* Object) const { return Slots.Contains(Object); }
  // As Lists, for an object the caller knows to be alive: one that no list
  // has held yet (an object being read) or one found at its position is told
  // without a look-up in the table.
  bool ListsLive(const TDrawAbstract* Object) const;
  // False while the list holds an object twice: a scan then meets it twice.
  bool HoldsEachOnce() const { return Slots.Size() == Items.size(); }
  // Counts every change of the list's order or length.
  uint64_t Changes() const { return ListChanges; }

  void Append(TDrawAbstract* Object);
  void Insert(int32_t Index, TDrawAbstract* Object);
  // Takes the entry at Index out, if there is one.
  void RemoveAt(int32_t Index);
  // Takes every entry out and gives them back in list order.
  std::vector<TDrawAbstract*> TakeAll();
  // Makes Order the list; Leaving gets the entries whose objects Order does
  // not hold (the table no longer counts them), Arriving the objects of Order
  // that were not listed, in list order.
  void Replace(const std::vector<TDrawAbstract*>& Order, std::vector<TDrawAbstract*>& Leaving,
               std::vector<TDrawAbstract*>& Arriving);
  void Reserve(int32_t More);
  // Gives every listed object its position.
  void NumberAll() const;
  // Numbers the list when that costs about what finding Candidates objects
  // one by one costs, before the positions of that many are asked.
  void NumberForLookups(size_t Candidates) const;

  TDrawAbstract* FindBySavedIndex(int32_t N) const;
  void OpenSavedIndexTable();
  void CloseSavedIndexTable();

  void OpenOverride(std::function<int32_t(const TDrawAbstract*)> Position);
  void CloseOverride();

  // While open (a save gathering its records), every listed object is listed
  // once and knows its position, unless an override names positions instead
  // or the list holds an object twice.
  class TSaveNumbering {
  public:
    explicit TSaveNumbering(const TObjectList& List);
    ~TSaveNumbering();
    TSaveNumbering(const TSaveNumbering&) = delete;
    TSaveNumbering& operator=(const TSaveNumbering&) = delete;

  private:
    const TObjectList& Numbered;
  };

  // Whether Slots counts exactly the entries of Items and NumberedUpTo lies
  // in the list. A pass over the list: asserted where an event ends.
  bool CheckPositions() const;

private:
  friend class TDrawingIndex;

  // As IndexOf, for an object the caller knows to be alive: read from its
  // ListPos first. The candidates of a search are put in order this way, and
  // IndexOf answers so while a save numbers the list.
  int32_t PositionOfLive(const TDrawAbstract* Object) const;
  // Returns how many times Object is listed now.
  int32_t Counted(TDrawAbstract* Object, int32_t Position);
  void Uncounted(const TDrawAbstract* Object);
  int32_t LookedUp(const TDrawAbstract* Object) const;
  bool KnowsItsPosition(const TDrawAbstract* Object) const;
  // The position of a live object, listed once, found by its rank; -1 when
  // its rank cannot tell.
  int32_t RankedPosition(const TDrawAbstract* Object) const;
  // Ranks the entries from RankedUpTo on, when the list holds each object
  // once and no null entry.
  void RankRest() const;
  // Ranks the object just put at Index, below RankedUpTo, between its
  // neighbours; false when they leave no room.
  bool RankBetween(int32_t Index);
  // The room ranks leave between neighbours.
  static constexpr uint64_t RankGap = uint64_t{1} << 24;
  bool RanksInOrder() const;

  std::vector<TDrawAbstract*> Items;
  TAddressCounts Slots;
  mutable int32_t NumberedUpTo = 0;
  mutable int32_t RankedUpTo = 0;
  mutable uint64_t TopRank = 0;
  uint64_t ListChanges = 0;
  std::unique_ptr<TSavedIndexTable> SavedIndexes;
  std::function<int32_t(const TDrawAbstract*)> Override;
  mutable bool NumberedForSave = false;
};
