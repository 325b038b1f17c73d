#include "history/DrawingHistory.h"

#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "platform/ScreenBuffer.h"

#include <QUndoCommand>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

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

// One completed gesture: the records of the objects it changed, before and
// after, and the painting order on both sides.
class TRecordStep final : public QUndoCommand {
public:
  TRecordStep(TDrawingHistory& Owner, TRecordChanges Before, TRecordChanges After,
              TOrder OrderBefore, TOrder OrderAfter, const QString& Text)
      : QUndoCommand(Text), History(Owner), BeforeStep(std::move(Before)),
        AfterStep(std::move(After)), OrderBeforeStep(std::move(OrderBefore)),
        OrderAfterStep(std::move(OrderAfter)) {}

  void undo() override { History.Restore(BeforeStep, OrderBeforeStep); }
  void redo() override {
    if (Pushed)
      History.Restore(AfterStep, OrderAfterStep);
    Pushed = true;
  }
  const TRecordChanges& Before() const { return BeforeStep; }
  const TRecordChanges& After() const { return AfterStep; }
  const TOrder& OrderBefore() const { return OrderBeforeStep; }
  const TOrder& OrderAfter() const { return OrderAfterStep; }

private:
  TDrawingHistory& History;
  TRecordChanges BeforeStep;
  TRecordChanges AfterStep;
  TOrder OrderBeforeStep;
  TOrder OrderAfterStep;
  bool Pushed = false;
};

using TOverlay = std::unordered_map<uint32_t, TRecordRef>;

void Apply(TOverlay& Overlay, const TRecordChanges& Changes) {
  for (const auto& [Id, Record] : Changes)
    Overlay[Id] = Record;
}

} // namespace

TDrawingHistory::TDrawingHistory(TDrawDispecherPro& Drawing) : Dispatcher(Drawing) {
  Commands.setUndoLimit(UndoLimit);
}

// The dispatcher outlives its history (whoever owns both frees the history
// first): it notes nothing more once no history reads its journal.
TDrawingHistory::~TDrawingHistory() { Dispatcher.Journal().Disable(); }

std::pair<std::shared_ptr<const TDrawingSnapshot>, std::shared_ptr<const TDrawingSnapshot>>
TDrawingHistory::StepDrawings(int Index) const {
  if (dynamic_cast<const TRecordStep*>(Commands.command(Index)) != nullptr)
    return RecordStepDrawings(Index);
  const auto* Step = dynamic_cast<const TSnapshotStep*>(Commands.command(Index));
  if (Step == nullptr)
    return {};
  return {Step->Before(), Step->After()};
}

// The records hold the drawing at the stack's index: the steps between it
// and Index are walked back (or forward) over them.
std::pair<std::shared_ptr<const TDrawingSnapshot>, std::shared_ptr<const TDrawingSnapshot>>
TDrawingHistory::RecordStepDrawings(int Index) const {
  if (!Records.Valid())
    return {};
  TOverlay Overlay;
  TOrder Order = Records.Order();
  const auto StepAt = [this](int At) { return dynamic_cast<const TRecordStep*>(Commands.command(At)); };
  for (int At = Commands.index() - 1; At > Index; --At) {
    const TRecordStep* Step = StepAt(At);
    if (Step == nullptr)
      return {};
    Apply(Overlay, Step->Before());
    Order = Step->OrderBefore();
  }
  for (int At = Commands.index(); At < Index; ++At) {
    const TRecordStep* Step = StepAt(At);
    if (Step == nullptr)
      return {};
    Apply(Overlay, Step->After());
    Order = Step->OrderAfter();
  }
  const TRecordStep* Step = StepAt(Index);
  if (Index < Commands.index()) {
    auto After = std::make_shared<TDrawingSnapshot>(Records.SnapshotWith(Overlay, *Order));
    Apply(Overlay, Step->Before());
    return {std::make_shared<TDrawingSnapshot>(Records.SnapshotWith(Overlay, *Step->OrderBefore())),
            std::move(After)};
  }
  auto Before = std::make_shared<TDrawingSnapshot>(Records.SnapshotWith(Overlay, *Order));
  Apply(Overlay, Step->After());
  return {std::move(Before),
          std::make_shared<TDrawingSnapshot>(Records.SnapshotWith(Overlay, *Step->OrderAfter()))};
}

const std::shared_ptr<const TDrawingSnapshot>& TDrawingHistory::Held() const {
  if (Current == nullptr && Records.Valid())
    Current = std::make_shared<TDrawingSnapshot>(Records.Snapshot());
  return Current;
}

void TDrawingHistory::TakeRecords() {
  Dispatcher.Journal().Enable();
  Dispatcher.Journal().Clear();
  if (Records.TakeAll(Dispatcher, CurrentScroll())) {
    Current = nullptr;
    BaselineStale = false;
    return;
  }
  // Steps of records can no longer be undone over records that are not kept.
  if (!Restoring)
    Commands.clear();
  Current = Take();
  BaselineStale = false;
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
  return *Held();
}

void TDrawingHistory::Rebase() { TakeRecords(); }

void TDrawingHistory::Begin() {
  if (Records.Valid()) {
    // After a scroll, a gesture starts from the drawing as it stands, in its
    // painting order (a hover may have raised a block).
    if (BaselineStale)
      AbsorbPending();
    BaselineStale = false;
    return;
  }
  if (Current == nullptr) {
    TakeRecords();
    return;
  }
  if (BaselineStale)
    Current = Take();
  BaselineStale = false;
}

bool TDrawingHistory::Commit(const QString& Text) {
  if (Restoring)
    return false;
  if (!Records.Valid() && Current == nullptr) {
    // Nothing to compare with: the gesture's start was not seen.
    Begin();
    return false;
  }
  if (Records.Valid()) {
    if (const std::optional<bool> Pushed = CommitRecords(Text)) {
      BaselineStale = false;
      return *Pushed;
    }
    // Taken whole: the records' drawing is the one to compare with.
    Current = std::make_shared<TDrawingSnapshot>(Records.Snapshot());
    BaselineStale = CurrentScroll().X != 0 || CurrentScroll().Y != 0;
    Records.Invalidate();
    const bool Pushed = CommitWhole(Text);
    TakeRecords();
    return Pushed;
  }
  return CommitWhole(Text);
}

// The objects listed now take the HistoryIds of the objects of the records,
// paired in list order or in the order each side was made, when every record
// is then what it was; otherwise each keeps its own.
bool TDrawingHistory::AdoptIds(const std::vector<uint32_t>& Before,
                               const std::vector<uint32_t>& After) {
  std::vector<uint32_t> OldIds;
  for (const uint32_t Id : Before)
    if (Id != 0)
      OldIds.push_back(Id);
  std::vector<TDrawAbstract*> Listed;
  for (TDrawAbstract* Object : Dispatcher.Objects())
    if (!IsHandle(*Object))
      Listed.push_back(Object);
  (void)After;
  const auto Adopt = [&](const std::vector<uint32_t>& Ids, const std::vector<TDrawAbstract*>& Objects) {
    std::vector<uint32_t> Own;
    for (size_t K = 0; K < Objects.size(); ++K) {
      Own.push_back(Objects[K]->HistoryId);
      Objects[K]->HistoryId = Ids[K];
    }
    const bool Same = std::all_of(Objects.begin(), Objects.end(), [&](TDrawAbstract* Object) {
      const TRecordRef Record = WriteRecord(Dispatcher, *Object, CurrentScroll());
      const TRecordRef Old = Records.Find(Object->HistoryId);
      return Record != nullptr && Old != nullptr && *Record == *Old;
    });
    if (!Same)
      for (size_t K = 0; K < Objects.size(); ++K)
        Objects[K]->HistoryId = Own[K];
    return Same;
  };
  if (OldIds.size() != Listed.size())
    return false;
  bool Adopted = Adopt(OldIds, Listed);
  if (!Adopted) {
    std::sort(OldIds.begin(), OldIds.end());
    std::stable_sort(Listed.begin(), Listed.end(),
                     [](const TDrawAbstract* A, const TDrawAbstract* B) {
                       return A->HistoryId < B->HistoryId;
                     });
    Adopted = Adopt(OldIds, Listed);
  }
  if (Adopted)
    for (TDrawAbstract* Object : Listed)
      Records.Place(*Object);
  return Adopted;
}

// Only the painting order is taken: the records of the objects changed since
// the last step stay as that step left them, so the next step holds those
// changes, and undoing any step finds the drawing its neighbours left.
void TDrawingHistory::AbsorbPending() {
  TChangeJournal& Journal = Dispatcher.Journal();
  if (!Journal.OrderPending() || Journal.RemovalsPending())
    return;
  const REditedOrder Edited = OrderAfter(Records.Order(), Journal.TakeOrder());
  Records.SetOrder(Edited.Order != nullptr ? Edited.Order : OrderOf(Dispatcher));
  Current = nullptr;
}

// The painting order after the edits Taken holds, from Before; null when the
// edits do not tell it and the list is read instead.
REditedOrder TDrawingHistory::OrderAfter(const TOrder& Before,
                                         const TChangeJournal::RTaken& Taken) {
  if (!Taken.OrderChanged)
    return {Before, {}, {}};
  if (Taken.EditsTellOrder)
    if (REditedOrder Edited = ApplyEdits(Before, Taken.Edits); Edited.Order != nullptr)
      return Edited;
  return {};
}

std::optional<bool> TDrawingHistory::CommitRecords(const QString& Text) {
  TChangeJournal::RTaken Taken = Dispatcher.Journal().Take();
  const TPoint Scroll = CurrentScroll();
  const TOrder Before = Records.Order();
  const REditedOrder Edited = OrderAfter(Before, Taken);
  const TOrder After = Edited.Order != nullptr ? Edited.Order : OrderOf(Dispatcher);
  TRecordChanges Changed;
  std::unordered_set<uint32_t> Written;
  size_t Added = 0;
  // A record may read the objects it names (which point of a connector a
  // pin holds): the objects naming a touched one are written again too.
  std::vector<TDrawAbstract*> Writing = Taken.Objects;
  for (size_t K = 0; K < Writing.size(); ++K) {
    TDrawAbstract* Object = Writing[K];
    if (!Dispatcher.Lists(Object) || IsHandle(*Object))
      continue;
    const uint32_t Id = HistoryIdOf(*Object);
    if (!Written.insert(Id).second)
      continue;
    if (const std::vector<uint32_t>* Namers = Records.NamedBy(Id))
        for (const uint32_t Namer : *Namers)
          if (TDrawAbstract* Named = Records.ObjectOf(Namer, Dispatcher))
            Writing.push_back(Named);
    TRecordRef Record = WriteRecord(Dispatcher, *Object, Scroll);
    if (Record == nullptr)
      return std::nullopt;
    const TRecordRef Old = Records.Find(Id);
    Added += Old == nullptr ? 1 : 0;
    if (Old == nullptr || !(*Old == *Record))
      Changed.emplace_back(Id, std::move(Record));
  }
  if (Taken.OrderChanged) {
    const std::optional<size_t> Removed =
        Edited.Order != nullptr ? NoteGone(Edited, Written, Changed) : NoteUnlisted(*Before, *After, Changed);
    if (!Removed)
      return std::nullopt;
    const size_t Listed = Records.Size() + Added - *Removed;
    // An object listed that no journal entry named: taken whole.
    if (Edited.Order == nullptr && Listed != ListedIn(*After))
      return std::nullopt;
    // A load that replaced every object with as many: the same drawing read
    // again is no step.
    if (*Removed > 0 && *Removed == Records.Size() && Added == Listed && Listed == *Removed &&
        AdoptIds(*Before, *After)) {
      Records.SetOrder(OrderOf(Dispatcher));
      Current = nullptr;
      return false;
    }
  }
  if (Changed.empty()) {
    // A change of the painting order alone is no step; the next one counts
    // the same changes of the order again.
    Dispatcher.Journal().KeepOrder(std::move(Taken));
    return false;
  }
  TRecordChanges Old;
  Old.reserve(Changed.size());
  for (const auto& Change : Changed)
    Old.emplace_back(Change.first, Records.Find(Change.first));
  for (const auto& [Id, Record] : Changed)
    Records.Set(Id, Record);
  for (TDrawAbstract* Object : Writing)
    if (Dispatcher.Lists(Object) && !IsHandle(*Object))
      Records.Place(*Object);
  Records.SetOrder(After);
  Current = nullptr;
  Commands.push(new TRecordStep(*this, std::move(Old), std::move(Changed), Before, After, Text));
  return true;
}

// The objects of the records the edits took out for good leave the drawing;
// nothing when an object the edits put in was neither written nor recorded.
std::optional<size_t> TDrawingHistory::NoteGone(const REditedOrder& Edited,
                                                const std::unordered_set<uint32_t>& Written,
                                                TRecordChanges& Changed) const {
  for (const uint32_t Id : Edited.Arrived)
    if (Written.count(Id) == 0 && Records.Find(Id) == nullptr)
      return std::nullopt;
  size_t Removed = 0;
  for (const uint32_t Id : Edited.Gone)
    if (Records.Find(Id) != nullptr) {
      Changed.emplace_back(Id, nullptr);
      ++Removed;
    }
  return Removed;
}

// The objects of Before that After does not list leave the drawing.
std::optional<size_t> TDrawingHistory::NoteUnlisted(const std::vector<uint32_t>& Before,
                                                    const std::vector<uint32_t>& After,
                                                    TRecordChanges& Changed) {
  size_t Removed = 0;
  const TPositions InAfter(After);
  for (const uint32_t Id : Before)
    if (Id != 0 && InAfter(Id) < 0) {
      Changed.emplace_back(Id, nullptr);
      ++Removed;
    }
  return Removed;
}

size_t TDrawingHistory::ListedIn(const std::vector<uint32_t>& Order) {
  return static_cast<size_t>(std::count_if(Order.begin(), Order.end(), [](uint32_t Id) { return Id != 0; }));
}

bool TDrawingHistory::CommitWhole(const QString& Text) {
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
    if (Records.Valid())
      TakeRecords();
  }
  Restoring = false;
  if (Restored)
    Restored();
}

void TDrawingHistory::Restore(const TRecordChanges& Changes, const TOrder& Order) {
  std::optional<std::vector<TRect>> Areas;
  // A band or a drag shows outlines of its own on the screen, which only a
  // whole repaint takes away when an undo comes in its middle.
  const bool InGesture = Dispatcher.GestureState() != TGestureState::Idle;
  Restoring = true;
  {
    TDrawDispecherPro::TEventScope Scope(Dispatcher);
    const TPoint Now = CurrentScroll();
    // Records that fail a restore are left as they were: the step's drawing
    // is made from them and restored in full.
    if (Records.Valid() && !RestoreRecords(Dispatcher, Records, Changes, Order, Now,
                                           RestoredAreas && !InGesture ? &Areas : nullptr)) {
      const TOverlay Target(Changes.begin(), Changes.end());
      Records.SnapshotWith(Target, *Order).RestoreInPlace(Dispatcher, Now);
      TakeRecords();
    }
    Current = nullptr;
  }
  Restoring = false;
  if (Areas && RestoredAreas)
    RestoredAreas(*Areas);
  else if (Restored)
    Restored();
}
