#include "drawing/DrawingIndex.h"

#include "drawing/DrawAbstract.h"
#include "drawing/ObjectList.h"

#include <QtGlobal>
#include <algorithm>
#include <bit>

namespace {

// From this many candidates on, they are put in list order by marking their
// positions instead of a sort.
constexpr size_t MinMarkedCandidates = 256;

} // namespace

TDrawingIndex::TDrawingIndex(const TObjectList& Listed, TCanvas* const& ListCanvas)
    : List(Listed), Canvas(ListCanvas) {}

void TDrawingIndex::Place(TDrawAbstract* Object) {
  if (!Kept)
    return;
  if (BatchDepth > 0)
    Batched.push_back(Object);
  else
    PlaceNow(Object);
}

void TDrawingIndex::PlaceNow(TDrawAbstract* Object) {
  TRect Box;
  bool HitAnywhere = false;
  const bool Known = CurrentPlace(Object, Box, HitPieces, HitAnywhere);
  Grid.Place(Object, Known, Box, HitPieces, HitAnywhere);
}

void TDrawingIndex::Unlisted(const TDrawAbstract* Object) {
  UnlistedInBatch = true;
  if (Kept && !List.Lists(Object))
    Grid.Remove(Object);
}

void TDrawingIndex::RemoveAll() {
  UnlistedInBatch = true;
  Grid.Clear();
}

void TDrawingIndex::KeepNone() {
  Kept = false;
  Grid.Clear();
  Batched.clear();
}

// Box means nothing when this gives false; Pieces stay empty then, and also when the object is hit
// anywhere.
bool TDrawingIndex::CurrentPlace(TDrawAbstract* Object, TRect& Box, std::vector<TRect>& Pieces,
                                 bool& HitAnywhere) const {
  Pieces.clear();
  HitAnywhere = false;
  const bool Known = Object->Canvas == Canvas && Object->GetIndexBounds(Box);
  if (!Known)
    return false;
  HitAnywhere = Object->HitAnywhere();
  if (!HitAnywhere)
    Object->GetHitPieces(Pieces);
  return true;
}

const std::vector<TDrawAbstract*>&
TDrawingIndex::Candidates(const TRect& Area, TQuery Query,
                          std::vector<TDrawAbstract*>& Buffer) const {
  if (GridCandidates(Area, Buffer, Query))
    return Buffer;
  return List.Objects();
}

bool TDrawingIndex::GridCandidates(const TRect& Area, std::vector<TDrawAbstract*>& Out,
                                   TQuery Query) const {
  Out.clear();
  // An object listed twice is asked twice by a scan. An area over the whole
  // grid (the zoomed-out view) would gather and order nearly every object:
  // the scan of the list gives them in order at once.
  if (!Kept || BatchDepth > 0 || !List.HoldsEachOnce() ||
      (Query == TQuery::Area && Grid.CoveredBy(Area)) || !Grid.Collect(Area, Out, Query))
    return false;
  List.NumberForLookups(Out.size());
  if (Out.size() >= MinMarkedCandidates)
    OrderByMarks(Out);
  else
    OrderBySort(Out);
  return true;
}

void TDrawingIndex::OrderBySort(std::vector<TDrawAbstract*>& Candidates) const {
  PlacedCandidates.clear();
  for (TDrawAbstract* Object : Candidates)
    PlacedCandidates.emplace_back(List.PositionOfLive(Object), Object);
  // Sorting by position puts repeats of an object side by side, where the loop below drops them.
  std::sort(PlacedCandidates.begin(), PlacedCandidates.end());
  Candidates.clear();
  for (size_t I = 0; I < PlacedCandidates.size(); ++I)
    if (I == 0 || PlacedCandidates[I].second != PlacedCandidates[I - 1].second)
      Candidates.push_back(PlacedCandidates[I].second);
}

// A sort of many candidates costs more than a mark per candidate and a pass
// over one bit per listed object; repeats fall away on the way.
void TDrawingIndex::OrderByMarks(std::vector<TDrawAbstract*>& Candidates) const {
  const std::vector<TDrawAbstract*>& Items = List.Objects();
  const size_t Words = (Items.size() + 63) / 64;
  PositionMarks.assign(Words, 0);
  // A large drawing's candidates lie apart in memory: each is fetched a few
  // places before its position is read from it.
  constexpr size_t Ahead = 8;
  for (size_t At = 0; At < Candidates.size(); ++At) {
    if (At + Ahead < Candidates.size())
      __builtin_prefetch(Candidates[At + Ahead]);
    const TDrawAbstract* Object = Candidates[At];
    const int32_t Position = List.PositionOfLive(Object);
    if (Position >= 0)
      PositionMarks[static_cast<size_t>(Position) / 64] |= uint64_t{1} << (Position % 64);
  }
  Candidates.clear();
  for (size_t Word = 0; Word < Words; ++Word)
    for (uint64_t Bits = PositionMarks[Word]; Bits != 0; Bits &= Bits - 1)
      Candidates.push_back(Items[Word * 64 + static_cast<size_t>(std::countr_zero(Bits))]);
}

TDrawingIndex::TBatch::TBatch(TDrawingIndex& Index) : Batched(Index) {
  if (Batched.BatchDepth++ == 0)
    Batched.UnlistedInBatch = false;
}

TDrawingIndex::TBatch::~TBatch() {
  Q_ASSERT(Batched.BatchDepth > 0);
  if (--Batched.BatchDepth == 0)
    Batched.PlaceBatched();
}

void TDrawingIndex::Reserve(size_t More) { Grid.Reserve(More); }

// A load places its objects a few at a time, while they are still in the
// cache: placed all at the end, every object of a large drawing would be
// read from memory once more.
void TDrawingIndex::PlaceBatchedSoFar() {
  if (BatchDepth > 0)
    PlaceBatched();
}

void TDrawingIndex::PlaceBatched() {
  std::vector<TDrawAbstract*> Changed;
  Changed.swap(Batched);
  std::sort(Changed.begin(), Changed.end());
  Changed.erase(std::unique(Changed.begin(), Changed.end()), Changed.end());
  // Only listed objects are read: the others may be waiting to be freed.
  const bool AllListed = !UnlistedInBatch;
  Grid.BeginBulk(Changed.size());
  for (TDrawAbstract* Object : Changed)
    if (AllListed || List.Lists(Object))
      PlaceNow(Object);
  Grid.EndBulk();
}
