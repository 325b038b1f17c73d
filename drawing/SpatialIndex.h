#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TDrawAbstract;

// A uniform grid over the drawing that finds the objects whose index boxes
// (drawing units, both corners included) meet an area. Objects without a box,
// or with a box over too many cells, are kept in a list that every query
// returns. Answers are unordered and may repeat an object. A cell keeps the
// box beside each object, so a query reads no object whose box misses it.
class TSpatialIndex {
public:
  static constexpr int32_t CellShift = 6; // cells of 64 x 64 drawing units
  // Beyond this many cells an object is always returned instead.
  static constexpr int64_t MaxObjectCells = 1024;

  // Places Object by Box, or in the always-returned list when Known is false;
  // an object placed before is moved.
  void Place(TDrawAbstract* Object, bool Known, const TRect& Box);
  void Remove(const TDrawAbstract* Object);
  void Clear();
  bool Contains(const TDrawAbstract* Object) const { return Entries.count(Object) != 0; }
  // False when Object is not placed; Known tells whether it has a box.
  bool StoredBox(const TDrawAbstract* Object, bool& Known, TRect& Box) const;
  // Appends every object whose box may meet Area and every always-returned
  // object. False, with nothing appended, when Area covers so many cells that
  // a scan of all objects is cheaper.
  bool Collect(const TRect& Area, std::vector<TDrawAbstract*>& Out) const;

private:
  struct REntry {
    TRect Box;
    bool Known = false;
    bool InGrid = false;
  };
  static uint64_t Key(int32_t CellX, int32_t CellY);
  static int32_t CellOf(int32_t Value) { return Value >> CellShift; }
  static int64_t CellCount(const TRect& Box);
  void Unplace(const TDrawAbstract* Object, const REntry& Entry);
  static bool SameCells(const TRect& A, const TRect& B);
  void Rebox(const TDrawAbstract* Object, const TRect& Box);

  std::unordered_map<const TDrawAbstract*, REntry> Entries;
  struct RCellEntry {
    TRect Box;
    TDrawAbstract* Object;
  };
  std::unordered_map<uint64_t, std::vector<RCellEntry>> Cells;
  std::unordered_set<TDrawAbstract*> Always;
};
