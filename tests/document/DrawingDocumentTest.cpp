/*
 * Exercises saving and opening drawings by file name, and what the document tells its view
 * meanwhile. File names are relative to the fixture's scratch folder, and the recording view
 * answers in place of a file dialog. A load either replaces the drawing as one undo step or leaves
 * drawing, file name and stack as they were.
 */
#include "document/DrawingDocument.h"

#include "document/DrawingChange.h"
#include "tests/document/DocumentTestSupport.h"

#include <QFile>
#include <QUndoStack>

namespace {

class DrawingDocumentTest : public TDocumentTest {
protected:
  // The scope ends with the function, so the step is already on the stack and the document
  // modified when it returns.
  void ChangeDrawing() {
    TDrawingChange Change(Document, QStringLiteral("Text"));
    AddText("one");
  }
};

TEST_F(DrawingDocumentTest, SaveAsNamesTheDrawingAndLeavesNothingUnsaved) {
  ChangeDrawing();
  ASSERT_TRUE(Document.IsModified());
  ASSERT_TRUE(Document.SaveAs(QStringLiteral("named.txt")));
  EXPECT_EQ(Document.DrawingFile(), QStringLiteral("named.txt"));
  EXPECT_EQ(Document.DisplayName(), QStringLiteral("named.txt"));
  EXPECT_FALSE(Document.IsModified());
  EXPECT_EQ(View.Chosen, QStringList{QStringLiteral("named.txt")});
  EXPECT_EQ(View.Status, QStringLiteral("Saved named.txt"));
  EXPECT_FALSE(QFile::exists(Document.Recovery().OwnCopy()));
}

TEST_F(DrawingDocumentTest, AnUntitledDrawingIsSavedUnderTheNameTheViewChooses) {
  ASSERT_TRUE(Document.New());
  ASSERT_TRUE(Document.IsUntitled());
  ChangeDrawing();
  // NameToChoose is still empty, which stands for a cancelled dialog: Save fails and the drawing
  // stays untitled and modified.
  EXPECT_FALSE(Document.Save()) << "the view cancelled";
  EXPECT_TRUE(Document.IsUntitled());
  EXPECT_TRUE(Document.IsModified());
  View.NameToChoose = QStringLiteral("chosen.txt");
  ASSERT_TRUE(Document.Save());
  EXPECT_EQ(Document.DrawingFile(), QStringLiteral("chosen.txt"));
  EXPECT_TRUE(QFile::exists(QStringLiteral("chosen.txt")));
}

TEST_F(DrawingDocumentTest, OpeningAFileThatIsNotThereKeepsTheDrawingAndSaysWhy) {
  AddText("kept");
  // Read after the text is added, so that only the failed load could make a difference.
  const int Steps = Document.UndoStack().count();
  EXPECT_FALSE(Document.Open(QStringLiteral("missing.txt")));
  EXPECT_EQ(Document.Dispatcher().Count(), 1);
  EXPECT_EQ(Document.UndoStack().count(), Steps);
  EXPECT_EQ(Document.DrawingFile(), QString::fromLatin1(TDrawingDocument::DrawingFileName));
  EXPECT_TRUE(View.Status.startsWith(QStringLiteral("The drawing was not loaded: ")));
  EXPECT_EQ(Messages.Messages.size(), 1u);
}

TEST_F(DrawingDocumentTest, OpeningASavedDrawingIsOneUndoStepAndNothingUnsaved) {
  AddText("saved");
  ASSERT_TRUE(Document.SaveAs(QStringLiteral("saved.txt")));
  ASSERT_TRUE(Document.New());
  // Read after New, so whatever New does to the stack is not counted and the load's step has index
  // Steps.
  const int Steps = Document.UndoStack().count();
  ASSERT_TRUE(Document.Open(QStringLiteral("saved.txt")));
  EXPECT_EQ(Document.Dispatcher().Count(), 1);
  EXPECT_EQ(Document.UndoStack().count(), Steps + 1);
  EXPECT_EQ(Document.UndoStack().text(Steps), QStringLiteral("Load"));
  // Loading pushes a step, yet the state after it counts as the saved one.
  EXPECT_FALSE(Document.IsModified());
  EXPECT_GT(View.Repaints, 0);
  EXPECT_EQ(View.Status, QStringLiteral("Opened saved.txt"));
}

} // namespace
