#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

class TDrawAbstract;

// What changed in a dispatcher's drawing since the journal was last taken:
// the objects whose geometry, links or listing changed, who left the list,
// whether the painting order changed and, while they are few, the edits of
// the list that changed it. An undo history reads it so that a gesture costs
// what the gesture touched; nothing is noted until the history turns the
// journal on.
class TChangeJournal final {
public:
  // What the edits of the list did in all: the positions of the list as it
  // was that they took out, and the objects they put in with their positions
  // in the list as it is, both ascending. Kept so, raising the same object
  // on every move of a drag stays one entry of each.
  struct RListChange {
    std::vector<int32_t> TakenOut;
    std::vector<std::pair<int32_t, TDrawAbstract*>> PutIn;
    size_t Size() const { return TakenOut.size() + PutIn.size(); }
  };
  // Beyond this many entries (a load, a large paste) the change is dropped
  // and the order is to be read from the list.
  static constexpr size_t MaxEdits = 1024;

  struct RTaken {
    std::vector<TDrawAbstract*> Objects;
    std::vector<uint32_t> RemovedIds;
    bool OrderChanged = false;
    // What changed the order since the journal was last taken; false when
    // the list changed in a way its edits do not tell.
    bool EditsTellOrder = true;
    RListChange Edits;
  };

  void Enable() { On = true; }
  void Disable() {
    On = false;
    Clear();
  }
  bool Enabled() const { return On; }
  void Touched(TDrawAbstract* Object) {
    if (On && Paused == 0 && Object != nullptr)
      Objects.insert(Object);
  }
  // Object leaves the list and may be freed: its pointer is forgotten.
  void Removed(TDrawAbstract* Object);
  void OrderChanged() {
    if (On)
      Order = true;
  }
  void ListInserted(int32_t At, TDrawAbstract* Object);
  void ListRemovedAt(int32_t At);
  // The list was replaced or emptied at once: its edits no longer tell.
  void OrderUnknown();
  bool OrderPending() const { return Order; }
  bool RemovalsPending() const { return !RemovedIds.empty(); }
  // The order changes noted are taken; the objects and removals stay.
  RTaken TakeOrder();
  void ClearOrder();
  RTaken Take();
  // Gives back the order changes of Taken, taken just now with nothing noted
  // since: they are to count with the next ones.
  void KeepOrder(RTaken&& Taken);
  void Clear();

  // Moves that change no record (a scroll shifts every object) are not
  // noted while one is open.
  class TPause {
  public:
    explicit TPause(TChangeJournal& Owner) : Journal(Owner) { ++Journal.Paused; }
    ~TPause() { --Journal.Paused; }
    TPause(const TPause&) = delete;
    TPause& operator=(const TPause&) = delete;

  private:
    TChangeJournal& Journal;
  };

private:
  bool NotesEdits() const { return On && EditsTell; }
  void Bounded();

  bool On = false;
  int Paused = 0;
  bool Order = false;
  bool EditsTell = true;
  RListChange Edits;
  std::unordered_set<TDrawAbstract*> Objects;
  std::vector<uint32_t> RemovedIds;
};
