/*
 * Hands each object loaded from a snapshot its selectable bit and history id, both looked up by
 * snapshot entry, then runs the base class's step.
 */
#include "history/SnapshotCompanion.h"

#include "drawing/DrawAbstract.h"

void TSnapshotCompanion::Loaded(TDrawAbstract& Object, int32_t LoadedEntry) {
  const int32_t Entry = StateEntry(LoadedEntry);
  if (Entry >= 0 && static_cast<size_t>(Entry) < Selectable.size())
    Object.Selectable = Selectable[static_cast<size_t>(Entry)];
  if (Entry >= 0 && static_cast<size_t>(Entry) < HistoryIds.size())
    Object.HistoryId = HistoryIds[static_cast<size_t>(Entry)];
  TLeftOutCompanion::Loaded(Object, LoadedEntry);
}
