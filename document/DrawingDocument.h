#pragma once

#include "document/Recovery.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPagedPaintDevice;
class QTimer;
class THeadlessDrawing;
class QUndoStack;
class TCADDrawDispecher;
class TDocumentView;
class TDrawingChange;
class TDrawingHistory;

// The drawing of the main window below the window: the drawing itself (its
// dispatcher), the file it belongs to, whether it has unsaved changes, its
// undo history, its recovery copy, the file commands and the whole-drawing
// export. It links no widgets: what needs a window (repainting, the status
// line, the file dialog) it asks of its view. Undo steps open and commit
// only through TDrawingChange.
class TDrawingDocument final {
  Q_DECLARE_TR_FUNCTIONS(TDrawingDocument)

public:
  // The file "SaveToFile" and "LoadFromFile" use while the drawing is
  // untitled, and the drawing's file at the start.
  static const char* const DrawingFileName;
  // The log code of messages about files.
  static constexpr int32_t FileMessageCode = 30;

  explicit TDrawingDocument(TDocumentView& View);
  // Removes the recovery copy: a clean exit leaves none.
  ~TDrawingDocument();
  TDrawingDocument(const TDrawingDocument&) = delete;
  TDrawingDocument& operator=(const TDrawingDocument&) = delete;

  TCADDrawDispecher& Dispatcher() { return *FDispatcher; }
  TDrawingHistory& History() { return *FHistory; }
  QUndoStack& UndoStack();
  TRecovery& Recovery() { return FRecovery; }

  // The drawing's file, which Save writes: "Proba.Txt" in the working folder
  // until another is opened or saved; "" for a drawing made with New, which
  // is untitled until it is saved.
  const QString& DrawingFile() const { return FDrawingFile; }
  bool IsUntitled() const { return FDrawingFile.isEmpty(); }
  // The drawing's file name without its folder, or "Untitled".
  QString DisplayName() const;
  // Whether a completed change altered the drawing since it was last saved,
  // loaded or started anew.
  bool IsModified() const { return FModified; }
  // Called after each completed gesture that may have changed the drawing:
  // the modified state follows the undo stack, and a recovery copy is
  // scheduled while there are unsaved changes.
  void ChangeDone();

  // The file commands; each returns false when it did not happen (cancelled
  // or failed, which is reported).
  bool New();
  bool Open(const QString& FileName);
  bool Save();
  // Saves under FileName, which becomes the drawing's file.
  bool SaveAs(const QString& FileName);
  // Save As under the name the view chooses; false when cancelled.
  bool SaveAsChosen();
  // What "SaveToFile" and "LoadFromFile" do: save to and load from the
  // drawing's file, or "Proba.Txt" while the drawing is untitled.
  bool SaveToButtonFile();
  bool LoadButtonFile();
  // With unsaved changes, asks whether to save them first (save, discard,
  // cancel); false when the drawing must stay.
  bool MaySetAside();
  // The whole drawing (its bounding box and a margin) at Scale, painted on a
  // screen of its own, so the window's view, selection and zoom stay as they
  // are.
  bool ExportWhole(const QString& FileName, double Scale);
  // The whole drawing painted apart at zoom 1 onto the pages of Device
  // (DrawingPages::Paint: fitted to one page, or at Scale over several).
  // The number of pages; 0 when nothing was painted (reported).
  int PaintOnPages(QPagedPaintDevice& Device, std::optional<double> Scale);
  // The same as a PDF of landscape A4 pages, written atomically.
  bool ExportPdf(const QString& FileName, std::optional<double> Scale);

  // While the drawing has unsaved changes, its recovery copy is written after
  // a completed gesture (at most once a second) and every 30 seconds; saving,
  // loading and a clean exit remove it.
  void WriteRecoveryCopy();
  // At start: when an earlier run ended uncleanly and left a copy, asks
  // whether to restore it (Restore, Discard: delete it, Later: keep it for
  // the next start), saying in the question what a partial restore would
  // lose. A copy that cannot be read whole is never restored: the question
  // offers to keep it aside (renamed) or delete it, and the drawing stays as
  // it was. True when the drawing was restored.
  bool OfferRecovery();

  // One line in the log (Windows-1251).
  void Log(const std::string& Line);
  // Logs a failed command, says it in the status line and in a message box.
  // What is English, marked for translation in the TDrawingDocument context:
  // the log keeps it as it is, the status line and the box say it in the
  // language chosen.
  void ReportFailure(const char* What, const std::exception& Error);

private:
  friend class TDrawingChange;
  // The undo step brackets; only TDrawingChange calls them.
  int OpenChange();
  void ReopenChange();
  void CloseChange(int Depth, const QString& What);

  // Paints the whole drawing at Scale on a screen of its own and hands it to
  // Use; false, reported, when it is too large.
  bool PaintWholeApart(double Scale, const std::function<bool(THeadlessDrawing&)>& Use);
  void CreateHistory();
  void CreateRecoveryTimers();
  bool SaveDrawingTo(const QString& FileName);
  bool SaveUnderName(const QString& FileName);
  bool LoadDrawingFrom(const QString& FileName);
  void ReportTrailerProblem();
  QString ButtonFile() const;
  // The drawing as it is now is the one of the file.
  void MarkSaved();
  void ScheduleRecoveryCopy();
  void OfferDamagedCopy(const QString& Copy, const QString& Why);

  TDocumentView& View;
  std::unique_ptr<TCADDrawDispecher> FDispatcher;
  std::unique_ptr<TDrawingHistory> FHistory;
  QMetaObject::Connection FStackChanged;
  QString FDrawingFile;
  // The drawing came back from a recovery copy: unsaved, whatever the undo
  // stack says.
  bool FRestoredUnsaved = false;
  bool FModified = false;
  // How many change scopes are open.
  int ChangeDepth = 0;
  TRecovery FRecovery;
  std::unique_ptr<QTimer> FRecoveryTimer;
  std::unique_ptr<QTimer> FChangeCopyTimer;
  int64_t FLastRecoveryWrite = 0;
};
