#pragma once

#include "drawing/Dispatcher.h"
#include "history/DrawingSnapshot.h"

#include <cstdint>
#include <optional>
#include <vector>

class TDrawAbstract;

// What a snapshot keeps of Object, the object of the file's entry Entry,
// beyond its record; nothing for an object whose record holds it all.
std::optional<TDrawingSnapshot::RRectState> RectStateOf(int32_t Entry, TDrawAbstract& Object);

// Gives back, during a load of a snapshot's entries, what the snapshot holds
// beyond the file bytes, and who each object is across the history. Loading
// only some of the entries, EntryOf names the snapshot's entry of each
// entry loaded.
class TSnapshotCompanion final : public TLoadCompanion {
public:
  TSnapshotCompanion(const std::vector<bool>& SelectableBits,
                     const std::vector<TDrawingSnapshot::RRectState>& RectStates,
                     const std::vector<uint32_t>& Ids,
                     const std::vector<int32_t>* EntryOf = nullptr)
      : Selectable(SelectableBits), Rects(RectStates), HistoryIds(Ids), Entries(EntryOf) {}

  TDrawAbstract* CreateLeftOut(const std::string& Name, int32_t Entry) override;
  void Loaded(TDrawAbstract& Object, int32_t Entry) override;

  // The snapshot's state of its entry Entry, or null.
  static const TDrawingSnapshot::RRectState*
  Find(const std::vector<TDrawingSnapshot::RRectState>& Rects, int32_t Entry);

private:
  int32_t SnapshotEntry(int32_t Entry) const;

  const std::vector<bool>& Selectable;
  const std::vector<TDrawingSnapshot::RRectState>& Rects;
  const std::vector<uint32_t>& HistoryIds;
  const std::vector<int32_t>* Entries;
};
