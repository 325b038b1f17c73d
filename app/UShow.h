#pragma once

#include "platform/Types.h"

#include <QWidget>
#include <memory>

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
public:
  // The preview belongs to Main, whose dispatcher receives the placed blocks.
  explicit TFShow(TForm1& Main);
  ~TFShow() override;

  // Where the first preview block stands, the distance between neighbours,
  // and where a double click places a block on the main drawing.
  static constexpr TPoint FirstPlace{40, 20};
  static constexpr int32_t PlaceStep = 100;
  static constexpr TPoint MainPlace{40, 40};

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
  std::unique_ptr<TCADDrawDispecher> FDispatcher;
  std::unique_ptr<TBlockResourceContainer> FLibrary;
  TSimpleCanvas* FSC = nullptr;
  QScrollBar* FSBX = nullptr;
};
