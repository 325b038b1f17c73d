#include "drawing/SpatialIndex.h"

#include <algorithm>

uint64_t TSpatialIndex::Key(int32_t CellX, int32_t CellY) {
  return (uint64_t{static_cast<uint32_t>(CellX)} << 32) | static_cast<uint32_t>(CellY);
}

int64_t TSpatialIndex::CellCount(const TRect& Box) {
  return (int64_t{CellOf(Box.Right)} - CellOf(Box.Left) + 1) *
         (int64_t{CellOf(Box.Bottom)} - CellOf(Box.Top) + 1);
}

void TSpatialIndex::Place(TDrawAbstract* Object, bool Known, const TRect& Box) {
  const auto [Found, New] = Entries.try_emplace(Object);
  REntry& Entry = Found->second;
  const bool InGrid = Known && Box.Left <= Box.Right && Box.Top <= Box.Bottom &&
                      CellCount(Box) <= MaxObjectCells;
  if (!New && InGrid && Entry.InGrid && SameCells(Entry.Box, Box)) {
    Rebox(Object, Box);
    Entry.Box = Box;
    return;
  }
  if (!New)
    Unplace(Object, Entry);
  Entry.Box = Box;
  Entry.Known = Known;
  Entry.InGrid = InGrid;
  if (Entry.InGrid) {
    for (int32_t X = CellOf(Box.Left); X <= CellOf(Box.Right); ++X)
      for (int32_t Y = CellOf(Box.Top); Y <= CellOf(Box.Bottom); ++Y)
        Cells[Key(X, Y)].push_back({Box, Object});
  } else if (Known && (Box.Left > Box.Right || Box.Top > Box.Bottom)) {
    // An object that can neither be hit nor paint anything is in no cell.
  } else {
    Always.insert(Object);
  }
}

bool TSpatialIndex::SameCells(const TRect& A, const TRect& B) {
  return CellOf(A.Left) == CellOf(B.Left) && CellOf(A.Right) == CellOf(B.Right) &&
         CellOf(A.Top) == CellOf(B.Top) && CellOf(A.Bottom) == CellOf(B.Bottom);
}

// The object stays in the cells it is in; only the boxes kept there change.
void TSpatialIndex::Rebox(const TDrawAbstract* Object, const TRect& Box) {
  for (int32_t X = CellOf(Box.Left); X <= CellOf(Box.Right); ++X)
    for (int32_t Y = CellOf(Box.Top); Y <= CellOf(Box.Bottom); ++Y)
      for (RCellEntry& E : Cells[Key(X, Y)])
        if (E.Object == Object)
          E.Box = Box;
}

void TSpatialIndex::Unplace(const TDrawAbstract* Object, const REntry& Entry) {
  if (!Entry.InGrid) {
    Always.erase(const_cast<TDrawAbstract*>(Object));
    return;
  }
  // Only a box that meets some cell went into the grid.
  const TRect& Box = Entry.Box;
  for (int32_t X = CellOf(Box.Left); X <= CellOf(Box.Right); ++X)
    for (int32_t Y = CellOf(Box.Top); Y <= CellOf(Box.Bottom); ++Y) {
      const auto Cell = Cells.find(Key(X, Y));
      if (Cell == Cells.end())
        continue;
      auto& List = Cell->second;
      const auto At = std::find_if(List.begin(), List.end(),
                                   [Object](const RCellEntry& E) { return E.Object == Object; });
      if (At != List.end()) {
        *At = List.back();
        List.pop_back();
      }
      if (List.empty())
        Cells.erase(Cell);
    }
}

void TSpatialIndex::Remove(const TDrawAbstract* Object) {
  const auto Found = Entries.find(Object);
  if (Found == Entries.end())
    return;
  Unplace(Object, Found->second);
  Entries.erase(Found);
}

void TSpatialIndex::Clear() {
  Entries.clear();
  Cells.clear();
  Always.clear();
}

bool TSpatialIndex::StoredBox(const TDrawAbstract* Object, bool& Known, TRect& Box) const {
  const auto Found = Entries.find(Object);
  if (Found == Entries.end())
    return false;
  Box = Found->second.Box;
  Known = Found->second.Known;
  return true;
}

bool TSpatialIndex::Collect(const TRect& Area, std::vector<TDrawAbstract*>& Out) const {
  if (Area.Left > Area.Right || Area.Top > Area.Bottom) {
    Out.insert(Out.end(), Always.begin(), Always.end());
    return true;
  }
  if (CellCount(Area) > std::max<int64_t>(64, static_cast<int64_t>(Entries.size()) / 4))
    return false;
  for (int32_t X = CellOf(Area.Left); X <= CellOf(Area.Right); ++X)
    for (int32_t Y = CellOf(Area.Top); Y <= CellOf(Area.Bottom); ++Y)
      if (const auto Cell = Cells.find(Key(X, Y)); Cell != Cells.end())
        for (const RCellEntry& E : Cell->second)
          if (E.Box.Left <= Area.Right && Area.Left <= E.Box.Right && E.Box.Top <= Area.Bottom &&
              Area.Top <= E.Box.Bottom)
            Out.push_back(E.Object);
  Out.insert(Out.end(), Always.begin(), Always.end());
  return true;
}
