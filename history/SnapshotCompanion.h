#pragma once

#include "drawing/DrawingFileLeftOut.h"
#include "history/DrawingSnapshot.h"

#include <cstdint>
#include <vector>

// Gives back, during a load of a snapshot's entries, what the snapshot holds
// beyond the file bytes, and who each object is across the history. Loading
// only some of the entries, EntryOf names the snapshot's entry of each
// entry loaded.
class TSnapshotCompanion final : public TLeftOutCompanion {
public:
  TSnapshotCompanion(const std::vector<bool>& SelectableBits,
                     const std::vector<TDrawingSnapshot::RRectState>& RectStates,
                     const std::vector<uint32_t>& Ids,
                     const std::vector<int32_t>* EntryOf = nullptr)
      : TLeftOutCompanion(RectStates, EntryOf), Selectable(SelectableBits), HistoryIds(Ids) {}

  void Loaded(TDrawAbstract& Object, int32_t Entry) override;

private:
  const std::vector<bool>& Selectable;
  const std::vector<uint32_t>& HistoryIds;
};
