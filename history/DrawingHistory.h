#pragma once

#include "history/DrawingSnapshot.h"
#include "history/ObjectRecords.h"
#include "history/OrderEdits.h"
#include "history/RecordRestore.h"

#include <QString>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>

class TDrawDispecherPro;

// Undo and redo of a drawing: after every completed gesture that changed the
// drawing, a step holding what it changed is pushed. The history keeps every
// object's record (TObjectRecords) and the dispatcher's journal tells which
// objects a gesture touched, so a step, its undo and its redo read and write
// those objects alone (and pass over the list at memory speed): a step holds
// the records of the objects it changed, before and after, and the painting
// order on both sides. A drawing whose records cannot be kept so (or a
// gesture that replaced the whole drawing) is taken whole, as snapshots of
// the drawing before and after; neighbouring snapshot steps share their
// snapshot, so each state of the drawing is kept once.
//
// Scrolling moves every object (ShiftOrigin) without changing the drawing:
// the snapshot taken before a gesture is therefore the drawing at the scroll
// position of that moment, and a restored snapshot is shifted to the scroll
// position in effect, so undo and redo keep the scroll and the zoom.
class TDrawingHistory final {
public:
  // At most this many steps are kept; older ones are dropped.
  static constexpr int UndoLimit = 100;

  explicit TDrawingHistory(TDrawDispecherPro& Drawing);
  TDrawingHistory(const TDrawingHistory&) = delete;
  TDrawingHistory& operator=(const TDrawingHistory&) = delete;
  ~TDrawingHistory();

  QUndoStack& Stack() { return Commands; }

  // The scroll position in effect; (0, 0) when not set.
  std::function<TPoint()> ScrollPosition;
  // Called after a snapshot was restored, to repaint.
  std::function<void()> Restored;
  // Called instead of Restored when the restore changed only some objects:
  // the window areas they covered before and cover after, which a repaint
  // must cover to show the drawing restored.
  std::function<void(const std::vector<TRect>& Areas)> RestoredAreas;
  // An empty dispatcher of the drawing's kind: a gesture with a scroll in its
  // middle is compared with the drawing before it in one. Without it such a
  // gesture makes no step of its own.
  std::function<std::unique_ptr<TDrawDispecherPro>()> NewDispatcher;

  // Call before anything that may change the drawing; cheap unless the
  // drawing was scrolled since the last snapshot.
  void Begin();
  // Call after a gesture: pushes a step named Text when the drawing changed
  // since Begin. True when a step was pushed. A change of the painting order
  // alone is no step: hovering over a block brings it to the front, and a
  // refused connection changes nothing else. The last step keeps its own
  // order, which an undo of the next step gives back.
  bool Commit(const QString& Text);
  // Takes the drawing as it stands as the state after the last step, for a
  // change that is not to be undone on its own.
  void Rebase();
  // The drawing was scrolled: every object moved without a change.
  void Scrolled() { BaselineStale = true; }
  // The drawing as it was after the last step (or at the start).
  const TDrawingSnapshot& Baseline();

  // What the history holds, for checks that compare drawings: the drawing it
  // took last (after the last step, at a restore, or at a gesture's start
  // after a scroll), each at its own ScrollPosition; null before Begin.
  std::shared_ptr<const TDrawingSnapshot> LastTaken() const { return Held(); }
  // The drawings before and after the step at Index of Stack; null for an
  // index the stack does not hold.
  std::pair<std::shared_ptr<const TDrawingSnapshot>, std::shared_ptr<const TDrawingSnapshot>>
  StepDrawings(int Index) const;

  // Restores Snapshot, shifted to the scroll position in effect; used by the
  // steps.
  void Restore(const std::shared_ptr<const TDrawingSnapshot>& Snapshot);
  // Gives the objects of Changes their records and the drawing Order; used by
  // the steps of records.
  void Restore(const TRecordChanges& Changes, const TOrder& Order);

private:
  // The step of a gesture from the records of the objects the journal names;
  // nothing when the drawing is to be taken whole.
  std::optional<bool> CommitRecords(const QString& Text);
  static REditedOrder OrderAfter(const TOrder& Before, const TChangeJournal::RTaken& Taken);
  std::optional<size_t> NoteGone(const REditedOrder& Edited, const std::unordered_set<uint32_t>& Written,
                                 TRecordChanges& Changed) const;
  static std::optional<size_t> NoteUnlisted(const std::vector<uint32_t>& Before,
                                            const std::vector<uint32_t>& After,
                                            TRecordChanges& Changed);
  static size_t ListedIn(const std::vector<uint32_t>& Order);
  bool CommitWhole(const QString& Text);
  bool AdoptIds(const std::vector<uint32_t>& Before, const std::vector<uint32_t>& After);
  // Takes what changed since the last step as the drawing of the last step.
  void AbsorbPending();
  // Takes every record again; without records, the history goes on with
  // snapshots of the whole drawing.
  void TakeRecords();
  // Current, made from the records when they are kept.
  const std::shared_ptr<const TDrawingSnapshot>& Held() const;
  std::pair<std::shared_ptr<const TDrawingSnapshot>, std::shared_ptr<const TDrawingSnapshot>>
  RecordStepDrawings(int Index) const;
  TPoint CurrentScroll() const;
  // The drawing of the last step, taken at another scroll position, as it is
  // at the one in effect; null without NewDispatcher.
  std::shared_ptr<const TDrawingSnapshot> CurrentAtScroll() const;
  // Whether After, a capture of the drawing as it stands, differs from Before
  // beyond the painting order.
  bool Differs(const TDrawingSnapshot& Before, const TDrawingSnapshot& After) const;
  bool SameAsLoaded(const TDrawingSnapshot& Before, const TDrawingSnapshot& Loaded) const;
  std::shared_ptr<const TDrawingSnapshot> Take() const;

  TDrawDispecherPro& Dispatcher;
  QUndoStack Commands;
  TObjectRecords Records;
  // The drawing of the last step as a snapshot: kept while the history goes
  // on with snapshots, otherwise made from the records when asked for.
  mutable std::shared_ptr<const TDrawingSnapshot> Current;
  bool BaselineStale = false;
  bool Restoring = false;
};
