#pragma once

#include <QString>

class TDrawingDocument;

// The one bracket around a change of a document's drawing: constructed
// before the change, it opens an undo step; destroyed after it, it commits
// the step named What, which is pushed if and only if the drawing changed
// since the last step. A gesture holds its scope from the press to the
// release. A scope opened inside another (a key or a double click while a
// button is held) commits at its own end what changed until then, as a step
// of its own, and the outer scope goes on from there. Scopes close in the
// reverse order of their opening (asserted), so every step that opens is
// committed exactly once.
class TDrawingChange final {
public:
  TDrawingChange(TDrawingDocument& Document, QString What);
  ~TDrawingChange();
  TDrawingChange(const TDrawingChange&) = delete;
  TDrawingChange& operator=(const TDrawingChange&) = delete;

  // A further press inside a gesture that holds this scope: a scroll since
  // the step opened is taken as the step's start, as at the step's opening.
  void Reopen();

private:
  TDrawingDocument& Owner;
  QString Name;
  // How many scopes were open when this one opened, itself included.
  int Depth = 0;
};
