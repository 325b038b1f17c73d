#include "library/BlockUpdate.h"

#include "diagram/Block.h"
#include "diagram/ConnectAttach.h"
#include "drawing/Dispatcher.h"
#include "drawing/NotResizeRect.h"
#include "library/BlockResource.h"
#include "library/BlockResourceContainer.h"
#include "library/TypeDifference.h"

#include <algorithm>

namespace {

// The pins change sides without painting: the block is not drawn yet.
void Mirror(TBlockPro& Block) {
  Block.Mirrored = true;
  for (int32_t I = 0; I < Block.PinCount(); ++I) {
    Block.Pin(I)->Layout();
    Block.Pin(I)->PlaceLabel();
  }
}

TBlockPro* Rebuild(TDrawDispecherPro& Drawing, TBlockPro& Old, const TBlockResource& Type,
                   RRewired& Wires) {
  TBlockPro* New = Type.CreateBlock({Old.Left(), Old.Top()}, Drawing).release();
  if (Old.CaptionText != nullptr)
    New->SetCaption(std::string(Old.CaptionText->Text));
  if (Old.Mirrored)
    Mirror(*New);
  New->Prepare();
  Drawing.AddObject(New);
  const RRewired Moved = MoveWires(Old, *New);
  Wires.Kept += Moved.Kept;
  Wires.Freed += Moved.Freed;
  const bool WasSelected = Old.Selected;
  if (WasSelected)
    Old.Unselect();
  Old.Delete();
  if (WasSelected)
    New->Select();
  New->Paint();
  return New;
}

} // namespace

RBlockUpdate UpdateBlocks(TDrawDispecherPro& Drawing, const std::vector<TBlockPro*>& Blocks,
                          const TBlockResourceContainer& Library) {
  RBlockUpdate Result;
  TDrawDispecherPro::TEventScope Scope(Drawing);
  for (TBlockPro* Block : Blocks) {
    if (Library.FindType(Block->TypeText != nullptr ? Block->TypeText->Text : std::string()) ==
        nullptr) {
      ++Result.Unknown;
      continue;
    }
    if (const TBlockResource* Type = ChangedTypeOf(*Block, Library)) {
      Rebuild(Drawing, *Block, *Type, Result.Wires);
      ++Result.Updated;
    }
  }
  return Result;
}

std::vector<TBlockPro*> BlocksOf(const TDrawDispecherPro& Drawing) {
  std::vector<TBlockPro*> Result;
  for (TDrawAbstract* Object : Drawing.Objects())
    if (TBlockPro* Block = AsBlock(Object))
      Result.push_back(Block);
  return Result;
}

int32_t CountChangedBlocks(const TDrawDispecherPro& Drawing,
                           const TBlockResourceContainer& Library) {
  const std::vector<TBlockPro*> Blocks = BlocksOf(Drawing);
  return static_cast<int32_t>(std::count_if(Blocks.begin(), Blocks.end(), [&](TBlockPro* Block) {
    return ChangedTypeOf(*Block, Library) != nullptr;
  }));
}
