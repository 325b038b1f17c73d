#include "drawing/ChangeJournal.h"

#include "drawing/DrawAbstract.h"

#include <QtGlobal>
#include <algorithm>

void TChangeJournal::Removed(TDrawAbstract* Object) {
  if (!On || Object == nullptr)
    return;
  Objects.erase(Object);
  if (Object->HistoryId != 0)
    RemovedIds.push_back(Object->HistoryId);
  Order = true;
}

namespace {

using TPutIn = std::vector<std::pair<int32_t, TDrawAbstract*>>;

// PutIn is ascending by position; objects appended one after another come
// after every one put in before.
TPutIn::iterator FirstAtOrAfter(TPutIn& PutIn, int32_t At) {
  if (PutIn.empty() || PutIn.back().first < At)
    return PutIn.end();
  return std::lower_bound(PutIn.begin(), PutIn.end(), At,
                          [](const auto& Entry, int32_t Value) { return Entry.first < Value; });
}

// The objects put in after At move one place on (Shift 1) or back (-1):
// the tail of PutIn, so a paste appending objects one after another shifts
// none.
void ShiftFrom(TPutIn& PutIn, int32_t At, int32_t Shift) {
  for (auto Entry = FirstAtOrAfter(PutIn, At); Entry != PutIn.end(); ++Entry)
    Entry->first += Shift;
}

// The position in the list as it was of the entry at At now, which is none
// of those put in.
int32_t PositionBefore(const TChangeJournal::RListChange& Change, int32_t At) {
  int32_t Kept = At;
  for (const auto& Entry : Change.PutIn)
    Kept -= Entry.first < At ? 1 : 0;
  for (const int32_t Out : Change.TakenOut)
    Kept += Out <= Kept ? 1 : 0;
  return Kept;
}

} // namespace

void TChangeJournal::ListInserted(int32_t At, TDrawAbstract* Object) {
  OrderChanged();
  if (!NotesEdits())
    return;
  ShiftFrom(Edits.PutIn, At, 1);
  Edits.PutIn.insert(FirstAtOrAfter(Edits.PutIn, At), {At, Object});
  Bounded();
}

void TChangeJournal::ListRemovedAt(int32_t At) {
  OrderChanged();
  if (!NotesEdits())
    return;
  const auto PutThere = std::find_if(Edits.PutIn.begin(), Edits.PutIn.end(),
                                     [At](const auto& Entry) { return Entry.first == At; });
  if (PutThere != Edits.PutIn.end()) {
    Edits.PutIn.erase(PutThere);
  } else {
    const int32_t Was = PositionBefore(Edits, At);
    Edits.TakenOut.insert(std::upper_bound(Edits.TakenOut.begin(), Edits.TakenOut.end(), Was), Was);
  }
  ShiftFrom(Edits.PutIn, At + 1, -1);
  Bounded();
}

void TChangeJournal::Bounded() {
  if (Edits.Size() > MaxEdits)
    OrderUnknown();
}

void TChangeJournal::OrderUnknown() {
  if (!On)
    return;
  Order = true;
  EditsTell = false;
  Edits = {};
}

TChangeJournal::RTaken TChangeJournal::TakeOrder() {
  RTaken Result;
  Result.OrderChanged = Order;
  Result.EditsTellOrder = EditsTell;
  Result.Edits = std::move(Edits);
  ClearOrder();
  return Result;
}

TChangeJournal::RTaken TChangeJournal::Take() {
  RTaken Result = TakeOrder();
  Result.Objects.assign(Objects.begin(), Objects.end());
  Result.RemovedIds = std::move(RemovedIds);
  Clear();
  return Result;
}

void TChangeJournal::KeepOrder(RTaken&& Taken) {
  if (!On || !Taken.OrderChanged)
    return;
  Q_ASSERT(!Order && Edits.Size() == 0);
  Order = true;
  EditsTell = Taken.EditsTellOrder;
  Edits = std::move(Taken.Edits);
}

void TChangeJournal::ClearOrder() {
  Order = false;
  EditsTell = true;
  Edits = {};
}

void TChangeJournal::Clear() {
  Objects.clear();
  RemovedIds.clear();
  ClearOrder();
}
