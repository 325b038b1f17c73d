#pragma once

#include "app/HintWindow.h"
#include "platform/Types.h"

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>


class QMenu;
class QMenuBar;
class QPushButton;
class QBoxLayout;
class QScrollBar;
class QShowEvent;
class TDrawDispecherPro;
class TFEdit;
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

  // Asks for a bitmap file; an empty name means the user cancelled. Tests
  // replace it.
  std::function<QString()> ChooseBitmapFile;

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

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

private:
  void CreateControls();
  void CreateMenus(QBoxLayout& Outer);
  void CreateStatusLine(QBoxLayout& Outer);
  void FormCreate();
  void ReportFailure(const std::string& What, const std::exception& Error);
  QString DefaultChooseBitmapFile();

  std::unique_ptr<TDrawDispecherPro> FDispatcher;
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
  QPointer<THintWindow> FHintWindow;
  TPoint FHintPoint;
  TPoint LastMousePos;
};
