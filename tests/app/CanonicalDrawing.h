#pragma once

#include "platform/Types.h"

class TDrawingSnapshot;

// Snapshot, taken at the scroll position Scroll, as the undo checks compare
// drawings: at scroll (0, 0), with nothing selected (a selected rectangle's
// handles take list places, which the records name), and, ById, its objects
// in the order of their HistoryId.
TDrawingSnapshot CanonicalDrawing(const TDrawingSnapshot& Snapshot, TPoint Scroll, bool ById);

// Whether two drawings, each taken at its scroll, are one drawing with at
// most its painting order changed: in their own order, or in their objects'
// order (which a load gives new objects, so that is asked too).
bool SameDrawing(const TDrawingSnapshot& A, TPoint ScrollA, const TDrawingSnapshot& B,
                 TPoint ScrollB);
