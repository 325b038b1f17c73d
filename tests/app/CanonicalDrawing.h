#pragma once

#include "platform/Types.h"

class TDrawingSnapshot;

// Snapshot, taken at the scroll position Scroll, as the undo checks compare
// drawings: at scroll (0, 0), with nothing selected (a selected rectangle's
// handles take list places, which the records name), and its objects in the
// order of their HistoryId, as the painting order alone is no change.
TDrawingSnapshot CanonicalDrawing(const TDrawingSnapshot& Snapshot, TPoint Scroll);
