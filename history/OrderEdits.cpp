#include "history/OrderEdits.h"

#include "drawing/DrawAbstract.h"
#include "drawing/Selection.h"

#include <algorithm>

namespace {

uint32_t IdOfListed(TDrawAbstract& Object) { return IsHandle(Object) ? 0 : HistoryIdOf(Object); }

template <class T, class Position> bool Ascending(const std::vector<T>& Items, Position Of, size_t Bound) {
  for (size_t K = 0; K < Items.size(); ++K)
    if (Of(Items[K]) < 0 || static_cast<size_t>(Of(Items[K])) >= Bound ||
        (K > 0 && Of(Items[K - 1]) >= Of(Items[K])))
      return false;
  return true;
}

// Copies the entries of an order that stay, in runs between those taken out.
class TKeptCopy {
public:
  TKeptCopy(const std::vector<uint32_t>& From, const std::vector<int32_t>& Out, std::vector<uint32_t>& To)
      : Source(From), TakenOut(Out), Target(To) {}

  // Copies Count entries that stay; false when fewer are left.
  bool Copy(size_t Count) {
    while (Count > 0) {
      SkipTakenOut();
      const size_t Stop = Next < TakenOut.size() ? static_cast<size_t>(TakenOut[Next]) : Source.size();
      const size_t Run = std::min(Count, Stop - At);
      if (Run == 0)
        return false;
      Target.insert(Target.end(), Source.begin() + static_cast<std::ptrdiff_t>(At),
                    Source.begin() + static_cast<std::ptrdiff_t>(At + Run));
      At += Run;
      Count -= Run;
    }
    return true;
  }
  void CopyRest() {
    SkipTakenOut();
    Copy(Source.size() - At - (TakenOut.size() - Next));
  }

private:
  void SkipTakenOut() {
    while (Next < TakenOut.size() && At == static_cast<size_t>(TakenOut[Next])) {
      ++At;
      ++Next;
    }
  }

  const std::vector<uint32_t>& Source;
  const std::vector<int32_t>& TakenOut;
  std::vector<uint32_t>& Target;
  size_t At = 0;
  size_t Next = 0;
};

} // namespace

REditedOrder ApplyEdits(const TOrder& Before, const TChangeJournal::RListChange& Change) {
  const size_t Size = Before->size() - std::min(Before->size(), Change.TakenOut.size()) + Change.PutIn.size();
  if (Change.TakenOut.size() > Before->size() ||
      !Ascending(Change.TakenOut, [](int32_t At) { return At; }, Before->size()) ||
      !Ascending(Change.PutIn, [](const auto& Entry) { return Entry.first; }, Size))
    return {};
  REditedOrder Result;
  auto Order = std::make_shared<std::vector<uint32_t>>();
  Order->reserve(Size);
  TKeptCopy Kept(*Before, Change.TakenOut, *Order);
  for (const auto& [At, Object] : Change.PutIn) {
    if (!Kept.Copy(static_cast<size_t>(At) - Order->size()))
      return {};
    const uint32_t Id = IdOfListed(*Object);
    if (Id != 0)
      Result.Arrived.push_back(Id);
    Order->push_back(Id);
  }
  Kept.CopyRest();
  std::vector<uint32_t> Back = Result.Arrived;
  std::sort(Back.begin(), Back.end());
  for (const int32_t At : Change.TakenOut)
    if (const uint32_t Id = (*Before)[static_cast<size_t>(At)];
        Id != 0 && !std::binary_search(Back.begin(), Back.end(), Id))
      Result.Gone.push_back(Id);
  Result.Order = std::move(Order);
  return Result;
}
