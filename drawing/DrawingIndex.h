#pragma once

// Which listed objects a search by place must ask: one interface over the
// grid of the listed objects' boxes and a plain scan of the list. The answer
// is always in list order, each object once; the grid answers when it can,
// the list otherwise, and no caller tells the two apart.

#include "drawing/SpatialIndex.h"
#include "platform/Types.h"

#include <cstdint>
#include <string>
#include <vector>

class TCanvas;
class TDrawAbstract;
class TObjectList;

class TDrawingIndex {
public:
  using TQuery = TSpatialIndex::TQuery;

  // Canvas is the dispatcher's canvas as it is set at each call: an object
  // on another canvas is always asked and painted.
  TDrawingIndex(const TObjectList& List, TCanvas* const& Canvas);
  TDrawingIndex(const TDrawingIndex&) = delete;
  TDrawingIndex& operator=(const TDrawingIndex&) = delete;

  // Object, listed, may paint or be hit elsewhere now.
  void Place(TDrawAbstract* Object);
  // An entry of Object has left the list (the object may still be listed).
  void Unlisted(const TDrawAbstract* Object);
  // No object is listed any more.
  void RemoveAll();
  // The list is never to be searched by place (a drawing read apart for what
  // it holds): nothing is placed from now on, and searches scan the list.
  void KeepNone();

  // The listed objects that a search anywhere in Area (drawing units, both
  // corners included) must ask, each once, in list order: Buffer, filled,
  // or the list itself. Read the answer by position: the list may change
  // while its objects are asked.
  const std::vector<TDrawAbstract*>& Candidates(const TRect& Area, TQuery Query,
                                                std::vector<TDrawAbstract*>& Buffer) const;

  // Room for More objects more, placed for the first time.
  void Reserve(size_t More);
  // Places the objects a batch has gathered so far; the batch stays open.
  void PlaceBatchedSoFar();

  // While open, objects are not placed one by one: those whose boxes changed
  // are placed once each when the outermost batch closes, and searches in
  // between scan the list. Open around a load, whose objects move and grow
  // several times each as they are read and prepared.
  class TBatch {
  public:
    explicit TBatch(TDrawingIndex& Index);
    ~TBatch();
    TBatch(const TBatch&) = delete;
    TBatch& operator=(const TBatch&) = delete;

  private:
    TDrawingIndex& Batched;
  };

  // Empty when the grid agrees with the objects (or none is kept), otherwise what disagrees
  // first: an object whose stored box is not what it reports now, an object
  // a hit test at P (drawing units) must ask or a repaint of Area (window
  // units; the canvas's image when empty) must paint that the grid does not
  // give, or candidates out of list order.
  std::string CheckAgainstFullScan(const TPoint& P, const TRect& Area) const;

private:
  // The grid's candidates in list order; false when the grid cannot answer
  // (a batch is open, the list holds an object twice, or Area covers so many
  // cells that a scan is cheaper).
  bool GridCandidates(const TRect& Area, std::vector<TDrawAbstract*>& Out, TQuery Query) const;
  void OrderBySort(std::vector<TDrawAbstract*>& Candidates) const;
  void OrderByMarks(std::vector<TDrawAbstract*>& Candidates) const;
  // Where Object is to be placed now; false when it has no box to be found
  // by (another canvas, or no bounds known).
  bool CurrentPlace(TDrawAbstract* Object, TRect& Box, std::vector<TRect>& Pieces,
                    bool& HitAnywhere) const;
  void PlaceNow(TDrawAbstract* Object);
  void PlaceBatched();
  std::string CheckStoredPlaces() const;
  std::string CheckCandidates(const TPoint& P, const TRect& Area) const;

  const TObjectList& List;
  TCanvas* const& Canvas;
  TSpatialIndex Grid;
  std::vector<TRect> HitPieces;
  // Buffers of the ordering of candidates.
  mutable std::vector<uint64_t> PositionMarks;
  mutable std::vector<std::pair<int32_t, TDrawAbstract*>> PlacedCandidates;
  int32_t BatchDepth = 0;
  bool Kept = true;
  // Objects whose boxes changed while a batch was open; may repeat objects
  // and hold objects since taken out of the list (never freed before the
  // batch closes, as a batch lies inside an event scope).
  std::vector<TDrawAbstract*> Batched;
  // Whether an object has left the list since the outermost batch opened;
  // until one does, every object batched is still listed.
  bool UnlistedInBatch = false;
};
