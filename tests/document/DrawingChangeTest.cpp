/*
 * Checks that a scope object turns what happens to the drawing during its lifetime into one named
 * step on the document's undo stack. Each test opens a TDrawingChange in a block of its own and
 * reads the stack after the closing brace, because the step is pushed when the scope is destroyed.
 */
#include "document/DrawingChange.h"

#include "drawing/DrawAbstract.h"
#include "tests/document/DocumentTestSupport.h"

#include <QUndoStack>
#include <functional>

namespace {

class DrawingChangeTest : public TDocumentTest {};

TEST_F(DrawingChangeTest, AStepIsPushedUnderTheScopesNameIfAndOnlyIfTheDrawingChanged) {
  const struct {
    const char* Name;
    std::function<void(DrawingChangeTest&)> Change;
    bool Pushed;
  } Cases[] = {
      {"Nothing", [](DrawingChangeTest&) {}, false},
      {"Text", [](DrawingChangeTest& Test) { Test.AddText("one"); }, true},
      {"Move", [](DrawingChangeTest& Test) { Test.Document.Dispatcher().Item(0)->MoveBy({5, 5}); },
       true},
  };
  // The cases share one document and run in order: "Move" needs the label that "Text" added as
  // Item(0).
  for (const auto& Case : Cases) {
    const int Before = Document.UndoStack().count();
    {
      TDrawingChange Change(Document, QString::fromLatin1(Case.Name));
      Case.Change(*this);
    }
    ASSERT_EQ(Document.UndoStack().count(), Before + (Case.Pushed ? 1 : 0)) << Case.Name;
    if (Case.Pushed) {
      // Steps count from 0, so the old count is the index of the new step.
      EXPECT_EQ(Document.UndoStack().text(Before), QString::fromLatin1(Case.Name));
    }
  }
}

// A key or a double click while a button is held: the inner change is a step
// of its own, and the gesture's step holds what came after it.
TEST_F(DrawingChangeTest, AScopeInsideAnOpenOneCommitsWhatChangedUntilItsEnd) {
  {
    TDrawingChange Gesture(Document, QStringLiteral("Edit"));
    AddText("before");
    {
      TDrawingChange Key(Document, QStringLiteral("Delete"));
      AddText("inside");
    }
    ASSERT_EQ(Document.UndoStack().count(), 1);
    EXPECT_EQ(Document.UndoStack().text(0), QStringLiteral("Delete"));
    AddText("after");
  }
  ASSERT_EQ(Document.UndoStack().count(), 2);
  EXPECT_EQ(Document.UndoStack().text(1), QStringLiteral("Edit"));
  // Three texts were added; undoing "Edit" takes away "after" and leaves "before" and "inside".
  Document.UndoStack().undo();
  EXPECT_EQ(Document.Dispatcher().Count(), 2) << "the gesture's step holds the last text alone";
}

TEST_F(DrawingChangeTest, AChangeMakesTheDocumentModifiedAndItsUndoMakesItCleanAgain) {
  {
    TDrawingChange Change(Document, QStringLiteral("Text"));
    AddText("one");
  }
  EXPECT_TRUE(Document.IsModified());
  Document.UndoStack().undo();
  EXPECT_FALSE(Document.IsModified());
  // The change and its undo must each reach the view; further notifications are allowed.
  EXPECT_GE(View.StateChanges, 2);
}

} // namespace
