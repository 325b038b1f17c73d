#pragma once

#include "drawing/ObjectAddressHash.h"
#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class TDrawAbstract;

// A uniform grid over the drawing that finds the objects whose index boxes
// (drawing units, both corners included) meet an area. Objects without a box,
// or with a box over too many cells, are kept in a list that every query
// returns. Answers are unordered and may repeat an object. A cell keeps the
// box beside each object, so a query reads no object whose box misses it.
// An object may also be given hit pieces: smaller boxes inside its box that
// together hold every point where it may be hit (a connector's segments).
// Hit queries read the pieces, area queries the box. An object hit anywhere
// is returned by every hit query and found by its box by area queries.
class TSpatialIndex {
public:
  static constexpr int32_t CellShift = 6; // cells of 64 x 64 drawing units
  // Beyond this many cells an object is always returned instead.
  static constexpr int64_t MaxObjectCells = 1024;

  enum class TQuery { Area, Hit };

  // Places Object by Box, or in the always-returned list when Known is false;
  // an object placed before is moved. HitPieces, when not empty, must lie
  // inside Box; they are not read when HitAnywhere.
  void Place(TDrawAbstract* Object, bool Known, const TRect& Box,
             const std::vector<TRect>& HitPieces = {}, bool HitAnywhere = false);
  void Remove(const TDrawAbstract* Object);
  void Clear();
  // Between these two, about Objects objects are placed for the first time
  // (a load): the table of entries is grown once for all of them. Nothing is
  // to be asked of the index in between.
  void BeginBulk(size_t Objects);
  void EndBulk();
  // Room for More objects more, placed for the first time. Grows the table
  // at least twofold when it grows: a load placing its objects a thousand
  // at a time must not rehash the whole table each time.
  void Reserve(size_t More);
  bool Contains(const TDrawAbstract* Object) const { return Entries.count(Object) != 0; }
  // False when Object is not placed; Known tells whether it has a box.
  bool StoredBox(const TDrawAbstract* Object, bool& Known, TRect& Box) const;
  bool StoredHitAnywhere(const TDrawAbstract* Object) const;
  // The hit pieces Object was placed with, also when it is always returned;
  // empty for an object not placed.
  const std::vector<TRect>& StoredHitPieces(const TDrawAbstract* Object) const;
  // Appends every object whose box (for a hit query: one of its hit pieces,
  // when it has them) may meet Area and every always-returned object. False,
  // with nothing appended, when Area covers so many cells that a scan of all
  // objects is cheaper.
  bool Collect(const TRect& Area, std::vector<TDrawAbstract*>& Out,
               TQuery Query = TQuery::Area) const;
  // Whether Area's cells hold every cell an object has been entered into
  // since the index was made or cleared: a query of Area then returns about
  // every object in the grid.
  bool CoveredBy(const TRect& Area) const;

private:
  // The three sets of cells: objects without hit pieces (read by every
  // query); the boxes of objects with hit pieces or hit anywhere (area
  // queries); the pieces (hit queries).
  enum TLayer : uint8_t { PlainLayer, PiecedBoxLayer, PieceLayer, LayerCount };
  struct REntry;
  struct RCellEntry {
    TRect Box;
    // Entries stay where they are in their map, so cells point at them.
    REntry* Owner;
    // Which of its owner's spots this entry is.
    uint32_t Spot;
  };
  // Where one cell entry of an object lies, so that removing it reads no
  // other entry of a crowded cell.
  struct RSpot {
    uint64_t Key;
    uint32_t At;
    TLayer Layer;
  };
  static constexpr uint32_t NotApart = UINT32_MAX;
  struct REntry {
    TDrawAbstract* Object = nullptr;
    TRect Box;
    bool Known = false;
    bool InGrid = false;
    bool HitAnywhere = false;
    // Where it is in Always or AlwaysHit (never in both).
    uint32_t ApartAt = NotApart;
    std::vector<TRect> HitPieces;
    std::vector<RSpot> Spots;
  };
  using TCells = std::unordered_map<uint64_t, std::vector<RCellEntry>>;
  static uint64_t Key(int32_t CellX, int32_t CellY);
  static int32_t CellOf(int32_t Value) { return Value >> CellShift; }
  static int64_t CellCount(const TRect& Box);
  void Unplace(REntry& Entry);
  static bool SameCells(const TRect& A, const TRect& B);
  // Whether the object's box lies in the cells of the plain layer, or its
  // hit pieces in the piece layer.
  static bool PlainIn(const REntry& Entry) { return !Entry.HitAnywhere && Entry.HitPieces.empty(); }
  void Rebox(REntry& Entry, const TRect& Box);
  static void ReserveSpots(REntry& Entry);
  void Enter(TLayer Layer, REntry& Entry, const TRect& Box);
  void EnterCell(TLayer Layer, uint64_t CellKey, REntry& Entry, const TRect& Box);
  void Leave(REntry& Entry);
  // Leaves the cells of the spots from First on: the box of an object comes
  // first among its spots, one spot per cell, its pieces after.
  void LeaveFrom(REntry& Entry, size_t First);
  static TLayer BoxLayerOf(const REntry& Entry) { return PlainIn(Entry) ? PlainLayer : PiecedBoxLayer; }
  static void Gather(const TCells& From, const TRect& Area, std::vector<TDrawAbstract*>& Out);

  // Between BeginBulk and EndBulk.
  bool Bulk = false;

  std::unordered_map<const TDrawAbstract*, REntry, TObjectAddressHash> Entries;
  TCells Layers[LayerCount];
  // Objects kept apart from the cells; an entry knows its place, so that the
  // last one fills the gap it leaves.
  struct RApart {
    TDrawAbstract* Object;
    REntry* Entry;
  };
  using TApart = std::vector<RApart>;
  static void JoinApart(TApart& List, REntry& Entry);
  static void LeaveApart(TApart& List, REntry& Entry);
  TApart Always;
  // Objects in the grid that every hit query returns as well.
  TApart AlwaysHit;
  // The cells entered so far, grown only: leaving a cell does not shrink it.
  TRect EnteredCells{0, 0, -1, -1};
};
