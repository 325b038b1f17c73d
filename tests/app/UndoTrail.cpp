/*
 * Checks that undoing and redoing give back the drawings seen while editing. AfterEvent runs after
 * each event and reads how often the stack's index moved: an undo or redo is compared with the
 * recorded step, a push is recorded through NotePushes, and otherwise a changed drawing joins Seen
 * as one more possible start. Steps has to match the stack entry for entry. WalkWholeHistory moves
 * the stack itself, then resets the shared state so that AfterEvent can go on.
 */
#include "tests/app/UndoTrail.h"

#include "app/Unit1.h"
#include "diagram/CADDispatcher.h"
#include "drawing/DrawAbstract.h"
#include "history/DrawingSnapshot.h"
#include "tests/app/CanonicalDrawing.h"

#include <QScrollBar>
#include <QUndoStack>
#include <algorithm>

TUndoTrail::TUndoTrail(TForm1& Owner) : Form(Owner) {
  // Without this the first step pushed would have no known start, and CheckUndone would accept
  // whatever its undo gives.
  Seen.push_back(Take());
  QObject::connect(&Form.UndoStack(), &QUndoStack::indexChanged, &Context,
                   [this] { ++IndexChanges; });
}

TUndoTrail::RSeen TUndoTrail::Take() const {
  return {std::make_shared<const TDrawingSnapshot>(TDrawingSnapshot::Capture(Form.Dispatcher())),
          TPoint{Form.SBX().value(), Form.SBY().value()},
          std::nullopt, std::nullopt};
}

// The drawing's file bytes as they would be at scroll position (0, 0), with
// nothing selected, in its own order or in its objects' (CanonicalDrawing):
// scrolling moves every object, undo restores at the scroll in effect, and
// the last step keeps its own painting order, which hovering may have
// changed since.
const QByteArray& TUndoTrail::RSeen::Bytes(bool ById) const {
  std::optional<QByteArray>& Kept = ById ? InObjectOrder : InOwnOrder;
  if (!Kept)
    Kept = CanonicalDrawing(*Snapshot, Scroll, ById).DrawingBytes();
  return *Kept;
}

bool TUndoTrail::RSeen::Same(const RSeen& Other) const {
  return Bytes(false) == Other.Bytes(false) || Bytes(true) == Other.Bytes(true);
}

// Index is the stack's index after the undo: going from 3 to 2 checks Steps[2], called step 3 in
// the message.
std::string TUndoTrail::CheckUndone(int Index) {
  if (static_cast<size_t>(Index) >= Steps.size())
    return "undo: step " + std::to_string(Index + 1) + " was not seen being pushed";
  const std::vector<RSeen>& Starts = Steps[static_cast<size_t>(Index)].Starts;
  if (Starts.empty())
    return {};
  const RSeen Now = Take();
  if (std::any_of(Starts.begin(), Starts.end(), [&](const RSeen& S) { return S.Same(Now); }))
    return {};
  return "undo: undoing step " + std::to_string(Index + 1) + " of " +
         std::to_string(Steps.size()) + " gives a drawing it did not start from";
}

std::string TUndoTrail::CheckRedone(int Index) {
  if (Index < 0 || static_cast<size_t>(Index) >= Steps.size())
    return "undo: step " + std::to_string(Index + 1) + " was not seen being pushed";
  const std::optional<RSeen>& After = Steps[static_cast<size_t>(Index)].After;
  if (!After || Take().Same(*After))
    return {};
  return "undo: redoing step " + std::to_string(Index + 1) + " of " +
         std::to_string(Steps.size()) + " gives another drawing than the step made";
}

// Pushing drops the steps that could be redone from From on, and the oldest
// steps beyond the stack's bound.
void TUndoTrail::NotePushes(int Pushes, int From) {
  Steps.resize(static_cast<size_t>(std::clamp(From, 0, static_cast<int>(Steps.size()))));
  Steps.push_back({Seen, std::nullopt});
  // Of three pushes the first has Starts only, the second nothing, the third After only; a single
  // push has both.
  for (int I = 1; I < Pushes; ++I)
    Steps.emplace_back();
  Steps.back().After = Take();
  while (Steps.size() > static_cast<size_t>(Form.UndoStack().count()))
    Steps.pop_front();
  Seen = {*Steps.back().After};
}

std::string TUndoTrail::AfterEvent(TEditKind Kind) {
  const int Changes = std::exchange(IndexChanges, 0);
  const int Index = Form.UndoStack().index();
  const int From = std::exchange(IndexBefore, Index);
  if (Changes > 0 && (Kind == TEditKind::Undo || Kind == TEditKind::Redo)) {
    // Undoing Steps[2] leaves the index at 2, redoing it leaves 3, hence the - 1 for a redo.
    std::string Wrong = Kind == TEditKind::Undo ? CheckUndone(Index) : CheckRedone(Index - 1);
    Seen = {Take()};
    return Wrong;
  }
  if (Changes > 0) {
    NotePushes(Changes, From);
    if (Steps.size() != static_cast<size_t>(Form.UndoStack().count()))
      return "undo: the stack holds " + std::to_string(Form.UndoStack().count()) +
             " steps, " + std::to_string(Steps.size()) + " were seen";
    return {};
  }
  RSeen Now = Take();
  // Compares the snapshots as taken, so no costly comparable form is built at every event.
  if (Seen.empty() || Seen.back().Scroll != Now.Scroll || *Seen.back().Snapshot != *Now.Snapshot)
    Seen.push_back(std::move(Now));
  return {};
}

std::string TUndoTrail::WalkWholeHistory() {
  QUndoStack& Stack = Form.UndoStack();
  for (int Index = Stack.index(); Index > 0; --Index) {
    Stack.undo();
    if (std::string Wrong = CheckUndone(Index - 1); !Wrong.empty())
      return Wrong;
  }
  for (int Index = 0; Index < Stack.count(); ++Index) {
    Stack.redo();
    if (std::string Wrong = CheckRedone(Index); !Wrong.empty())
      return Wrong;
  }
  // The walk's own undos and redos were counted too; left standing, they would look like pushes to
  // the next AfterEvent.
  IndexChanges = 0;
  IndexBefore = Stack.index();
  Seen = {Take()};
  return {};
}
