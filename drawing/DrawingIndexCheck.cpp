// The drawing index's checker: the grid against a full scan of the list.

#include "drawing/DrawingIndex.h"

#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "drawing/ObjectList.h"
#include "drawing/PaintArea.h"
#include "platform/Canvas.h"

#include <QImage>
#include <algorithm>

namespace {

std::string NameAt(const TObjectList& List, int32_t Position) {
  return "object " + std::to_string(Position) + " (" + List.Item(Position)->ClassName() + ")";
}

// Empty when Candidates are in list order and hold every listed object that
// Needed asks for.
template <typename TNeeded>
std::string Missing(const TObjectList& List, const std::vector<TDrawAbstract*>& Candidates,
                    const TNeeded& Needed, const std::string& What) {
  // Must come before the search below, which needs rising positions. Equal positions fail too, so
  // a repeated candidate is reported as well.
  for (size_t I = 1; I < Candidates.size(); ++I)
    if (List.IndexOf(Candidates[I - 1]) >= List.IndexOf(Candidates[I]))
      return What + ": candidates out of list order";
  for (int32_t Position = 0; Position < List.Count(); ++Position)
    if (Needed(List.Item(Position)) &&
        !std::binary_search(Candidates.begin(), Candidates.end(), List.Item(Position),
                            [&List](const TDrawAbstract* A, const TDrawAbstract* B) {
                              return List.IndexOf(A) < List.IndexOf(B);
                            }))
      return What + ": " + NameAt(List, Position) + " is not a candidate";
  return {};
}

// An object on another canvas or without known bounds counts as painting, so the grid has to give
// it. Otherwise both areas leave out their right and bottom edges: bounds from 0 to 10 do not meet
// a window from 10 to 20. The last two tests drop empty bounds, which could otherwise pass while
// lying inside the window.
bool PaintsIn(TDrawAbstract& Object, const TCanvas* Canvas, const TRect& Window) {
  TRect Bounds;
  return Object.Canvas != Canvas || !Object.GetPaintBounds(Bounds) ||
         (Bounds.Left < Window.Right && Window.Left < Bounds.Right && Bounds.Top < Window.Bottom &&
          Window.Top < Bounds.Bottom && Bounds.Left < Bounds.Right && Bounds.Top < Bounds.Bottom);
}

} // namespace

std::string TDrawingIndex::CheckAgainstFullScan(const TPoint& P, const TRect& Area) const {
  // Every search scans the list.
  if (!Kept)
    return {};
  if (std::string Fault = CheckStoredPlaces(); !Fault.empty())
    return Fault;
  return CheckCandidates(P, Area);
}

std::string TDrawingIndex::CheckStoredPlaces() const {
  for (int32_t Position = 0; Position < List.Count(); ++Position) {
    TDrawAbstract* Object = List.Item(Position);
    TRect Box;
    std::vector<TRect> Pieces;
    bool HitAnywhere = false;
    const bool Known = CurrentPlace(Object, Box, Pieces, HitAnywhere);
    bool StoredKnown = false;
    TRect Stored;
    if (!Grid.StoredBox(Object, StoredKnown, Stored))
      return NameAt(List, Position) + " is not in the index";
    // The box is compared only when it is known on both sides; without bounds its value means
    // nothing.
    if (StoredKnown != Known || (Known && Stored != Box))
      return NameAt(List, Position) + ": the index holds an outdated box";
    if (Grid.StoredHitAnywhere(Object) != HitAnywhere)
      return NameAt(List, Position) + ": the index does not know whether it is hit anywhere";
    if (Known && Grid.StoredHitPieces(Object) != Pieces)
      return NameAt(List, Position) + ": the index holds outdated hit pieces";
  }
  return {};
}

std::string TDrawingIndex::CheckCandidates(const TPoint& P, const TRect& Area) const {
  std::vector<TDrawAbstract*> Candidates;
  // A one-point area, as both corners are included. When the grid does not answer, a search scans
  // the list itself and there is nothing to compare.
  if (GridCandidates({P.X, P.Y, P.X, P.Y}, Candidates, TQuery::Hit)) {
    const std::string Fault = Missing(
        List, Candidates, [&P](TDrawAbstract* Object) { return Object->MayBeHitAt(P); },
        "hit test");
    if (!Fault.empty())
      return Fault;
  }
  if (Canvas == nullptr || ZoomFactor <= 0)
    return {};
  const QImage* Image = Canvas->Target();
  if (Image == nullptr)
    return {};
  // Only the width decides whether Area counts as empty.
  const TRect Window =
      Area.Left < Area.Right ? Area : TRect{0, 0, Image->width(), Image->height()};
  // The grid is asked in drawing units while PaintsIn compares in window units, so this also
  // checks the conversion between them.
  if (!GridCandidates(DrawingAreaOf(*Canvas, Window), Candidates, TQuery::Area))
    return {};
  const TCanvas* Painted = Canvas;
  return Missing(
      List, Candidates,
      [Painted, &Window](TDrawAbstract* Object) { return PaintsIn(*Object, Painted, Window); },
      "repaint");
}
