#pragma once

// The selection rule: what counts as selected, what shows handles, what a
// press keeps selected, what a band selects; and the notes that let the
// selection and the contour marks be found without reading the whole list.

#include "platform/Types.h"

#include <cstdint>
#include <functional>
#include <vector>

class TDrawAbstract;
class TObjectList;

// Selected, or showing resize handles (an object that is not Selectable
// shows its handles without being Selected): such an object is to be
// unselected when the selection is dropped.
bool ShowsSelection(const TDrawAbstract& Object);
// A resize handle: part of its rectangle's selection, never an object of its
// own that commands act on or that is selected apart.
bool IsHandle(const TDrawAbstract& Object);
// What commands on the selection act on: selected objects, handles left out.
bool SelectedAndNotHandle(const TDrawAbstract& Object);
// The objects of Listed that commands on the selection act on, in its order;
// a copy, so a command may change the list while it goes through them.
std::vector<TDrawAbstract*> ActedOnBySelection(const std::vector<TDrawAbstract*>& Listed);
// Whether a press at Q (drawing units) falls on Object as part of the
// selection: on a selected object, or on a handle of a rectangle that shows
// them. Such a press drags the selection instead of dropping it.
bool PressKeepsSelection(TDrawAbstract& Object, const TPoint& Q);

// Contour traces set Marked through TDrawAbstract::Mark, which notes the
// object here; an object listed with Marked set is noted too. Likewise an
// object selected or making resize handles. So the listed objects that may
// be marked, selected or show handles are among the noted ones (unless
// Complete is false), and clearing or collecting them need not read the
// whole list.
class TSelection {
public:
  explicit TSelection(const TObjectList& List);
  TSelection(const TSelection&) = delete;
  TSelection& operator=(const TSelection&) = delete;

  // Object has just been listed; Stranger: its Dispatcher is another list.
  void Listed(TDrawAbstract& Object, bool Stranger);
  void NoteMarked(TDrawAbstract* Object) { Marks.push_back(Object); }
  void NoteSelected(TDrawAbstract* Object) { Noted.push_back(Object); }
  // Calls Visit for every listed object whose Marked may be set: the noted
  // ones still listed (perhaps repeated, in the order they were noted), or
  // every listed object when the notes are not complete.
  void ForEachMayBeMarked(const std::function<void(TDrawAbstract*)>& Visit) const;
  // The same for every listed object that may be selected or show handles.
  void ForEachMayShowSelection(const std::function<void(TDrawAbstract*)>& Visit) const;
  // The listed objects with Marked set, in list order, as a scan meets them.
  std::vector<TDrawAbstract*> MarkedInListOrder() const;
  void ForgetMarks() const { Marks.clear(); }
  // Whether the notes hold every listed object that is marked, selected or
  // shows handles: true unless the list holds an object twice, or has held
  // an object whose Dispatcher was not this list when it was listed (its
  // notes go elsewhere).
  bool Complete() const;

  int32_t SelectedCount() const;
  // The selected objects still in the list, in list order, taken before a
  // loop whose calls may add or remove objects.
  std::vector<TDrawAbstract*> SelectedSnapshot() const;
  // Whether a press at Q falls on the selection (PressKeepsSelection).
  bool PressFallsOnSelection(const TPoint& Q) const;
  // Walks the list as a scan from the start would: each object that shows
  // the selection is unselected in turn, and a change of the list's length
  // starts the walk again from the top.
  void UnselectAll();
  // Selects the selectable objects with a corner in R (drawing units) and
  // unselects the others that are not selectable.
  void SelectInRect(const TRect& R);

private:
  // The listed objects that show the selection, each once, in list order
  // (as a scan of the list meets them); the noted ones that no longer do
  // are forgotten.
  std::vector<TDrawAbstract*> Candidates() const;
  // Visit for each of Notes still listed, or for every listed object when the
  // notes are not complete.
  void ForEachNoted(const std::vector<TDrawAbstract*>& Notes,
                    const std::function<void(TDrawAbstract*)>& Visit) const;
  void UnselectAllNoted();
  void UnselectAllByScan();

  const TObjectList& List;
  mutable std::vector<TDrawAbstract*> Marks;
  mutable std::vector<TDrawAbstract*> Noted;
  // Set for good once an object is listed whose Dispatcher is another.
  bool ListedStranger = false;
};
