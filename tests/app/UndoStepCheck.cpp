/*
 * Counts how often the undo stack's index moves during an event and then judges that event. If
 * steps were pushed, the drawings before and after each are compared; if a gesture ended without
 * one, the present drawing is compared with the last one the history took. AfterEvent has to be
 * called after every event, as it also resets the count.
 */
#include "tests/app/UndoStepCheck.h"

#include "app/Unit1.h"
#include "history/DrawingHistory.h"
#include "history/DrawingSnapshot.h"
#include "tests/app/CanonicalDrawing.h"

#include <QScrollBar>
#include <QUndoStack>
#include <algorithm>
#include <utility>

namespace {

// The events that end with the window comparing the drawing with what the
// history holds, when no button is held any more.
bool EndsGesture(TEditKind Kind) {
  switch (Kind) {
  case TEditKind::Release:
  case TEditKind::DoubleClick:
  case TEditKind::RightPress:
  case TEditKind::SatoLine:
  case TEditKind::SelectAll:
  case TEditKind::Arrow: return true;
  default: return false;
  }
}

bool Same(const TDrawingSnapshot& A, const TDrawingSnapshot& B) {
  return SameDrawing(A, A.ScrollPosition, B, B.ScrollPosition);
}

std::string Fault(TEditKind Kind, const char* What) {
  return std::string("undo step: ") + EditKindName(Kind) + " " + What;
}

} // namespace

TUndoStepCheck::TUndoStepCheck(TForm1& Owner) : Form(Owner) {
  // Context is the receiver, so the connection ends with this object and the lambda's pointer to
  // it cannot outlive it.
  QObject::connect(&Form.UndoStack(), &QUndoStack::indexChanged, &Context,
                   [this] { ++IndexChanges; });
}

// Of an event that pushed several steps, each one is asked.
std::string TUndoStepCheck::CheckPushed(TEditKind Kind, int Pushes) const {
  const QUndoStack& Stack = Form.UndoStack();
  // With the index at 5 and 2 pushes, steps 3 and 4 are checked.
  for (int Index = std::max(Stack.index() - Pushes, 0); Index < Stack.index(); ++Index) {
    const auto [Before, After] = Form.History().StepDrawings(Index);
    if (Before == nullptr || After == nullptr)
      return Fault(Kind, "pushed a step that holds no drawings");
    if (Same(*Before, *After))
      return Fault(Kind, "pushed a step that changes nothing");
  }
  return {};
}

std::string TUndoStepCheck::CheckUnchanged(TEditKind Kind) const {
  const std::shared_ptr<const TDrawingSnapshot> Held = Form.History().LastTaken();
  if (Held == nullptr)
    return {};
  TDrawingSnapshot Now = TDrawingSnapshot::Capture(Form.Dispatcher());
  // The live scroll goes into the snapshot because Same reads each drawing at its own scroll
  // position.
  Now.ScrollPosition = TPoint{Form.SBX().value(), Form.SBY().value()};
  if (!Same(Now, *Held))
    return Fault(Kind, "changed the drawing without a step");
  return {};
}

std::string TUndoStepCheck::AfterEvent(TEditKind Kind, bool Held) {
  // The count is cleared before the early return, so index moves by undo or redo are not taken for
  // pushes at the next event.
  const int Changes = std::exchange(IndexChanges, 0);
  if (Kind == TEditKind::Undo || Kind == TEditKind::Redo)
    return {};
  if (Changes > 0)
    return CheckPushed(Kind, Changes);
  // While the button is held a drag may have changed the drawing without a step yet.
  if (EndsGesture(Kind) && !Held)
    return CheckUnchanged(Kind);
  return {};
}
