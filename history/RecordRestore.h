#pragma once

#include "history/ObjectRecords.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class TDrawDispecherPro;

// Records of some objects: null for an object that is not in the drawing.
using TRecordChanges = std::vector<std::pair<uint32_t, TRecordRef>>;

// Makes Dispatcher's drawing, whose records Records hold (changes noted in
// its journal aside), the drawing of Records with Changes applied, in
// Order, as a restore in full gives it: the same objects, order, links and
// bytes. Only the objects Changes names, those changed since Records were
// taken, those a load would not leave as they are (selected, showing
// handles, marked, hidden) and those naming any of them are read again; the
// rest stay in place. Scroll is the scroll position in effect (records are
// as at none). Records follow. False when the records do not agree with the
// drawing: the caller then restores in full. Areas, when given, receives
// the window areas the objects that left, moved or arrived covered before and
// cover after, so that a repaint of those alone shows the drawing restored;
// it is emptied when that is not known (the list was replaced whole, or an
// object does not know where it paints), and the whole screen is then to be
// repainted.
bool RestoreRecords(TDrawDispecherPro& Dispatcher, TObjectRecords& Records,
                    const TRecordChanges& Changes, const TOrder& Order, TPoint Scroll,
                    std::optional<std::vector<TRect>>* Areas = nullptr);
