#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

class TDrawAbstract;

// What changed in a dispatcher's drawing since the journal was last taken:
// the objects whose geometry, links or listing changed, who left the list,
// and whether the painting order changed. An undo history reads it so that a
// gesture costs what the gesture touched; nothing is noted until the history
// turns the journal on.
class TChangeJournal final {
public:
  struct RTaken {
    std::vector<TDrawAbstract*> Objects;
    std::vector<uint32_t> RemovedIds;
    bool OrderChanged = false;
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
  bool OrderPending() const { return Order; }
  bool RemovalsPending() const { return !RemovedIds.empty(); }
  void ClearOrder() { Order = false; }
  RTaken Take();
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
  bool On = false;
  int Paused = 0;
  bool Order = false;
  std::unordered_set<TDrawAbstract*> Objects;
  std::vector<uint32_t> RemovedIds;
};
