#pragma once

#include <cstdint>

class TBlockPro;

// What became of the wire ends that a block's pins held.
struct RRewired {
  // Ends now held by a pin of the new block.
  int32_t Kept = 0;
  // Ends left free where their pin was.
  int32_t Freed = 0;
};

// Hands the wires of From's pins to To, which replaces From at the same
// place. Pins are matched by name (EqualNoCase, the key of a pin), direction
// and value type: a wire keeps its end attached when To has a free pin that
// matches, and the end moves onto it; otherwise the end stays free where it
// was. Afterwards no pin of From holds a wire, so From can be deleted. Every
// matched pair joins the same kinds of pins as before, so the nets stay as
// valid as they were.
RRewired MoveWires(TBlockPro& From, TBlockPro& To);
