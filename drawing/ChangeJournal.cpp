#include "drawing/ChangeJournal.h"

#include "drawing/DrawAbstract.h"

void TChangeJournal::Removed(TDrawAbstract* Object) {
  if (!On || Object == nullptr)
    return;
  Objects.erase(Object);
  if (Object->HistoryId != 0)
    RemovedIds.push_back(Object->HistoryId);
  Order = true;
}

TChangeJournal::RTaken TChangeJournal::Take() {
  RTaken Result;
  Result.Objects.assign(Objects.begin(), Objects.end());
  Result.RemovedIds = std::move(RemovedIds);
  Result.OrderChanged = Order;
  Clear();
  return Result;
}

void TChangeJournal::Clear() {
  Objects.clear();
  RemovedIds.clear();
  Order = false;
}
