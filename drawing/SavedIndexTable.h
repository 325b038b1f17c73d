#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class TDrawAbstract;

// The answers of FindBySavedIndex for one state of a list, looked up in
// constant time: for every SavedIndex, the first object in list order that
// carries it. Built in one pass; valid only while neither the list nor any
// listed object's SavedIndex changes.
class TSavedIndexTable {
public:
  explicit TSavedIndexTable(const std::vector<TDrawAbstract*>& Objects);
  // The first object of the list that carries N, or null.
  TDrawAbstract* Find(int32_t N) const;

private:
  // Indexed by SavedIndex for the values a drawing file gives (its entry
  // positions); values a damaged file holds beyond them go to Others.
  std::vector<TDrawAbstract*> ByPosition;
  std::unordered_map<int32_t, TDrawAbstract*> Others;
};
