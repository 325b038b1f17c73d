#pragma once

#include "diagram/BlockRewire.h"

#include <cstdint>
#include <vector>

class TBlockPro;
class TBlockResourceContainer;
class TDrawDispecherPro;

// What an update of blocks from the library did.
struct RBlockUpdate {
  // Blocks rebuilt from their type.
  int32_t Updated = 0;
  // Blocks whose type is not in the library, left as they are.
  int32_t Unknown = 0;
  // The wire ends of the rebuilt blocks: kept on a pin, or left free.
  RRewired Wires;
};

// Rebuilds every block of Blocks that differs from its type in Library
// (ChangedTypeOf) from that type, at the same place, with the same caption,
// mirroring and selection; its wires follow MoveWires. The rebuilt block
// takes the end of the list; the old one is deleted (freed when the
// outermost event scope ends, which the caller holds). Blocks must be in
// Drawing.
RBlockUpdate UpdateBlocks(TDrawDispecherPro& Drawing, const std::vector<TBlockPro*>& Blocks,
                          const TBlockResourceContainer& Library);

// Every block of Drawing, in list order.
std::vector<TBlockPro*> BlocksOf(const TDrawDispecherPro& Drawing);
// How many blocks of Drawing differ from their type in Library.
int32_t CountChangedBlocks(const TDrawDispecherPro& Drawing, const TBlockResourceContainer& Library);
