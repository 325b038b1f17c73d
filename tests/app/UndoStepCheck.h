#pragma once

#include "tests/app/EditEvent.h"

#include <QObject>
#include <string>

class TForm1;

// Checks that the window pushes an undo step if and only if the drawing
// changed: every step pushed holds two drawings that differ, and after an
// event that ends a gesture without a step, the drawing is the one the
// history holds. Drawings are compared by SameDrawing: the painting order
// alone is no change.
class TUndoStepCheck {
public:
  explicit TUndoStepCheck(TForm1& Form);

  // After every event; Held: the left button is down after it. Answers "" or
  // "undo step: <what is wrong>".
  std::string AfterEvent(TEditKind Kind, bool Held);

private:
  std::string CheckPushed(TEditKind Kind, int Pushes) const;
  std::string CheckUnchanged(TEditKind Kind) const;

  TForm1& Form;
  int IndexChanges = 0;
  QObject Context;
};
