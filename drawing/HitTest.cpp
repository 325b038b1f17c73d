#include "drawing/HitTest.h"

#include "drawing/DrawAbstract.h"
#include "drawing/DrawingIndex.h"

TDrawAbstract* TopmostAt(const TDrawingIndex& Index, const TPoint& P,
                         std::vector<TDrawAbstract*>& Buffer) {
  std::vector<TDrawAbstract*> Own;
  Own.swap(Buffer);
  // Hit tests insert connector points and so move index entries: the grid's
  // candidates are a copy, and the list is read by position.
  const std::vector<TDrawAbstract*>& Candidates =
      Index.Candidates({P.X, P.Y, P.X, P.Y}, TDrawingIndex::TQuery::Hit, Own);
  TDrawAbstract* Result = nullptr;
  for (size_t At = 0; At < Candidates.size(); ++At) {
    TDrawAbstract* Object = Candidates[At];
    if (Object->MayBeHitAt(P) && Object->IsPointIn(P))
      Result = Object;
  }
  Buffer.swap(Own);
  return Result;
}
