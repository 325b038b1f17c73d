#include "drawing/Selection.h"

#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "drawing/ObjectList.h"
#include "drawing/ResizeRect.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>
#include <utility>

bool ShowsSelection(const TDrawAbstract& Object) {
  return Object.Selected || Object.ShowsHandles();
}

// The exact type is enough, since TResizePoint is final and has no derived classes.
bool IsHandle(const TDrawAbstract& Object) { return typeid(Object) == typeid(TResizePoint); }

bool SelectedAndNotHandle(const TDrawAbstract& Object) {
  return Object.Selected && !IsHandle(Object);
}

std::vector<TDrawAbstract*> ActedOnBySelection(const std::vector<TDrawAbstract*>& Listed) {
  std::vector<TDrawAbstract*> Acted;
  std::copy_if(Listed.begin(), Listed.end(), std::back_inserter(Acted),
               [](const TDrawAbstract* Object) { return SelectedAndNotHandle(*Object); });
  return Acted;
}

// An object that is not Selectable shows its handles without being Selected;
// a press on one of them must drag it as on those of a selected object, not
// unselect the object and so free the very handle pressed.
bool PressKeepsSelection(TDrawAbstract& Object, const TPoint& Q) {
  if (Object.Selected && Object.IsPointIn(Q))
    return true;
  if (!ShowsSelection(Object))
    return false;
  const auto* Resizable = dynamic_cast<const TResizeRectObj*>(&Object);
  return Resizable != nullptr && Resizable->HandleAt(Q) != nullptr;
}

TSelection::TSelection(const TObjectList& Listed) : List(Listed) {}

void TSelection::Listed(TDrawAbstract& Object, bool Stranger) {
  if (Stranger)
    ListedStranger = true;
  if (Object.Marked)
    NoteMarked(&Object);
  if (ShowsSelection(Object))
    NoteSelected(&Object);
}

// An object listed twice is met twice by a scan.
void TSelection::ForEachNoted(const std::vector<TDrawAbstract*>& Notes,
                              const std::function<void(TDrawAbstract*)>& Visit) const {
  if (!Complete()) {
    for (TDrawAbstract* Object : List.Objects())
      Visit(Object);
    return;
  }
  for (TDrawAbstract* Object : Notes)
    if (List.Lists(Object))
      Visit(Object);
}

void TSelection::ForEachMayBeMarked(const std::function<void(TDrawAbstract*)>& Visit) const {
  ForEachNoted(Marks, Visit);
}

void TSelection::ForEachMayShowSelection(const std::function<void(TDrawAbstract*)>& Visit) const {
  ForEachNoted(Noted, Visit);
}

std::vector<TDrawAbstract*> TSelection::MarkedInListOrder() const {
  std::vector<TDrawAbstract*> Result;
  if (!Complete()) {
    std::copy_if(List.Objects().begin(), List.Objects().end(), std::back_inserter(Result),
                 [](const TDrawAbstract* Object) { return Object->Marked; });
    return Result;
  }
  std::vector<std::pair<int32_t, TDrawAbstract*>> Found;
  for (TDrawAbstract* Object : Marks)
    if (List.Lists(Object) && Object->Marked)
      Found.emplace_back(List.IndexOf(Object), Object);
  // Sorting by position restores list order and brings repeated notes together for unique:
  // positions 7, 2, 7 become 2, 7.
  std::sort(Found.begin(), Found.end());
  Found.erase(std::unique(Found.begin(), Found.end()), Found.end());
  for (const auto& Each : Found)
    Result.push_back(Each.second);
  return Result;
}

bool TSelection::Complete() const { return !ListedStranger && List.HoldsEachOnce(); }

std::vector<TDrawAbstract*> TSelection::Candidates() const {
  std::vector<TDrawAbstract*> Result;
  const std::vector<TDrawAbstract*>& Items = List.Objects();
  if (!Complete()) {
    std::copy_if(Items.begin(), Items.end(), std::back_inserter(Result),
                 [](const TDrawAbstract* Object) { return ShowsSelection(*Object); });
    return Result;
  }
  std::vector<std::pair<int32_t, TDrawAbstract*>> Found;
  for (TDrawAbstract* Object : Noted)
    if (List.Lists(Object) && ShowsSelection(*Object))
      Found.emplace_back(List.IndexOf(Object), Object);
  std::sort(Found.begin(), Found.end());
  Found.erase(std::unique(Found.begin(), Found.end()), Found.end());
  // Noted is rebuilt from the survivors, which drops stale and repeated notes and keeps it from
  // growing with every selection.
  Noted.clear();
  for (const auto& Each : Found) {
    Result.push_back(Each.second);
    Noted.push_back(Each.second);
  }
  return Result;
}

int32_t TSelection::SelectedCount() const {
  const std::vector<TDrawAbstract*> Shown = Candidates();
  return static_cast<int32_t>(std::count_if(Shown.begin(), Shown.end(),
                                            [](const TDrawAbstract* O) { return O->Selected; }));
}

std::vector<TDrawAbstract*> TSelection::SelectedSnapshot() const {
  // Candidates also returns objects that merely show handles, so those not Selected are removed
  // here.
  std::vector<TDrawAbstract*> Result = Candidates();
  Result.erase(std::remove_if(Result.begin(), Result.end(),
                              [](const TDrawAbstract* O) { return !O->Selected; }),
               Result.end());
  return Result;
}

// Only selected objects and objects with handles can answer yes, so only
// they are asked.
bool TSelection::PressFallsOnSelection(const TPoint& Q) const {
  const std::vector<TDrawAbstract*> Shown = Candidates();
  return std::any_of(Shown.begin(), Shown.end(),
                     [&Q](TDrawAbstract* O) { return PressKeepsSelection(*O, Q); });
}

void TSelection::UnselectAll() {
  if (Complete())
    UnselectAllNoted();
  else
    UnselectAllByScan();
}

// The walk visits only the notes' candidates, taken again whenever the list
// or the notes changed under it.
void TSelection::UnselectAllNoted() {
  int32_t Index = 0;
  std::vector<TDrawAbstract*> Pending;
  size_t Next = 0;
  // One more than the current count, so the first pass differs and takes the candidates.
  uint64_t TakenAt = List.Changes() + 1;
  size_t NotedAt = 0;
  while (Index < List.Count()) {
    if (TakenAt != List.Changes() || NotedAt != Noted.size()) {
      Pending = Candidates();
      Next = 0;
      // Candidates before Index have been walked already; after a restart Index is 0 and none is
      // skipped.
      while (Next < Pending.size() && List.IndexOf(Pending[Next]) < Index)
        ++Next;
      TakenAt = List.Changes();
      // Read after Candidates, which may have shortened Noted; an older size would force another
      // needless pass.
      NotedAt = Noted.size();
    }
    if (Next == Pending.size())
      return;
    TDrawAbstract* Object = Pending[Next++];
    const int32_t Position = List.IndexOf(Object);
    const int32_t Before = List.Count();
    // Tested again because unselecting an earlier object may have changed this one.
    if (ShowsSelection(*Object))
      Object->Unselect();
    // If Unselect takes the list from 20 objects to 12, positions have shifted and the walk starts
    // again at 0; otherwise it goes on after this object.
    Index = List.Count() != Before ? 0 : Position + 1;
  }
}

void TSelection::UnselectAllByScan() {
  int32_t Index = 0;
  while (Index < List.Count()) {
    const int32_t Before = List.Count();
    TDrawAbstract* Object = List.Item(Index);
    if (ShowsSelection(*Object))
      Object->Unselect();
    Index = List.Count() != Before ? 0 : Index + 1;
  }
}

void TSelection::SelectInRect(const TRect& R) {
  // A copy, because Select may add handles to the list and Unselect may remove them.
  const std::vector<TDrawAbstract*> Snapshot = List.Objects();
  for (TDrawAbstract* Object : Snapshot) {
    // An object removed by an earlier step is still in the copy, so it must be looked up before it
    // is touched.
    if (List.IndexOf(Object) < 0)
      continue;
    if (!Object->Selectable)
      Object->Unselect();
    else if (RectCornerIn(Object->GetRect(), R))
      Object->Select();
  }
}
