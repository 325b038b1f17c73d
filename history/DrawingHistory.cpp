#include "history/DrawingHistory.h"

#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "platform/ScreenBuffer.h"

#include <QUndoCommand>

namespace {

// One completed gesture: the drawing before and after it.
class TSnapshotStep final : public QUndoCommand {
public:
  TSnapshotStep(TDrawingHistory& Owner, std::shared_ptr<const TDrawingSnapshot> Before,
                std::shared_ptr<const TDrawingSnapshot> After, const QString& Text)
      : QUndoCommand(Text), History(Owner), BeforeStep(std::move(Before)),
        AfterStep(std::move(After)) {}

  void undo() override { History.Restore(BeforeStep); }
  const std::shared_ptr<const TDrawingSnapshot>& Before() const { return BeforeStep; }
  const std::shared_ptr<const TDrawingSnapshot>& After() const { return AfterStep; }
  // The first redo comes with the push, when the drawing already is AfterStep.
  void redo() override {
    if (Pushed)
      History.Restore(AfterStep);
    Pushed = true;
  }

private:
  TDrawingHistory& History;
  std::shared_ptr<const TDrawingSnapshot> BeforeStep;
  std::shared_ptr<const TDrawingSnapshot> AfterStep;
  bool Pushed = false;
};

} // namespace

TDrawingHistory::TDrawingHistory(TDrawDispecherPro& Drawing) : Dispatcher(Drawing) {
  Commands.setUndoLimit(UndoLimit);
}

TDrawingHistory::~TDrawingHistory() = default;

std::pair<std::shared_ptr<const TDrawingSnapshot>, std::shared_ptr<const TDrawingSnapshot>>
TDrawingHistory::StepDrawings(int Index) const {
  const auto* Step = dynamic_cast<const TSnapshotStep*>(Commands.command(Index));
  if (Step == nullptr)
    return {};
  return {Step->Before(), Step->After()};
}

TPoint TDrawingHistory::CurrentScroll() const {
  return ScrollPosition ? ScrollPosition() : TPoint{};
}

std::shared_ptr<const TDrawingSnapshot> TDrawingHistory::Take() const {
  auto Snapshot = std::make_shared<TDrawingSnapshot>(TDrawingSnapshot::Capture(Dispatcher));
  Snapshot->ScrollPosition = CurrentScroll();
  return Snapshot;
}

const TDrawingSnapshot& TDrawingHistory::Baseline() {
  Begin();
  return *Current;
}

void TDrawingHistory::Rebase() {
  Current = Take();
  BaselineStale = false;
}

void TDrawingHistory::Begin() {
  if (Current == nullptr || BaselineStale)
    Current = Take();
  BaselineStale = false;
}

bool TDrawingHistory::Commit(const QString& Text) {
  if (Restoring)
    return false;
  if (Current == nullptr) {
    // Nothing to compare with: the gesture's start was not seen.
    Begin();
    return false;
  }
  auto After = Take();
  std::shared_ptr<const TDrawingSnapshot> Base = BaselineStale ? CurrentAtScroll() : Current;
  const bool Changed = Base != nullptr && Differs(*Base, *After);
  if (!Changed) {
    // The drawing of the last step, at the scroll in effect, in its own order.
    if (BaselineStale)
      Current = Base != nullptr ? std::move(Base) : std::move(After);
    // The same drawing made of other objects (a load of the file just saved):
    // later comparisons pair the objects that are there now.
    else if (!After->SameObjects(*Current) && (*After == *Current || After->MadeAfter(*Current)))
      Current = std::move(After);
    BaselineStale = false;
    return false;
  }
  BaselineStale = false;
  auto Before = std::move(Current);
  Current = After;
  Commands.push(new TSnapshotStep(*this, std::move(Before), std::move(After), Text));
  return true;
}

std::shared_ptr<const TDrawingSnapshot> TDrawingHistory::CurrentAtScroll() const {
  if (!NewDispatcher)
    return nullptr;
  // Declared first, the screen outlives the dispatcher that paints on it.
  TScreenBuffer Screen(1, 1);
  const std::unique_ptr<TDrawDispecherPro> Scratch = NewDispatcher();
  Scratch->AttachScreen(Screen);
  {
    TDrawDispecherPro::TEventScope Scope(*Scratch);
    Current->Restore(*Scratch);
    const TPoint Now = CurrentScroll();
    TDrawingSnapshot::ShiftAll(*Scratch, {Now.X - Current->ScrollPosition.X,
                                          Now.Y - Current->ScrollPosition.Y});
  }
  auto Shifted = std::make_shared<TDrawingSnapshot>(TDrawingSnapshot::Capture(*Scratch));
  Shifted->ScrollPosition = CurrentScroll();
  return Shifted;
}

bool TDrawingHistory::Differs(const TDrawingSnapshot& Before, const TDrawingSnapshot& After) const {
  if (After == Before || Before.SameInAnyOrder(Dispatcher))
    return false;
  return !After.MadeAfter(Before) || !SameAsLoaded(Before, After);
}

// A load makes new objects, in file order, numbered without the handles that
// were listed when the file was saved: the drawing saved a moment ago and
// loaded again is the same drawing, in the painting order it had or in the
// order its objects were made.
bool TDrawingHistory::SameAsLoaded(const TDrawingSnapshot& Before,
                                   const TDrawingSnapshot& Loaded) const {
  if (!NewDispatcher)
    return false;
  // Declared first, the screen outlives the dispatchers that paint on it.
  TScreenBuffer Screen(1, 1);
  const auto Renumbered = [&](const TDrawingSnapshot& Snapshot, bool InOrderMade) {
    const std::unique_ptr<TDrawDispecherPro> Scratch = NewDispatcher();
    Scratch->AttachScreen(Screen);
    return Snapshot.Renumbered(*Scratch, InOrderMade);
  };
  return Renumbered(Before, false) == Renumbered(Loaded, false) ||
         Renumbered(Before, true) == Renumbered(Loaded, true);
}

void TDrawingHistory::Restore(const std::shared_ptr<const TDrawingSnapshot>& Snapshot) {
  Restoring = true;
  {
    TDrawDispecherPro::TEventScope Scope(Dispatcher);
    const TPoint Now = CurrentScroll();
    const TPoint Delta{Now.X - Snapshot->ScrollPosition.X, Now.Y - Snapshot->ScrollPosition.Y};
    Snapshot->RestoreInPlace(Dispatcher, Delta);
    Current = Snapshot;
    BaselineStale = Delta.X != 0 || Delta.Y != 0;
  }
  Restoring = false;
  if (Restored)
    Restored();
}
