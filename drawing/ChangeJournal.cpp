#include "drawing/ChangeJournal.h"

#include "drawing/DrawAbstract.h"

#include <QtGlobal>

void TChangeJournal::Removed(TDrawAbstract* Object) {
  if (!On || Object == nullptr)
    return;
  Objects.erase(Object);
  if (Object->HistoryId != 0)
    RemovedIds.push_back(Object->HistoryId);
  Order = true;
}

void TChangeJournal::NoteEdit(const RListEdit& Edit) {
  if (!On)
    return;
  Order = true;
  if (!EditsTell)
    return;
  if (Edits.size() >= MaxEdits) {
    OrderUnknown();
    return;
  }
  Edits.push_back(Edit);
}

void TChangeJournal::OrderUnknown() {
  if (!On)
    return;
  Order = true;
  EditsTell = false;
  Edits.clear();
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
  Q_ASSERT(!Order && Edits.empty());
  Order = true;
  EditsTell = Taken.EditsTellOrder;
  Edits = std::move(Taken.Edits);
}

void TChangeJournal::ClearOrder() {
  Order = false;
  EditsTell = true;
  Edits.clear();
}

void TChangeJournal::Clear() {
  Objects.clear();
  RemovedIds.clear();
  ClearOrder();
}
