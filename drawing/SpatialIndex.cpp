#include "drawing/SpatialIndex.h"

#include <QtGlobal>

#include <algorithm>

uint64_t TSpatialIndex::Key(int32_t CellX, int32_t CellY) {
  return (uint64_t{static_cast<uint32_t>(CellX)} << 32) | static_cast<uint32_t>(CellY);
}

int64_t TSpatialIndex::CellCount(const TRect& Box) {
  return (int64_t{CellOf(Box.Right)} - CellOf(Box.Left) + 1) *
         (int64_t{CellOf(Box.Bottom)} - CellOf(Box.Top) + 1);
}

void TSpatialIndex::Place(TDrawAbstract* Object, bool Known, const TRect& Box,
                          const std::vector<TRect>& HitPieces, bool HitAnywhere) {
  const auto [Found, New] = Entries.try_emplace(Object);
  REntry& Entry = Found->second;
  Entry.Object = Object;
  const bool InGrid = Known && Box.Left <= Box.Right && Box.Top <= Box.Bottom &&
                      CellCount(Box) <= MaxObjectCells;
  // A connector that a hit test takes or lets go, or that gains a point under
  // the pointer, keeps its box in the same cells: only its pieces move.
  const TLayer BoxLayer = HitAnywhere || !HitPieces.empty() ? PiecedBoxLayer : PlainLayer;
  if (!New && InGrid && Entry.InGrid && BoxLayer == BoxLayerOf(Entry) &&
      SameCells(Entry.Box, Box)) {
    LeaveFrom(Entry, static_cast<size_t>(CellCount(Box)));
    Rebox(Entry, Box);
    if (HitAnywhere != Entry.HitAnywhere) {
      if (HitAnywhere)
        JoinApart(AlwaysHit, Entry);
      else
        LeaveApart(AlwaysHit, Entry);
    }
    Entry.Box = Box;
    Entry.HitAnywhere = HitAnywhere;
    Entry.HitPieces = HitPieces;
    if (!HitAnywhere)
      for (const TRect& Piece : HitPieces)
        Enter(PieceLayer, Entry, Piece);
    return;
  }
  if (!New)
    Unplace(Entry);
  Entry.Box = Box;
  Entry.Known = Known;
  Entry.InGrid = InGrid;
  Entry.HitAnywhere = Known && HitAnywhere;
  // Kept also for an object always returned, so that what it was placed with
  // can be compared with what it reports.
  Entry.HitPieces = HitPieces;
  if (Entry.HitAnywhere && InGrid)
    JoinApart(AlwaysHit, Entry);
  if (InGrid)
    ReserveSpots(Entry);
  if (InGrid && PlainIn(Entry)) {
    Enter(PlainLayer, Entry, Box);
  } else if (InGrid) {
    Enter(PiecedBoxLayer, Entry, Box);
    if (!Entry.HitAnywhere)
      for (const TRect& Piece : HitPieces)
        Enter(PieceLayer, Entry, Piece);
  } else if (Known && !Entry.HitAnywhere && (Box.Left > Box.Right || Box.Top > Box.Bottom)) {
    // An object that can neither be hit nor paint anything is in no cell.
  } else {
    JoinApart(Always, Entry);
  }
}

// One spot per cell of the box and of each piece entered: grown once, not
// once per doubling as a connector of many segments enters its cells.
void TSpatialIndex::ReserveSpots(REntry& Entry) {
  // A piece turned inside out enters no cell.
  const auto CellsOf = [](const TRect& Box) {
    return Box.Left <= Box.Right && Box.Top <= Box.Bottom ? static_cast<size_t>(CellCount(Box)) : 0;
  };
  size_t Spots = CellsOf(Entry.Box);
  if (!Entry.HitAnywhere)
    for (const TRect& Piece : Entry.HitPieces)
      Spots += CellsOf(Piece);
  Entry.Spots.reserve(Spots);
}

void TSpatialIndex::JoinApart(TApart& List, REntry& Entry) {
  Entry.ApartAt = static_cast<uint32_t>(List.size());
  List.push_back({Entry.Object, &Entry});
}

void TSpatialIndex::LeaveApart(TApart& List, REntry& Entry) {
  if (Entry.ApartAt == NotApart)
    return;
  const RApart Last = List.back();
  List[Entry.ApartAt] = Last;
  Last.Entry->ApartAt = Entry.ApartAt;
  List.pop_back();
  Entry.ApartAt = NotApart;
}

void TSpatialIndex::Enter(TLayer Layer, REntry& Entry, const TRect& Box) {
  const TRect Cells{CellOf(Box.Left), CellOf(Box.Top), CellOf(Box.Right), CellOf(Box.Bottom)};
  if (EnteredCells.Left > EnteredCells.Right)
    EnteredCells = Cells;
  else
    EnteredCells = {std::min(EnteredCells.Left, Cells.Left), std::min(EnteredCells.Top, Cells.Top),
                    std::max(EnteredCells.Right, Cells.Right),
                    std::max(EnteredCells.Bottom, Cells.Bottom)};
  for (int32_t X = CellOf(Box.Left); X <= CellOf(Box.Right); ++X)
    for (int32_t Y = CellOf(Box.Top); Y <= CellOf(Box.Bottom); ++Y)
      EnterCell(Layer, Key(X, Y), Entry, Box);
}

void TSpatialIndex::EnterCell(TLayer Layer, uint64_t CellKey, REntry& Entry, const TRect& Box) {
  const auto Spot = static_cast<uint32_t>(Entry.Spots.size());
  auto& List = Layers[Layer][CellKey];
  Entry.Spots.push_back({CellKey, static_cast<uint32_t>(List.size()), Layer});
  List.push_back({Box, &Entry, Spot});
}

void TSpatialIndex::BeginBulk(size_t Objects) {
  Reserve(Objects);
  Bulk = true;
}

void TSpatialIndex::Reserve(size_t More) {
  const size_t Needed = Entries.size() + More;
  if (static_cast<double>(Needed) > Entries.max_load_factor() * Entries.bucket_count())
    Entries.reserve(std::max(Needed, 2 * Entries.size()));
}

void TSpatialIndex::EndBulk() { Bulk = false; }

bool TSpatialIndex::SameCells(const TRect& A, const TRect& B) {
  return CellOf(A.Left) == CellOf(B.Left) && CellOf(A.Right) == CellOf(B.Right) &&
         CellOf(A.Top) == CellOf(B.Top) && CellOf(A.Bottom) == CellOf(B.Bottom);
}

// The object stays in the cells it is in; only the boxes kept there change.
void TSpatialIndex::Rebox(REntry& Entry, const TRect& Box) {
  for (const RSpot& Spot : Entry.Spots)
    Layers[Spot.Layer][Spot.Key][Spot.At].Box = Box;
}

void TSpatialIndex::Unplace(REntry& Entry) {
  if (!Entry.InGrid) {
    LeaveApart(Always, Entry);
    return;
  }
  if (Entry.HitAnywhere)
    LeaveApart(AlwaysHit, Entry);
  Leave(Entry);
}

void TSpatialIndex::Leave(REntry& Entry) { LeaveFrom(Entry, 0); }

// The last entry of a cell fills the gap, and its owner learns where it went;
// that may be one of the spots still to leave, which is read afterwards.
void TSpatialIndex::LeaveFrom(REntry& Entry, size_t First) {
  for (size_t At = First; At < Entry.Spots.size(); ++At) {
    const RSpot Spot = Entry.Spots[At];
    TCells& Cells = Layers[Spot.Layer];
    const auto Cell = Cells.find(Spot.Key);
    auto& List = Cell->second;
    if (Spot.At + 1 != List.size()) {
      RCellEntry& Gap = List[Spot.At];
      Gap = List.back();
      Gap.Owner->Spots[Gap.Spot].At = Spot.At;
    }
    List.pop_back();
    if (List.empty())
      Cells.erase(Cell);
  }
  Entry.Spots.resize(std::min(First, Entry.Spots.size()));
}

void TSpatialIndex::Remove(const TDrawAbstract* Object) {
  const auto Found = Entries.find(Object);
  if (Found == Entries.end())
    return;
  Unplace(Found->second);
  Entries.erase(Found);
}

void TSpatialIndex::Clear() {
  Entries.clear();
  for (TCells& Cells : Layers)
    Cells.clear();
  Always.clear();
  AlwaysHit.clear();
  EnteredCells = {0, 0, -1, -1};
}

bool TSpatialIndex::CoveredBy(const TRect& Area) const {
  return EnteredCells.Left <= EnteredCells.Right && Area.Left <= Area.Right &&
         Area.Top <= Area.Bottom && CellOf(Area.Left) <= EnteredCells.Left &&
         CellOf(Area.Top) <= EnteredCells.Top && EnteredCells.Right <= CellOf(Area.Right) &&
         EnteredCells.Bottom <= CellOf(Area.Bottom);
}

bool TSpatialIndex::StoredBox(const TDrawAbstract* Object, bool& Known, TRect& Box) const {
  const auto Found = Entries.find(Object);
  if (Found == Entries.end())
    return false;
  Box = Found->second.Box;
  Known = Found->second.Known;
  return true;
}

bool TSpatialIndex::StoredHitAnywhere(const TDrawAbstract* Object) const {
  const auto Found = Entries.find(Object);
  return Found != Entries.end() && Found->second.HitAnywhere;
}

const std::vector<TRect>& TSpatialIndex::StoredHitPieces(const TDrawAbstract* Object) const {
  static const std::vector<TRect> None;
  const auto Found = Entries.find(Object);
  return Found != Entries.end() ? Found->second.HitPieces : None;
}

bool TSpatialIndex::Collect(const TRect& Area, std::vector<TDrawAbstract*>& Out,
                            TQuery Query) const {
  Q_ASSERT(!Bulk);
  const bool Empty = Area.Left > Area.Right || Area.Top > Area.Bottom;
  if (!Empty &&
      CellCount(Area) > std::max<int64_t>(64, static_cast<int64_t>(Entries.size()) / 4))
    return false;
  if (!Empty) {
    Gather(Layers[PlainLayer], Area, Out);
    Gather(Layers[Query == TQuery::Hit ? PieceLayer : PiecedBoxLayer], Area, Out);
  }
  for (const RApart& Apart : Always)
    Out.push_back(Apart.Object);
  if (Query == TQuery::Hit)
    for (const RApart& Apart : AlwaysHit)
      Out.push_back(Apart.Object);
  return true;
}

void TSpatialIndex::Gather(const TCells& From, const TRect& Area,
                           std::vector<TDrawAbstract*>& Out) {
  if (From.empty())
    return;
  for (int32_t X = CellOf(Area.Left); X <= CellOf(Area.Right); ++X)
    for (int32_t Y = CellOf(Area.Top); Y <= CellOf(Area.Bottom); ++Y)
      if (const auto Cell = From.find(Key(X, Y)); Cell != From.end())
        for (const RCellEntry& E : Cell->second)
          if (E.Box.Left <= Area.Right && Area.Left <= E.Box.Right && E.Box.Top <= Area.Bottom &&
              Area.Top <= E.Box.Bottom)
            Out.push_back(E.Owner->Object);
}
