#pragma once

#include "platform/Types.h"

#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <optional>

class QMimeData;
class QScrollBar;
class TBlockResourceContainer;
class TCADDrawDispecher;
class TForm1;
class TSimpleCanvas;

// The library preview: one block of every block type side by side on a
// horizontally scrolling canvas. A double click on one of them places a block
// of that type on the main window's drawing. The library is read each time
// the window is shown, and the blocks are freed when it is closed.
class TFShow final : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(TFShow)

public:
  // The preview belongs to Main, whose dispatcher receives the placed blocks.
  explicit TFShow(TForm1& Main);
  ~TFShow() override;

  // Where the first preview block stands, the distance between neighbours,
  // and where a double click places a block on the main drawing.
  static constexpr TPoint FirstPlace{40, 20};
  static constexpr int32_t PlaceStep = 100;
  static constexpr TPoint MainPlace{40, 40};

  // A block dragged from the preview carries its type name (Windows-1251)
  // under this type; the main canvas places it where it is dropped.
  static constexpr char BlockTypeMimeType[] = "application/x-zaducad-block-type";
  // The drag's data for the preview block at P (canvas pixels), or null
  // when no block is there.
  std::unique_ptr<QMimeData> BlockDragData(TPoint P) const;

  // Null while the window is not shown.
  TCADDrawDispecher* Dispatcher() const { return FDispatcher.get(); }
  TBlockResourceContainer* Library() const { return FLibrary.get(); }
  TSimpleCanvas& SC() { return *FSC; }
  QScrollBar& SBX() { return *FSBX; }
  TPoint MousePoint() const { return FMousePoint; }

  // Run when the window is shown and closed; each runs once per showing.
  void FormShow();
  void FormClose();
  // Reads the library afresh and lays out its blocks again.
  void Reload();
  void SCMouseMove(TShiftState Shift, int32_t X, int32_t Y);
  void SCDblClick();
  void SCMouseDown(TMouseButton Button, int32_t X, int32_t Y);
  void SCCanvasDeltaCoordChange(TPoint Delta);

protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;

private:
  void CreateControls();
  // What the screen shows while no library is shown.
  void PaintEmpty();

  TForm1& Main;
  TPoint FMousePoint;
  // Where the left button went down, while a drag may start from there.
  std::optional<TPoint> FDragStart;
  std::unique_ptr<TCADDrawDispecher> FDispatcher;
  std::unique_ptr<TBlockResourceContainer> FLibrary;
  TSimpleCanvas* FSC = nullptr;
  QScrollBar* FSBX = nullptr;
};
