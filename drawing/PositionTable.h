#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TDrawAbstract;

// The first position of every object of a list, looked up by address with
// one probe in most cases: an open-addressed table at most half full. A save
// names every object and every link target through it; a node-based map
// costs several cache misses per look-up at 100,000 objects. Valid only
// while the list does not change.
class TPositionTable {
public:
  explicit TPositionTable(const std::vector<TDrawAbstract*>& Objects);
  // The first position of Object in the list, or -1; never reads Object.
  int32_t Find(const TDrawAbstract* Object) const;

private:
  struct RSlot {
    const TDrawAbstract* Object = nullptr;
    int32_t Position = -1;
  };
  size_t Home(const TDrawAbstract* Object) const;

  std::vector<RSlot> Slots;
  size_t Mask = 0;
  int Shift = 64;
  int32_t NullPosition = -1;
};
