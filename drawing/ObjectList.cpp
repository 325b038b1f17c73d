#include "drawing/ObjectList.h"

#include "drawing/DrawAbstract.h"
#include "drawing/SavedIndexTable.h"

#include <QtGlobal>
#include <algorithm>
#include <unordered_set>

TObjectList::TObjectList() = default;

// Defaulted here, where TSavedIndexTable is complete, since the unique_ptr to it must be able to
// delete it.
TObjectList::~TObjectList() = default;

int32_t TObjectList::IndexOf(const TDrawAbstract* Object) const {
  if (Override)
    return Override(Object);
  // The short way reads ListPos without asking Slots first, so during a save Object must be alive.
  return NumberedForSave && Object != nullptr ? PositionOfLive(Object) : LookedUp(Object);
}

int32_t TObjectList::LookedUp(const TDrawAbstract* Object) const {
  const int32_t Times = Slots.CountOf(Object);
  if (Times == 0)
    return -1;
  // Listed once, the object is alive and knows where it is, or is found
  // where it is by renumbering.
  if (Times == 1 && Object != nullptr) {
    if (!KnowsItsPosition(Object)) {
      if (const int32_t Ranked = RankedPosition(Object); Ranked >= 0) {
        Items[static_cast<size_t>(Ranked)]->ListPos = Ranked;
        return Ranked;
      }
      NumberAll();
    }
    if (KnowsItsPosition(Object))
      return Object->ListPos;
  }
  const auto Scanned = std::find(Items.begin(), Items.end(), Object);
  return Scanned == Items.end() ? -1 : static_cast<int32_t>(Scanned - Items.begin());
}

bool TObjectList::ListsLive(const TDrawAbstract* Object) const {
  if (Object->ListPos < 0)
    return false;
  return KnowsItsPosition(Object) || Slots.Contains(Object);
}

// Tries ListPos before Override, and for an object listed twice may give a later entry than the
// first.
int32_t TObjectList::PositionOfLive(const TDrawAbstract* Object) const {
  if (KnowsItsPosition(Object))
    return Object->ListPos;
  return Override ? Override(Object) : LookedUp(Object);
}

bool TObjectList::KnowsItsPosition(const TDrawAbstract* Object) const {
  const int32_t Position = Object->ListPos;
  return Position >= 0 && Position < Count() && Item(Position) == Object;
}

int32_t TObjectList::RankedPosition(const TDrawAbstract* Object) const {
  RankRest();
  if (Object->RankedBy != this)
    return -1;
  const auto Begin = Items.begin();
  const auto End = Begin + RankedUpTo;
  const auto At = std::lower_bound(Begin, End, Object->ListRank,
                                   [](const TDrawAbstract* Item, uint64_t Rank) {
                                     return Item->ListRank < Rank;
                                   });
  // An entry ranked since by another list may mislead the search: only a
  // search that lands on Object is believed.
  if (At == End || *At != Object)
    return -1;
  return static_cast<int32_t>(At - Begin);
}

void TObjectList::RankRest() const {
  if (RankedUpTo == Count() || !HoldsEachOnce() || Slots.Contains(nullptr))
    return;
  for (int32_t Index = RankedUpTo; Index < Count(); ++Index) {
    TDrawAbstract* Object = Item(Index);
    Object->ListRank = TopRank += RankGap;
    Object->RankedBy = this;
  }
  RankedUpTo = Count();
}

void TObjectList::NumberForLookups(size_t Candidates) const {
  // A look-up by rank reads about this many objects.
  constexpr size_t ReadsPerLookup = 16;
  if (static_cast<size_t>(Count() - NumberedUpTo) <= Candidates * ReadsPerLookup)
    NumberAll();
}

void TObjectList::NumberAll() const {
  for (int32_t Index = NumberedUpTo; Index < Count(); ++Index)
    if (TDrawAbstract* Object = Item(Index))
      Object->ListPos = Index;
  NumberedUpTo = Count();
}

int32_t TObjectList::Counted(TDrawAbstract* Object, int32_t Position) {
  SavedIndexes.reset();
  ++ListChanges;
  if (Object != nullptr)
    Object->ListPos = Position;
  return Slots.Add(Object);
}

void TObjectList::Uncounted(const TDrawAbstract* Object) {
  SavedIndexes.reset();
  ++ListChanges;
  Slots.Remove(Object);
}

void TObjectList::Append(TDrawAbstract* Object) {
  Items.push_back(Object);
  const int32_t Times = Counted(Object, Count() - 1);
  if (NumberedUpTo == Count() - 1)
    NumberedUpTo = Count();
  if (RankedUpTo == Count() - 1 && Object != nullptr && Times == 1) {
    Object->ListRank = TopRank += RankGap;
    Object->RankedBy = this;
    RankedUpTo = Count();
  }
}

void TObjectList::Insert(int32_t Index, TDrawAbstract* Object) {
  Index = std::clamp(Index, 0, Count());
  Items.insert(Items.begin() + Index, Object);
  Counted(Object, Index);
  NumberedUpTo = std::min(NumberedUpTo, Index);
  if (Index < RankedUpTo && RankBetween(Index))
    ++RankedUpTo;
  else
    RankedUpTo = std::min(RankedUpTo, Index);
}

// Ranks leave room between neighbours, so an object put between two ranked
// ones (an undo putting back what it read again) takes a rank between theirs
// instead of leaving the rest of the list to be ranked again.
bool TObjectList::RankBetween(int32_t Index) {
  TDrawAbstract* Object = Item(Index);
  const TDrawAbstract* Before = Index > 0 ? Item(Index - 1) : nullptr;
  const TDrawAbstract* After = Item(Index + 1);
  // A neighbour ranked since by another list carries that list's rank.
  if (Object == nullptr || Slots.CountOf(Object) != 1 || After->RankedBy != this ||
      (Before != nullptr && Before->RankedBy != this))
    return false;
  const uint64_t Below = Before != nullptr ? Before->ListRank : 0;
  const uint64_t Above = After->ListRank;
  if (Above <= Below || Above - Below < 2)
    return false;
  Object->ListRank = Below + (Above - Below) / 2;
  Object->RankedBy = this;
  return true;
}

void TObjectList::RemoveAt(int32_t Index) {
  if (Index < 0 || Index >= Count())
    return;
  Uncounted(Item(Index));
  Items.erase(Items.begin() + Index);
  NumberedUpTo = std::min(NumberedUpTo, Index);
  if (Index < RankedUpTo)
    --RankedUpTo;
}

std::vector<TDrawAbstract*> TObjectList::TakeAll() {
  std::vector<TDrawAbstract*> Taken;
  Taken.swap(Items);
  ++ListChanges;
  Slots.Clear();
  NumberedUpTo = 0;
  RankedUpTo = 0;
  SavedIndexes.reset();
  return Taken;
}

void TObjectList::Replace(const std::vector<TDrawAbstract*>& Order,
                          std::vector<TDrawAbstract*>& Leaving,
                          std::vector<TDrawAbstract*>& Arriving) {
  const std::unordered_set<const TDrawAbstract*> Staying(Order.begin(), Order.end());
  Q_ASSERT(Staying.size() == Order.size());
  for (TDrawAbstract* Object : Items)
    if (Staying.count(Object) == 0)
      Leaving.push_back(Object);
  for (TDrawAbstract* Object : Leaving)
    Uncounted(Object);
  Items = Order;
  ++ListChanges;
  NumberedUpTo = 0;
  RankedUpTo = 0;
  for (int32_t Position = 0; Position < Count(); ++Position) {
    TDrawAbstract* Object = Item(Position);
    if (Slots.Contains(Object))
      continue;
    Arriving.push_back(Object);
    Counted(Object, Position);
  }
  NumberAll();
  SavedIndexes.reset();
}

void TObjectList::Reserve(int32_t More) {
  if (More <= 0)
    return;
  const size_t Room = Items.size() + static_cast<size_t>(More);
  Items.reserve(Room);
  Slots.Reserve(Room);
}

TDrawAbstract* TObjectList::FindBySavedIndex(int32_t N) const {
  if (SavedIndexes != nullptr)
    return SavedIndexes->Find(N);
  for (TDrawAbstract* Object : Items)
    if (Object->SavedIndex == N)
      return Object;
  return nullptr;
}

// The table reflects the list as it is now; a later change drops it and FindBySavedIndex goes back
// to scanning.
void TObjectList::OpenSavedIndexTable() { SavedIndexes = std::make_unique<TSavedIndexTable>(Items); }

void TObjectList::CloseSavedIndexTable() { SavedIndexes.reset(); }

void TObjectList::OpenOverride(std::function<int32_t(const TDrawAbstract*)> Position) {
  Q_ASSERT(!Override);
  Override = std::move(Position);
}

void TObjectList::CloseOverride() { Override = nullptr; }

TObjectList::TSaveNumbering::TSaveNumbering(const TObjectList& List) : Numbered(List) {
  if (!Numbered.Override && Numbered.HoldsEachOnce()) {
    Numbered.NumberAll();
    Numbered.NumberedForSave = true;
  }
}

TObjectList::TSaveNumbering::~TSaveNumbering() { Numbered.NumberedForSave = false; }

bool TObjectList::CheckPositions() const {
  if (NumberedUpTo < 0 || NumberedUpTo > Count())
    return false;
  size_t Entries = 0;
  bool Counted = true;
  Slots.ForEach([&](const void*, int32_t Times) {
    Counted = Counted && Times > 0;
    Entries += static_cast<size_t>(std::max(Times, 0));
  });
  return Counted && Entries == Items.size() &&
         std::all_of(Items.begin(), Items.end(),
                     [this](const TDrawAbstract* Object) { return Slots.Contains(Object); }) &&
         RanksInOrder();
}

// Entries ranked since by another list are passed by: their ranks are that
// list's.
bool TObjectList::RanksInOrder() const {
  if (RankedUpTo < 0 || RankedUpTo > Count())
    return false;
  uint64_t Previous = 0;
  for (int32_t Index = 0; Index < RankedUpTo; ++Index) {
    const TDrawAbstract* Object = Item(Index);
    if (Object == nullptr)
      return false;
    if (Object->RankedBy != this)
      continue;
    if (Object->ListRank <= Previous || Object->ListRank > TopRank)
      return false;
    Previous = Object->ListRank;
  }
  return true;
}
