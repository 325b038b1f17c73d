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
// An object may also be given hit pieces: smaller boxes inside its box that
// together hold every point where it may be hit (a connector's segments).
// Hit queries read the pieces, area queries the box.
class TSpatialIndex {
public:
  static constexpr int32_t CellShift = 6; // cells of 64 x 64 drawing units
  // Beyond this many cells an object is always returned instead.
  static constexpr int64_t MaxObjectCells = 1024;

  enum class TQuery { Area, Hit };

  // Places Object by Box, or in the always-returned list when Known is false;
  // an object placed before is moved. HitPieces, when not empty, must lie
  // inside Box.
  void Place(TDrawAbstract* Object, bool Known, const TRect& Box,
             const std::vector<TRect>& HitPieces = {});
  void Remove(const TDrawAbstract* Object);
  void Clear();
  bool Contains(const TDrawAbstract* Object) const { return Entries.count(Object) != 0; }
  // False when Object is not placed; Known tells whether it has a box.
  bool StoredBox(const TDrawAbstract* Object, bool& Known, TRect& Box) const;
  // The hit pieces Object was placed with; empty for an object not placed.
  const std::vector<TRect>& StoredHitPieces(const TDrawAbstract* Object) const;
  // Appends every object whose box (for a hit query: one of its hit pieces,
  // when it has them) may meet Area and every always-returned object. False,
  // with nothing appended, when Area covers so many cells that a scan of all
  // objects is cheaper.
  bool Collect(const TRect& Area, std::vector<TDrawAbstract*>& Out,
               TQuery Query = TQuery::Area) const;

private:
  struct REntry {
    TRect Box;
    bool Known = false;
    bool InGrid = false;
    std::vector<TRect> HitPieces;
  };
  struct RCellEntry {
    TRect Box;
    TDrawAbstract* Object;
  };
  using TCells = std::unordered_map<uint64_t, std::vector<RCellEntry>>;
  static uint64_t Key(int32_t CellX, int32_t CellY);
  static int32_t CellOf(int32_t Value) { return Value >> CellShift; }
  static int64_t CellCount(const TRect& Box);
  void Unplace(const TDrawAbstract* Object, const REntry& Entry);
  static bool SameCells(const TRect& A, const TRect& B);
  void Rebox(const TDrawAbstract* Object, const TRect& Box);
  static void Enter(TCells& Into, TDrawAbstract* Object, const TRect& Box);
  static void Leave(TCells& From, const TDrawAbstract* Object, const TRect& Box);
  static void Gather(const TCells& From, const TRect& Area, std::vector<TDrawAbstract*>& Out);

  std::unordered_map<const TDrawAbstract*, REntry> Entries;
  // Objects without hit pieces, read by every query.
  TCells Cells;
  // Objects with hit pieces: their boxes for area queries, their pieces for
  // hit queries.
  TCells PiecedBoxes;
  TCells HitPieceCells;
  std::unordered_set<TDrawAbstract*> Always;
};
