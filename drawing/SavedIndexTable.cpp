/*
 * Maps each SavedIndex to its first object, using a vector for values within the list's size and a
 * hash map for the others.
 */
#include "drawing/SavedIndexTable.h"

#include "drawing/DrawAbstract.h"

TSavedIndexTable::TSavedIndexTable(const std::vector<TDrawAbstract*>& Objects)
    : ByPosition(Objects.size(), nullptr) {
  for (TDrawAbstract* Object : Objects) {
    if (Object == nullptr)
      continue;
    const int32_t N = Object->SavedIndex;
    if (N >= 0 && static_cast<size_t>(N) < ByPosition.size()) {
      if (ByPosition[static_cast<size_t>(N)] == nullptr)
        ByPosition[static_cast<size_t>(N)] = Object;
    } else {
      // emplace keeps an entry already there, so the first object wins here as in the vector.
      Others.emplace(N, Object);
    }
  }
}

TDrawAbstract* TSavedIndexTable::Find(int32_t N) const {
  if (N >= 0 && static_cast<size_t>(N) < ByPosition.size())
    return ByPosition[static_cast<size_t>(N)];
  const auto Found = Others.find(N);
  return Found != Others.end() ? Found->second : nullptr;
}
