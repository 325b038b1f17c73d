#include "document/DrawingDocument.h"

#include "diagram/CADDispatcher.h"
#include "document/DocumentView.h"
#include "history/DrawingHistory.h"
#include "platform/CodePage.h"
#include "platform/Controls.h"
#include "platform/Errors.h"
#include "platform/FileName.h"
#include "platform/Services.h"
#include "platform/Translate.h"

#include <QFileInfo>
#include <QTimer>
#include <QUndoStack>

const char* const TDrawingDocument::DrawingFileName = "Proba.Txt";

TDrawingDocument::TDrawingDocument(TDocumentView& Owner)
    : View(Owner), FDispatcher(std::make_unique<TCADDrawDispecher>()),
      FDrawingFile(QString::fromLatin1(DrawingFileName)) {
  CreateHistory();
  CreateRecoveryTimers();
}

TDrawingDocument::~TDrawingDocument() {
  Q_ASSERT(ChangeDepth == 0);
  FRecovery.Remove();
  // The stack tells of its clearing while it is destroyed.
  QObject::disconnect(FStackChanged);
  FHistory.reset();
  FDispatcher.reset();
}

void TDrawingDocument::CreateHistory() {
  FHistory = std::make_unique<TDrawingHistory>(*FDispatcher);
  FHistory->ScrollPosition = [this] { return View.ScrollPosition(); };
  FHistory->Restored = [this] { View.RepaintDrawing(); };
  FHistory->RestoredAreas = [this](const std::vector<TRect>& Areas) { View.RepaintAreas(Areas); };
  FHistory->NewDispatcher = [] { return std::make_unique<TCADDrawDispecher>(); };
  FHistory->Begin();
  // Undo and redo change what is unsaved as a gesture does.
  FStackChanged = QObject::connect(&FHistory->Stack(), &QUndoStack::indexChanged,
                                   &FHistory->Stack(), [this] { ChangeDone(); });
}

QUndoStack& TDrawingDocument::UndoStack() { return FHistory->Stack(); }

int TDrawingDocument::OpenChange() {
  FHistory->Begin();
  // The first scope gets 1 and one nested in it gets 2; CloseChange expects the 2 back first.
  return ++ChangeDepth;
}

void TDrawingDocument::ReopenChange() {
  Q_ASSERT(ChangeDepth > 0);
  FHistory->Begin();
}

void TDrawingDocument::CloseChange(int Depth, const QString& What) {
  Q_ASSERT(Depth == ChangeDepth && "change scopes close in the reverse order of their opening");
  --ChangeDepth;
  FHistory->Commit(What);
}

QString TDrawingDocument::DisplayName() const {
  return IsUntitled() ? tr("Untitled")
                      : ShownFileName(QFileInfo(FDrawingFile).fileName());
}

// The undo stack's clean state answers whether the drawing is the file's: the
// step's snapshot already holds the drawing, so nothing is serialized again.
void TDrawingDocument::ChangeDone() {
  // Undoing back to the saved step makes the drawing unmodified again, except after a recovery,
  // when the stack's clean state matches no file.
  FModified = FRestoredUnsaved || !FHistory->Stack().isClean();
  View.DocumentStateChanged();
  if (FModified)
    ScheduleRecoveryCopy();
}

void TDrawingDocument::MarkSaved() {
  FHistory->Stack().setClean();
  FRestoredUnsaved = false;
  // A copy timer still running finds this false and writes nothing, so the copy removed below does
  // not come back.
  FModified = false;
  FRecovery.Remove();
  View.DocumentStateChanged();
}

void TDrawingDocument::Log(const std::string& Line) {
  if (FDispatcher->Memo != nullptr)
    FDispatcher->Memo->AddLine(Line);
}

void TDrawingDocument::ReportFailure(const char* What, const std::exception& Error) {
  Log(What + (": " + ToCp1251(QString::fromUtf8(Error.what()))));
  const std::string Said =
      TrCp1251("TDrawingDocument", What) + ": " + ToCp1251(QString::fromStdString(ShownErrorText(Error)));
  View.ShowStatus(FromCp1251(Said));
  ShowMessage(Said);
}
