#pragma once

#include "app/HintWindow.h"
#include "document/DocumentView.h"
#include "document/Alignment.h"
#include "document/DrawingChange.h"
#include "document/DrawingClipboard.h"
#include "document/ObjectInsertion.h"
#include "document/Recovery.h"
#include "platform/Types.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QMenu>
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
class QLineEdit;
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
class TBlockPro;
class TBlockResourceContainer;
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
  Q_DECLARE_TR_FUNCTIONS(TForm1)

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

  // Block types that change while the drawing is built. Rebuilds from the
  // library file the selected blocks, or every block when none is selected,
  // that differ from their type; one undo step, told in the status line and
  // the log.
  void UpdateBlocksFromLibrary();
  // After the block type editor changed the library: says how many placed
  // blocks now differ from their type and offers to update them all.
  void OfferBlockUpdate();
  // Makes FileName the library of both windows; false, told, when it cannot
  // be read (the library in use stays).
  bool OpenLibrary(const QString& FileName);
  // The most recently opened libraries, newest first.
  QStringList RecentLibraries() const;
  // Asks for a library file to open; empty means cancelled. Tests replace it.
  std::function<QString()> ChooseLibraryFile;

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

  // Everyday editing: the clipboard (DrawingClipboard), the Insert menu, the
  // right-click menus, drops from the preview, fitting the view. Each
  // command that changes the drawing is one undo step.
  QMenu& InsertMenu() { return *FInsertMenu; }
  void CopySelection();
  void CutSelection();
  // Pastes the clipboard's drawing under the pointer when it is over the
  // canvas, otherwise 10 units further right and down than the last paste
  // of the same copy (the first: than where it was copied).
  void PasteClipboard();
  // The same with the top-left corner at At, drawing units, when given.
  void PasteClipboardAt(std::optional<TPoint> At);
  // Pastes Bytes with their top-left corner at At (drawing units), or, with
  // no At, by the paste offset; false with the reason in the status line
  // when they are refused.
  bool PasteDrawing(const QByteArray& Bytes, std::optional<TPoint> At);
  // A copy of the selection beside it, the clipboard left alone.
  void DuplicateSelection();
  void DeleteSelection();
  // Places an object of Kind (ObjectInsertion.h) at At, drawing units, or
  // without At under the pointer when it is over the canvas, otherwise at
  // the centre of the view. Texts ask for their text first (AskText); an
  // empty answer places nothing.
  void InsertObjectAt(TInsertKind Kind, std::optional<TPoint> At);
  // The right-click menu at a canvas point (window units): on an object,
  // which it selects when it is not selected yet, Cut, Copy, Paste, Delete,
  // Parameters... and Bring to Front; on empty canvas, Paste and the Insert
  // entries, placing there. Shown after the right button's release, which
  // the dispatcher gets first as any release, and only when the press came
  // while no gesture ran. Shown by RunContextMenu (at a global point):
  // tests replace it, and no menu shows while it is empty.
  void SCContextMenu(TPoint P);
  std::function<void(QMenu& Menu, QPoint Global)> RunContextMenu = [](QMenu& Menu, QPoint Global) {
    Menu.exec(Global);
  };
  // Raises every selected object to the top of the painting order.
  void BringSelectionToFront();
  // Zooms and scrolls so that the whole drawing, or the selection, shows in
  // the canvas with a margin, as far as the zoom bar's range and the scroll
  // bars' reach allow; neither is an undo step.
  void ZoomToFit();
  void ZoomToSelection();
  // A block of TypeName dropped from the library preview at a canvas point
  // (window units): placed with its top-left corner there, one undo step.
  void DropBlock(const std::string& TypeName, QPoint At);
  // Find (Ctrl+F): the field at the right of the menu bar; Enter in it goes
  // to the next object whose words hold its text (FindObjects), selects it
  // alone and scrolls it into view, and the status line says "3 of 7".
  QLineEdit& FindField() { return *FFindField; }
  void FindNext();
  // Print (Ctrl+P), Print Preview and Export PDF of the whole drawing,
  // vector: fitted to one page, or at a chosen scale (device points per
  // drawing unit at zoom 1) over several. ChoosePdfFile and ChoosePageScale
  // ask (empty, nothing: cancelled; a scale of nothing: fit); tests replace
  // them.
  bool ExportPdf(const QString& FileName, std::optional<double> Scale);
  void Print();
  void PrintPreview();
  std::function<QString()> ChoosePdfFile;
  std::function<std::optional<std::optional<double>>()> ChoosePageScale;
  // Edit > Align and Distribute (Alignment.h) of the selected objects
  // other than wires, whose attached ends follow; one undo step.
  void AlignSelection(TAlignment How);
  // View > Grid and View > Snap to Grid (TDrawingGrid), both off at first
  // and kept in the settings. The grid is painted by every repaint of the
  // canvas, never in a file, an export or a print; while it snaps, drags,
  // group drags, handle resizes and placements (Insert, paste, duplicate,
  // drops from the preview) land the object's top-left corner, or the
  // corner moved, on a grid point. Arrow keys still move by one unit.
  bool GridShown() const;
  bool SnapsToGrid() const;
  void SetGridShown(bool On);
  void SetSnapToGrid(bool On);
  // What "BitMap" does, with the bitmap's top-left corner at At.
  void PlaceBitmapAt(std::optional<TPoint> At);
  // Asks for the text of a new text object, in a dialog titled Title; empty
  // means cancelled. Tests replace it.
  std::function<QString(const QString& Title)> AskText;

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
  void CreateGridActions();
  void UpdateGridOrigin();
  // Checks Entry as On and, when Setting changes, keeps it under Key; true
  // when it changed.
  bool SetGridSetting(QAction& Entry, bool& Setting, const char* Key, bool On);
  // At, drawing units, or the grid point nearest to it while the grid snaps.
  TPoint PlacedOnGrid(TPoint At) const;
  // Move, or the move that lands Corner on the nearest grid point while the
  // grid snaps.
  TPoint MovedOnGrid(TPoint Corner, TPoint Move) const;
  void CreateClipboardActions();
  void CreateInsertActions();
  void AddInsertActions(QMenu& Menu, const std::function<std::optional<TPoint>()>& Place);
  TPoint VisibleCentre() const;
  void FillObjectMenu(QMenu& Menu);
  void ZoomToShow(const std::vector<TDrawAbstract*>& Objects);
  void CreateFindField();
  void CreatePrintActions();
  void CreateAlignActions();
  void ScrollIntoView(TDrawAbstract& Object);
  bool CanvasDragAndDrop(QEvent& Event);
  void FillCanvasMenu(QMenu& Menu, TPoint At);
  std::optional<TPoint> PointerOnCanvas() const;
  // The selection as a copy; nothing, with Refusal in the status line, when
  // nothing is selected or a gesture runs.
  std::optional<DrawingClipboard::RCopy> SelectionCopy(const QString& Refusal, bool Pictures);
  void PutOnClipboard(const DrawingClipboard::RCopy& Copy);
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
  void CreateLibraryActions();
  void FillRecentLibraries();
  void UpdateBlocks(const std::vector<TBlockPro*>& Blocks, const TBlockResourceContainer& Library);

  TPoint ScrollPosition() const override;
  void RepaintDrawing() override;
  void RepaintAreas(const std::vector<TRect>& Areas) override;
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
  QMenu* FRecentLibraryMenu = nullptr;
  QMenu* FInsertMenu = nullptr;
  QLineEdit* FFindField = nullptr;
  QAction* FGridAction = nullptr;
  QAction* FSnapAction = nullptr;
  // The text last found and the place of the last match among its matches.
  QString FFoundText;
  int FFoundAt = -1;
  // How many pastes of the clipboard's copy went by the offset.
  int32_t FPasteCount = 0;
  // The right button was pressed while no gesture ran.
  bool FRightPressIdle = false;
  // The pointer is over the canvas: moved there and not left since.
  bool FPointerOnCanvas = false;
  QPointer<THintWindow> FHintWindow;
  TPoint FHintPoint;
  TPoint LastMousePos;
};
