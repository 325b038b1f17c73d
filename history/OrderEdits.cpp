#include "history/OrderEdits.h"

#include "drawing/DrawAbstract.h"
#include "drawing/Selection.h"

#include <algorithm>

namespace {

using TEdits = std::vector<TChangeJournal::RListEdit>;

// Whether the entry the edit at Index put in is still listed after the
// later edits: followed along as they shift it, until one takes it out.
bool Stays(const TEdits& Edits, size_t Index) {
  int32_t At = Edits[Index].At;
  for (size_t Later = Index + 1; Later < Edits.size(); ++Later) {
    const TChangeJournal::RListEdit& Edit = Edits[Later];
    if (Edit.Inserted != nullptr) {
      At += Edit.At <= At ? 1 : 0;
    } else if (Edit.At == At) {
      return false;
    } else {
      At -= Edit.At < At ? 1 : 0;
    }
  }
  return true;
}

uint32_t IdOfListed(TDrawAbstract& Object) { return IsHandle(Object) ? 0 : HistoryIdOf(Object); }

} // namespace

REditedOrder ApplyEdits(const TOrder& Before, const TEdits& Edits) {
  REditedOrder Result;
  auto Order = std::make_shared<std::vector<uint32_t>>(*Before);
  std::vector<uint32_t> TakenOut;
  for (size_t K = 0; K < Edits.size(); ++K) {
    const TChangeJournal::RListEdit& Edit = Edits[K];
    const auto At = static_cast<size_t>(std::max(Edit.At, 0));
    if (Edit.At < 0 || At > Order->size() || (Edit.Inserted == nullptr && At == Order->size()))
      return {};
    if (Edit.Inserted == nullptr) {
      if ((*Order)[At] != 0)
        TakenOut.push_back((*Order)[At]);
      Order->erase(Order->begin() + static_cast<std::ptrdiff_t>(At));
      continue;
    }
    // An entry taken out later gets a placeholder: its object may be gone.
    const uint32_t Id = Stays(Edits, K) ? IdOfListed(*Edit.Inserted) : 0;
    if (Id != 0)
      Result.Arrived.push_back(Id);
    Order->insert(Order->begin() + static_cast<std::ptrdiff_t>(At), Id);
  }
  std::vector<uint32_t> Back = Result.Arrived;
  std::sort(Back.begin(), Back.end());
  for (const uint32_t Id : TakenOut)
    if (!std::binary_search(Back.begin(), Back.end(), Id))
      Result.Gone.push_back(Id);
  Result.Order = std::move(Order);
  return Result;
}
