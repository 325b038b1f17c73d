/*
 * Compares drawings regardless of scroll position and, if need be, of list order: a snapshot is
 * restored into a scratch dispatcher, shifted by its negated scroll, optionally sorted by
 * HistoryId, and captured again.
 */
#include "tests/app/CanonicalDrawing.h"

#include "diagram/CADDispatcher.h"
#include "drawing/DrawAbstract.h"
#include "history/DrawingSnapshot.h"
#include "platform/ScreenBuffer.h"

#include <algorithm>
#include <vector>

TDrawingSnapshot CanonicalDrawing(const TDrawingSnapshot& Snapshot, TPoint Scroll, bool ById) {
  // Declared before the dispatcher that is attached to it, so it is destroyed after it.
  TScreenBuffer Screen(320, 240);
  TCADDrawDispecher Scratch;
  Scratch.AttachScreen(Screen);
  TDrawDispecherPro::TEventScope Scope(Scratch);
  Snapshot.Restore(Scratch);
  std::vector<TDrawAbstract*> Order = Scratch.Objects();
  for (TDrawAbstract* Object : Order)
    Object->ShiftOrigin(TPoint{-Scroll.X, -Scroll.Y});
  if (ById) {
    std::stable_sort(Order.begin(), Order.end(),
                     [](const TDrawAbstract* A, const TDrawAbstract* B) {
                       return A->HistoryId < B->HistoryId;
                     });
    Scratch.ReplaceList(Order);
  }
  return TDrawingSnapshot::Capture(Scratch);
}

bool SameDrawing(const TDrawingSnapshot& A, TPoint ScrollA, const TDrawingSnapshot& B,
                 TPoint ScrollB) {
  // Both sides are put in the same form each time; the sorted comparison runs only if the lists
  // differ in their own order.
  return CanonicalDrawing(A, ScrollA, false) == CanonicalDrawing(B, ScrollB, false) ||
         CanonicalDrawing(A, ScrollA, true) == CanonicalDrawing(B, ScrollB, true);
}
