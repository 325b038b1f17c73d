#pragma once

// The painting order after the list edits a dispatcher's journal noted,
// worked out from the order before them: a gesture that raised one object
// or added a few costs those edits, not a read of every listed object.

#include "drawing/ChangeJournal.h"
#include "history/ObjectRecords.h"

#include <cstdint>
#include <vector>

struct REditedOrder {
  // Null when the edits do not fit the order they are applied to.
  TOrder Order;
  // The ids of the order before that the edits took out for good.
  std::vector<uint32_t> Gone;
  // The ids the edits put in and left there, in turn.
  std::vector<uint32_t> Arrived;
};

// Before with Change made to it. An object put in is named by its HistoryId
// (given one when it has none; 0 for a handle, as OrderOf names it).
REditedOrder ApplyEdits(const TOrder& Before, const TChangeJournal::RListChange& Change);
