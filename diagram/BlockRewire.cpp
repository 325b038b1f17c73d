#include "diagram/BlockRewire.h"

#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/ConnectAttach.h"
#include "drawing/NotResizeRect.h"
#include "support/Mystr.h"

namespace {

bool SameKind(const TInOut& A, const TInOut& B) {
  return A.Label != nullptr && B.Label != nullptr && EqualNoCase(A.Label->Text, B.Label->Text) &&
         A.IsInput == B.IsInput && A.ValueType == B.ValueType;
}

TInOut* FreeMatch(const TInOut& Old, const TBlockPro& To) {
  for (int32_t I = 0; I < To.PinCount(); ++I) {
    TInOut* Candidate = To.Pin(I);
    if (Candidate->Connect == nullptr && SameKind(Old, *Candidate))
      return Candidate;
  }
  return nullptr;
}

} // namespace

RRewired MoveWires(TBlockPro& From, TBlockPro& To) {
  RRewired Result;
  for (int32_t I = 0; I < From.PinCount(); ++I) {
    TInOut* Old = From.Pin(I);
    TCADConnect* Wire = Old->Connect;
    TConnectPoint* End = Old->ConnectPoint;
    if (Wire == nullptr)
      continue;
    Old->Link(nullptr, nullptr);
    TInOut* New = End != nullptr ? FreeMatch(*Old, To) : nullptr;
    if (New == nullptr) {
      ++Result.Freed;
      continue;
    }
    Wire->Erase();
    Wire->MovePoint(End, New->AttachPlace());
    New->Link(Wire, End);
    Wire->Paint();
    ++Result.Kept;
  }
  return Result;
}
