#include "document/Alignment.h"

#include <algorithm>
#include <numeric>

namespace {

int32_t CentreX(const TRect& R) { return (R.Left + R.Right) / 2; }
int32_t CentreY(const TRect& R) { return (R.Top + R.Bottom) / 2; }

// Each box's place along one axis, and the place it should have.
std::vector<TPoint> Moves(const std::vector<TRect>& Boxes, bool Horizontal,
                          int32_t (*Place)(const TRect&), int32_t Target) {
  std::vector<TPoint> Result;
  for (const TRect& R : Boxes) {
    const int32_t By = Target - Place(R);
    Result.push_back(Horizontal ? TPoint{By, 0} : TPoint{0, By});
  }
  return Result;
}

std::vector<TPoint> Distribute(const std::vector<TRect>& Boxes, bool Horizontal) {
  const auto Centre = Horizontal ? CentreX : CentreY;
  std::vector<size_t> Order(Boxes.size());
  std::iota(Order.begin(), Order.end(), size_t{0});
  std::stable_sort(Order.begin(), Order.end(),
                   [&](size_t A, size_t B) { return Centre(Boxes[A]) < Centre(Boxes[B]); });
  const int64_t First = Centre(Boxes[Order.front()]);
  const int64_t Span = Centre(Boxes[Order.back()]) - First;
  const auto Gaps = static_cast<int64_t>(Boxes.size() - 1);
  std::vector<TPoint> Result(Boxes.size());
  for (size_t K = 0; K < Order.size(); ++K) {
    const auto Wanted = static_cast<int32_t>(First + Span * static_cast<int64_t>(K) / Gaps);
    const int32_t By = Wanted - Centre(Boxes[Order[K]]);
    Result[Order[K]] = Horizontal ? TPoint{By, 0} : TPoint{0, By};
  }
  return Result;
}

int32_t Left(const TRect& R) { return R.Left; }
int32_t Right(const TRect& R) { return R.Right; }
int32_t Top(const TRect& R) { return R.Top; }
int32_t Bottom(const TRect& R) { return R.Bottom; }

int32_t Extreme(const std::vector<TRect>& Boxes, int32_t (*Place)(const TRect&), bool Least) {
  int32_t Result = Place(Boxes.front());
  for (const TRect& R : Boxes)
    Result = Least ? std::min(Result, Place(R)) : std::max(Result, Place(R));
  return Result;
}

} // namespace

std::vector<TPoint> AlignmentMoves(const std::vector<TRect>& Boxes, TAlignment How) {
  const bool Distributes =
      How == TAlignment::DistributeHorizontally || How == TAlignment::DistributeVertically;
  if (Boxes.size() < (Distributes ? 3u : 2u))
    return std::vector<TPoint>(Boxes.size());
  switch (How) {
  case TAlignment::Left: return Moves(Boxes, true, Left, Extreme(Boxes, Left, true));
  case TAlignment::Right: return Moves(Boxes, true, Right, Extreme(Boxes, Right, false));
  case TAlignment::Top: return Moves(Boxes, false, Top, Extreme(Boxes, Top, true));
  case TAlignment::Bottom: return Moves(Boxes, false, Bottom, Extreme(Boxes, Bottom, false));
  case TAlignment::CentresOnVertical: return Moves(Boxes, true, CentreX, CentreX(Boxes.front()));
  case TAlignment::CentresOnHorizontal:
    return Moves(Boxes, false, CentreY, CentreY(Boxes.front()));
  case TAlignment::DistributeHorizontally: return Distribute(Boxes, true);
  case TAlignment::DistributeVertically: break;
  }
  return Distribute(Boxes, false);
}
