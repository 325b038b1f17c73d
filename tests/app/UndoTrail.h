#pragma once

#include "platform/Types.h"
#include "tests/app/EditEvent.h"

#include <QByteArray>
#include <QObject>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TDrawingSnapshot;
class TForm1;

// Follows a window's undo stack through an editing session and keeps, for
// each step it holds, the drawing after it and the drawings it may start
// from, scroll taken out. A step starts from the drawing at the press that
// began its gesture, or in the middle of a gesture from the drawing as it
// is then: one of the drawings seen after an event since the stack's index
// last moved (hovering may change the drawing without a step: a hit test
// inserts a point on the segment it lands on). Of an event that pushed
// several steps only the first one's start and the last one's end are known.
class TUndoTrail {
public:
  explicit TUndoTrail(TForm1& Form);

  // After every event: notes what the stack pushed; an undo must give a
  // drawing the undone step may have started from, a redo the drawing after
  // the redone step. Answers "" or "undo: <what is wrong>".
  std::string AfterEvent(TEditKind Kind);
  // Undoes every step down to the oldest the stack still holds (it keeps a
  // bounded number), then redoes them all, comparing each drawing on the way.
  std::string WalkWholeHistory();

private:
  // A drawing as taken, compared only when needed: taking it is cheap, its
  // comparable form is not.
  struct RSeen {
    std::shared_ptr<const TDrawingSnapshot> Snapshot;
    TPoint Scroll;
    mutable std::optional<QByteArray> InOwnOrder;
    mutable std::optional<QByteArray> InObjectOrder;
    const QByteArray& Bytes(bool ById) const;
    bool Same(const RSeen& Other) const;
  };
  struct RStep {
    std::vector<RSeen> Starts; // empty: not known
    std::optional<RSeen> After;
  };
  std::string CheckUndone(int Index);
  std::string CheckRedone(int Index);
  void NotePushes(int Pushes, int From);
  RSeen Take() const;

  TForm1& Form;
  // Steps[I] is the step that leads from stack index I to I + 1.
  std::deque<RStep> Steps;
  // The drawings seen after each event since the stack's index last moved.
  std::vector<RSeen> Seen;
  int IndexBefore = 0;
  int IndexChanges = 0;
  QObject Context;
};
