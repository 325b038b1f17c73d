// The document's file commands: new, open, save, save as, and what the
// "SaveToFile" and "LoadFromFile" buttons do.
#include "document/DrawingDocument.h"

#include "diagram/CADDispatcher.h"
#include "document/DocumentView.h"
#include "document/DrawingChange.h"
#include "drawing/DrawingFileReport.h"
#include "platform/CodePage.h"
#include "platform/Services.h"
#include "platform/Streams.h"
#include "platform/Translate.h"

bool TDrawingDocument::MaySetAside() {
  if (!FModified)
    return true;
  const std::string Question =
      IsUntitled()
          ? TrCp1251("TDrawingDocument", "The new drawing has unsaved changes. Save them?")
          : ArgsCp1251(TrCp1251("TDrawingDocument",
                                "The drawing has unsaved changes. Save them to %1?"),
                       {ToCp1251(FDrawingFile)});
  switch (AskSaveDiscardCancel(Question)) {
  case qaSave:
    return Save();
  case qaDiscard:
    return true;
  case qaCancel:
    break;
  }
  return false;
}

bool TDrawingDocument::SaveDrawingTo(const QString& FileName) {
  try {
    FDispatcher->SaveToFile(FileName);
  } catch (const std::exception& Error) {
    ReportFailure(QT_TRANSLATE_NOOP("TDrawingDocument", "The drawing was not saved"), Error);
    return false;
  }
  MarkSaved();
  View.ShowStatus(tr("Saved %1").arg(FileName));
  return true;
}

// A trailer that was not used means that bitmaps, bar sizes and colours of
// the file are not on the screen: the status line says so, beside the log.
void TDrawingDocument::ReportTrailerProblem() {
  const RDrawingFileReport& Report = FDispatcher->FileReport;
  if (Report.Trailer != RDrawingFileReport::trDamaged &&
      Report.Trailer != RDrawingFileReport::trUnknownVersion)
    return;
  View.ShowStatus(tr("Bitmaps, bar sizes and colours were not loaded: the file's "
                     "trailer is not used (%1)")
                      .arg(QString::fromStdString(Report.TrailerProblem.ShownUtf8())));
}

bool TDrawingDocument::LoadDrawingFrom(const QString& FileName) {
  // The drawing on screen is emptied only once the file is known to open.
  try {
    TFileStream Probe(FileName, fmOpenRead);
  } catch (const std::exception& Error) {
    ReportFailure(QT_TRANSLATE_NOOP("TDrawingDocument", "The drawing was not loaded"), Error);
    return false;
  }
  {
    TDrawingChange Change(*this, tr("Load"));
    {
      TDrawDispecherPro::TEventScope Scope(*FDispatcher);
      FDispatcher->Clear();
      try {
        FDispatcher->LoadFromFile(FileName);
      } catch (const std::exception& Error) {
        ReportFailure(QT_TRANSLATE_NOOP("TDrawingDocument", "The drawing was not loaded"), Error);
      }
    }
    // Nothing of the previous drawing may stay on the screen.
    View.RepaintDrawing();
  }
  MarkSaved();
  ReportTrailerProblem();
  return true;
}

bool TDrawingDocument::New() {
  if (!MaySetAside())
    return false;
  {
    TDrawingChange Change(*this, tr("New"));
    {
      TDrawDispecherPro::TEventScope Scope(*FDispatcher);
      FDispatcher->Clear();
    }
    View.RepaintDrawing();
  }
  FDrawingFile.clear();
  MarkSaved();
  View.ShowStatus(QString());
  return true;
}

bool TDrawingDocument::Open(const QString& FileName) {
  if (!MaySetAside() || !LoadDrawingFrom(FileName))
    return false;
  FDrawingFile = FileName;
  View.FileChosen(FileName);
  View.DocumentStateChanged();
  View.ShowStatus(tr("Opened %1").arg(FileName));
  ReportTrailerProblem();
  return true;
}

// An untitled drawing has no file to go to: the user names one, as Save As.
bool TDrawingDocument::Save() {
  return IsUntitled() ? SaveAsChosen() : SaveDrawingTo(FDrawingFile);
}

bool TDrawingDocument::SaveAs(const QString& FileName) {
  if (!SaveUnderName(FileName))
    return false;
  View.FileChosen(FileName);
  return true;
}

bool TDrawingDocument::SaveAsChosen() {
  const QString Name = View.ChooseSaveFileName();
  return !Name.isEmpty() && SaveAs(Name);
}

// The drawing is named FileName before it is saved, so what the save reports
// names it; a failed save leaves the old name.
bool TDrawingDocument::SaveUnderName(const QString& FileName) {
  const QString Previous = FDrawingFile;
  FDrawingFile = FileName;
  if (!SaveDrawingTo(FileName)) {
    FDrawingFile = Previous;
    return false;
  }
  View.DocumentStateChanged();
  return true;
}

QString TDrawingDocument::ButtonFile() const {
  return IsUntitled() ? QString::fromLatin1(DrawingFileName) : FDrawingFile;
}

bool TDrawingDocument::SaveToButtonFile() { return SaveUnderName(ButtonFile()); }

// The file is chosen before the question: saving an untitled drawing there
// names it, and the button still loads its own file.
bool TDrawingDocument::LoadButtonFile() {
  const QString FileName = ButtonFile();
  if (!MaySetAside() || !LoadDrawingFrom(FileName))
    return false;
  FDrawingFile = FileName;
  View.DocumentStateChanged();
  return true;
}
