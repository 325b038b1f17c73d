#pragma once

#include "app/HintWindow.h"
#include "document/DocumentView.h"
#include "document/DrawingChange.h"
#include "document/Recovery.h"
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
class TCADDrawDispecher;
class TDrawDispecherPro;
class TDrawingDocument;
class TDrawingHistory;
class TFEdit;
class TFInspector;
class TFShow;
class TLogMemo;
class TSimpleCanvas;
class TTimeOutTimer;

// The main window: it shows a document (TDrawingDocument: the drawing, its
// file and its undo) on its scrollable canvas, with the log memo, the zoom
// bar, the command buttons, the menus and the status line, and passes every
// canvas event to the document's dispatcher. Each gesture, key and command
// that may change the drawing is bracketed by a TDrawingChange.
class TForm1 final : public QWidget, public TDocumentView {
public:
  explicit TForm1(QWidget* Parent = nullptr);
  ~TForm1() override;

  static const char* const DrawingFileName;
  // Above and below the designed client area of 632 x 386: fixed, so the
  // window has the same size whatever the fonts.
  static constexpr int MenuBarHeight = 20;
  static constexpr int StatusLineHeight = 16;

  TDrawingDocument& Document() { return *FDocument; }
  TDrawDispecherPro& Dispatcher();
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
  void ShowStatus(const QString& Text) override;
  QString StatusText() const;

  // Undo and redo of every change made in this window. A step is pushed after
  // each completed gesture that changed the drawing, so indexChanged tells of
  // a completed change and cleanChanged of unsaved changes.
  QUndoStack& UndoStack();
  TDrawingHistory& History();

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

  // The document's state and file commands (TDrawingDocument), as the menus
  // and buttons run them; each command returns false when it did not happen.
  const QString& DrawingFile() const;
  bool IsUntitled() const;
  bool IsModified() const;
  // Called after each completed gesture that may have changed the drawing.
  void GestureDone();
  bool FileNew();
  bool FileOpen(const QString& FileName);
  bool FileSave();
  bool FileSaveAs(const QString& FileName);
  // Save As with the name the user chooses (ChooseSaveFile).
  bool FileSaveAsChosen();
  bool MaySetDrawingAside();
  // Writes the visible area at the current zoom as a PNG or SVG picture,
  // painted as the window paints it but without selection or handles (the
  // selection is cleared first). False when it could not be written.
  bool ExportVisibleArea(const QString& FileName);
  bool ExportWholeDrawing(const QString& FileName, double Scale);
  // The most recently opened or saved drawing files, newest first.
  QStringList RecentFiles() const;

  // The recovery copy and the offer at start to restore one.
  TRecovery& Recovery();
  void WriteRecoveryCopy();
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
  QString DefaultChooseBitmapFile();
  void CreateFileMenu();
  void CreateFileDialogs();
  void FillRecentMenu();
  void RememberFile(const QString& FileName);
  void UpdateTitle();

  TPoint ScrollPosition() const override;
  void RepaintDrawing() override;
  void DocumentStateChanged() override;
  void FileChosen(const QString& FileName) override;
  QString ChooseSaveFileName() override;

  std::unique_ptr<TDrawingDocument> FDocument;
  // The document's drawing, which this window shows for its whole life.
  TCADDrawDispecher* FDispatcher = nullptr;
  // The step of the gesture in progress: open from a press to its release.
  std::optional<TDrawingChange> FGesture;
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
  QPointer<THintWindow> FHintWindow;
  TPoint FHintPoint;
  TPoint LastMousePos;
};
