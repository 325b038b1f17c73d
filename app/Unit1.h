#pragma once

#include "app/HintWindow.h"
#include "app/Recovery.h"
#include "platform/Types.h"

#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <vector>


class QAction;
class QKeyEvent;
class QKeySequence;
class QMenu;
class QWheelEvent;
class TDrawAbstract;
class QMenuBar;
class QPushButton;
class QBoxLayout;
class QScrollBar;
class QCloseEvent;
class QShowEvent;
class QUndoStack;
class QTimer;
class TDrawDispecherPro;
class TDrawingHistory;
class TFEdit;
class TFInspector;
class TFShow;
class TLogMemo;
class TSimpleCanvas;
class TTimeOutTimer;

// The main window: the drawing on its scrollable canvas, the log memo, the
// zoom bar and the command buttons. It owns the dispatcher and passes every
// canvas event to it.
class TForm1 final : public QWidget {
public:
  explicit TForm1(QWidget* Parent = nullptr);
  ~TForm1() override;

  static const char* const DrawingFileName;
  // Above and below the designed client area of 632 x 386: fixed, so the
  // window has the same size whatever the fonts.
  static constexpr int MenuBarHeight = 20;
  static constexpr int StatusLineHeight = 16;

  TDrawDispecherPro& Dispatcher() { return *FDispatcher; }
  TSimpleCanvas& SC() { return *FSC; }
  TLogMemo& M() { return *FM; }
  QScrollBar& SBT() { return *FSBT; }
  QScrollBar& SBX() { return *FSBX; }
  QScrollBar& SBY() { return *FSBY; }
  TTimeOutTimer& TOT() { return *FTOT; }
  // The block type editor and the library preview, created with this window.
  TFEdit& FEdit() { return *FFEdit; }
  TFShow& FShow() { return *FFShow; }
  QPushButton& Button(const QString& Caption);
  // The hint window last shown, if any.
  QLabel* HintWindow() const { return FHintWindow; }
  TPoint HintPoint() const { return FHintPoint; }

  // Beyond the designed client area: a menu bar above it and a status line
  // below it, so the client area keeps its layout. The status line says in
  // plain words what the coded log lines say for the user.
  QMenuBar& MenuBar() { return *FMenuBar; }
  QMenu& FileMenu() { return *FFileMenu; }
  QMenu& EditMenu() { return *FEditMenu; }
  QMenu& ViewMenu() { return *FViewMenu; }
  void ShowStatus(const QString& Text);
  QString StatusText() const;

  // Undo and redo of every change made in this window. A step is pushed after
  // each completed gesture that changed the drawing, so indexChanged tells of
  // a completed change and cleanChanged of unsaved changes.
  QUndoStack& UndoStack();
  TDrawingHistory& History() { return *FHistory; }
  // Around a change of the drawing made from outside this window's events
  // (the library preview places blocks): the change becomes one undo step.
  void BeginChange();
  void EndChange(const QString& What);

  // Editing beyond the designed commands. Every change goes through the
  // objects' own operations and becomes one undo step.
  void SelectAll();
  // Moves every selected object by exactly Delta drawing units, as a drag of
  // it alone would (TDrawAbstract::MoveBy): what belongs to it (labels, pins,
  // attached wire ends) follows.
  void MoveSelection(TPoint Delta);
  // Runs Change as one undo step named What and repaints the drawing.
  void ChangeDrawing(const QString& What, const std::function<void()>& Change);
  // Opens the parameters of the one selected object; tells in the status line
  // when not exactly one object is selected.
  void OpenInspector();
  // Shows the inspector; tests replace it. The default runs it modally.
  std::function<void(TFInspector&)> RunInspector;
  // Sets the zoom bar to Position (clamped to its range); the objects under
  // Pointer (canvas pixels) stay there as far as the scroll bars allow.
  void ZoomTo(int Position, QPoint Pointer);
  // The zoom bar's position for a zoom factor.
  static int ZoomPosition(double Zoom);
  QLabel& ZoomLabel() { return *FZoomLabel; }

  // Asks for a bitmap file; an empty name means the user cancelled. Tests
  // replace it.
  std::function<QString()> ChooseBitmapFile;
  // Ask for a drawing file to open or to save as; empty means cancelled.
  // Tests replace them.
  std::function<QString()> ChooseOpenFile;
  std::function<QString()> ChooseSaveFile;
  // Asks, in a dialog titled Title (the menu command's name), for the name
  // of a picture to export (.png or .svg); empty means cancelled. Tests
  // replace it.
  std::function<QString(const QString& Title)> ChooseExportFile;
  // Asks for the scale of a whole-drawing picture; nothing means cancelled.
  std::function<std::optional<double>()> ChooseExportScale;

  // The drawing's file, which Save writes: "Proba.Txt" in the working folder
  // until another is opened or saved; "" for a drawing made with New, which
  // is untitled until it is saved.
  const QString& DrawingFile() const { return FDrawingFile; }
  bool IsUntitled() const { return FDrawingFile.isEmpty(); }
  // Whether a completed gesture changed the drawing since it was last saved,
  // loaded or started anew.
  bool IsModified() const { return FModified; }
  // Called after each completed gesture that may have changed the drawing.
  void GestureDone();
  // The file commands; each returns false when it did not happen (cancelled
  // or failed, which is reported).
  bool FileNew();
  bool FileOpen(const QString& FileName);
  bool FileSave();
  bool FileSaveAs(const QString& FileName);
  // Save As with the name the user chooses (ChooseSaveFile); false when
  // cancelled.
  bool FileSaveAsChosen();
  // With unsaved changes, asks whether to save them first (save, discard,
  // cancel); false when the drawing must stay.
  bool MaySetDrawingAside();
  // Writes the visible area at the current zoom as a PNG or SVG picture,
  // painted as the window paints it but without selection or handles (the
  // selection is cleared first). False when it could not be written.
  bool ExportVisibleArea(const QString& FileName);
  // The whole drawing (its bounding box and a margin) at Scale, painted on a
  // screen of its own, so the window's view, selection and zoom stay as they
  // are.
  bool ExportWholeDrawing(const QString& FileName, double Scale);
  // The most recently opened or saved drawing files, newest first.
  QStringList RecentFiles() const;

  // While the drawing has unsaved changes, its recovery copy is written after
  // a completed gesture (at most once a second) and every 30 seconds; saving,
  // loading and a clean exit remove it.
  TRecovery& Recovery() { return FRecovery; }
  void WriteRecoveryCopy();
  // At start: when an earlier run ended uncleanly and left a copy, asks
  // whether to restore it (Restore, Discard: delete it, Later: keep it for
  // the next start), saying in the question what a partial restore would
  // lose. A copy that cannot be read whole is never restored: the question
  // offers to keep it aside (renamed) or delete it, and the drawing stays as
  // it was. True when the drawing was restored.
  bool OfferRecovery();

  void FormShow();
  void Button1Click();
  void Button3Click();
  void Button4Click();
  void Button6Click();
  void BEditorClick();
  void SCMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void SCMouseMove(TShiftState Shift, int32_t X, int32_t Y);
  void SCMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void SCDblClick();
  void SCPaint();
  void SCCanvasDeltaCoordChange(TPoint NewCoord);
  void SBTChange();
  void FormKeyUp(int Key);
  void TOTTimeOutEvent();
  void SCMouseLeave();

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;

private:
  void CreateControls();
  void CreateMenus(QBoxLayout& Outer);
  void CreateStatusLine(QBoxLayout& Outer);
  void CreateHistory();
  void CreateEditActions();
  void CreateViewActions();
  QAction* AddMenuAction(QMenu& Menu, const QString& Text, const QList<QKeySequence>& Keys,
                         const std::function<void()>& Run);
  void ShowZoomLevel();
  void ZoomBy(double Factor);
  bool CanvasWheel(QWheelEvent& Wheel);
  bool CanvasKey(QKeyEvent& Key);
  // A button is held: a drag, a group drag or a rubber band.
  bool GestureRunning() const;
  void FormCreate();
  void DeleteSelected();
  void ReportFailure(const std::string& What, const std::exception& Error);
  QString DefaultChooseBitmapFile();
  void CreateFileMenu();
  void FillRecentMenu();
  void RememberFile(const QString& FileName);
  bool SaveDrawingTo(const QString& FileName);
  bool SaveUnderName(const QString& FileName);
  // What "SaveToFile" and "LoadFromFile" work on: the drawing's file, or
  // "Proba.Txt" while the drawing is untitled.
  QString ButtonFile() const;
  // The drawing's file name without its folder, or "Untitled".
  QString DisplayName() const;
  bool LoadDrawingFrom(const QString& FileName);
  void OfferDamagedCopy(const QString& Copy, const QString& Why);
  void ReportTrailerProblem();
  // The drawing as it is now is the one of the file.
  void MarkSaved();
  void UpdateTitle();
  void ScheduleRecoveryCopy();

  std::unique_ptr<TDrawDispecherPro> FDispatcher;
  std::unique_ptr<TDrawingHistory> FHistory;
  TSimpleCanvas* FSC = nullptr;
  TLogMemo* FM = nullptr;
  QScrollBar* FSBT = nullptr;
  QScrollBar* FSBX = nullptr;
  QScrollBar* FSBY = nullptr;
  TTimeOutTimer* FTOT = nullptr;
  TFEdit* FFEdit = nullptr;
  TFShow* FFShow = nullptr;
  QMenuBar* FMenuBar = nullptr;
  QMenu* FFileMenu = nullptr;
  QMenu* FEditMenu = nullptr;
  QMenu* FViewMenu = nullptr;
  QLabel* FStatusLine = nullptr;
  QLabel* FZoomLabel = nullptr;
  QMenu* FRecentMenu = nullptr;
  QString FDrawingFile;
  // The drawing came back from a recovery copy: unsaved, whatever the undo
  // stack says.
  bool FRestoredUnsaved = false;
  bool FModified = false;
  TRecovery FRecovery;
  QTimer* FRecoveryTimer = nullptr;
  QTimer* FGestureCopyTimer = nullptr;
  int64_t FLastRecoveryWrite = 0;
  QPointer<THintWindow> FHintWindow;
  TPoint FHintPoint;
  TPoint LastMousePos;
};
