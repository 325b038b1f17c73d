// The main window's construction: its controls, menus and status line, the
// document it shows and the wiring of its canvas to the document's drawing.
#include "app/Unit1.h"

#include "app/Inspector.h"
#include "app/LogMemo.h"
#include "app/UShow.h"
#include "diagram/CADDispatcher.h"
#include "document/DrawingDocument.h"
#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "library/Editor.h"
#include "platform/CodePage.h"
#include "support/WaitTmr.h"
#include "surface/SimpleCanvas.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QUndoStack>
#include <QVBoxLayout>

const char* const TForm1::DrawingFileName = TDrawingDocument::DrawingFileName;

namespace {

QPushButton* AddButton(QWidget* Parent, const char* Caption, QRect Place) {
  auto* Result = new QPushButton(QString::fromLatin1(Caption), Parent);
  Result->setObjectName(QString::fromLatin1(Caption));
  Result->setGeometry(Place);
  return Result;
}

// A strip that holds one scroll bar, as a cool bar band does.
QFrame* ScrollStrip(QWidget* Parent, QScrollBar* Bar, bool Vertical) {
  auto* Strip = new QFrame(Parent);
  Strip->setFrameShape(QFrame::StyledPanel);
  QBoxLayout* Layout = Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(Strip))
                                : static_cast<QBoxLayout*>(new QHBoxLayout(Strip));
  Layout->setContentsMargins(1, 1, 1, 1);
  Layout->addWidget(Bar);
  if (Vertical)
    Strip->setFixedWidth(16);
  else
    Strip->setFixedHeight(18);
  return Strip;
}

} // namespace

TForm1::TForm1(QWidget* Parent) : QWidget(Parent) {
  setToolTip(QString()); // the form's hint "Zadu" is never shown
  QFont Face = font();
  Face.setPixelSize(11);
  setFont(Face);
  CreateControls();
  FormCreate();
  CreateEditActions();
  CreateClipboardActions();
  CreateAlignActions();
  CreateInsertActions();
  CreateFindField();
  CreateViewActions();
  CreateGridActions();
  // The canvas takes the keyboard when clicked, so arrow keys move the
  // selection instead of scrolling the log.
  FSC->setFocusPolicy(Qt::ClickFocus);
  FSC->setAcceptDrops(true);
  // The designed client area is 632 x 386; the menu bar and the status line
  // are added around it.
  setGeometry(49, 115, 632, 386 + MenuBarHeight + StatusLineHeight);
  qApp->installEventFilter(this);
  FFEdit = new TFEdit(this);
  FFEdit->Log = [this](const std::string& Text) {
    FDispatcher->ShowError(TDrawingDocument::FileMessageCode, Text);
  };
  FFShow = new TFShow(*this);
  CreateFileMenu();
  CreateLibraryActions();
  CreatePrintActions();
  UpdateTitle();
}

TForm1::~TForm1() {
  qApp->removeEventFilter(this);
  FSC->DetachPaint();
  // A gesture whose release never came still ends its step.
  FGesture.reset();
  FDocument.reset();
}

void TForm1::CreateControls() {
  auto* Outer = new QVBoxLayout(this);
  Outer->setContentsMargins(0, 0, 0, 0);
  Outer->setSpacing(0);

  auto* Top = new QHBoxLayout;
  Top->setSpacing(0);
  FSC = new TSimpleCanvas(this);
  FSBY = new QScrollBar(Qt::Vertical);
  FSBY->setMaximum(500);
  Top->addWidget(FSC, 1);
  Top->addWidget(ScrollStrip(this, FSBY, true));
  Outer->addLayout(Top, 1);

  FSBX = new QScrollBar(Qt::Horizontal);
  FSBX->setMaximum(500);
  Outer->addWidget(ScrollStrip(this, FSBX, false));

  auto* P = new QFrame(this);
  P->setFrameShape(QFrame::Panel);
  P->setFrameShadow(QFrame::Raised);
  P->setFixedHeight(90);
  // The commands sit at their offsets from the panel's own top-left; only the
  // memo is laid out, inside the panel's bevel on its right side.
  auto* PanelLayout = new QHBoxLayout(P);
  PanelLayout->setContentsMargins(0, 0, 0, 0);
  PanelLayout->addStretch(1);
  FM = new TLogMemo(P);
  FM->setFixedSize(302, 88);
  PanelLayout->addWidget(FM);
  Outer->addWidget(P);
  CreateMenus(*Outer);
  CreateStatusLine(*Outer);

  (new QLabel(QStringLiteral("L"), P))->move(292, 10);
  connect(AddButton(P, "SaveToFile", QRect(4, 4, 90, 25)), &QPushButton::clicked, this,
          [this] { Button1Click(); });
  connect(AddButton(P, "LoadFromFile", QRect(98, 3, 90, 25)), &QPushButton::clicked, this,
          [this] { Button3Click(); });
  connect(AddButton(P, "BitMap", QRect(192, 4, 90, 25)), &QPushButton::clicked, this,
          [this] { Button4Click(); });
  connect(AddButton(P, "BEditor", QRect(12, 32, 75, 25)), &QPushButton::clicked, this,
          [this] { BEditorClick(); });
  connect(AddButton(P, "SatoLine", QRect(100, 31, 75, 25)), &QPushButton::clicked, this,
          [this] { Button6Click(); });
  FSBT = new QScrollBar(Qt::Horizontal, P);
  FSBT->setGeometry(8, 68, 297, 16);
  FSBT->setRange(200, 10000);
  // The bar starts where the zoom in effect is, without announcing it: the
  // zoom factor and the handle size keep their initial values until the user
  // moves the bar.
  FSBT->setValue(ZoomPosition(ZoomFactor));
  connect(FSBT, &QScrollBar::valueChanged, this, [this] { SBTChange(); });
  FZoomLabel = new QLabel(P);
  FZoomLabel->setObjectName(QStringLiteral("ZoomLevel"));
  FZoomLabel->setGeometry(200, 50, 105, 16);
  FZoomLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  connect(FSBT, &QScrollBar::valueChanged, this, [this] { ShowZoomLevel(); });
  ShowZoomLevel();

  FTOT = new TTimeOutTimer(this);
  FTOT->TimeOut = 1000;
  FTOT->OnTimeOutEvent = [this](void*, const std::string&) { TOTTimeOutEvent(); };
  ChooseBitmapFile = [this] { return DefaultChooseBitmapFile(); };
  CreateFileDialogs();
}

void TForm1::CreateMenus(QBoxLayout& Outer) {
  FMenuBar = new QMenuBar(this);
  FFileMenu = FMenuBar->addMenu(tr("&File"));
  FEditMenu = FMenuBar->addMenu(tr("&Edit"));
  FViewMenu = FMenuBar->addMenu(tr("&View"));
  FMenuBar->setFixedHeight(MenuBarHeight);
  Outer.setMenuBar(FMenuBar);
}

void TForm1::CreateStatusLine(QBoxLayout& Outer) {
  FStatusLine = new QLabel(this);
  FStatusLine->setObjectName(QStringLiteral("StatusLine"));
  FStatusLine->setFrameShape(QFrame::StyledPanel);
  FStatusLine->setFrameShadow(QFrame::Sunken);
  FStatusLine->setContentsMargins(4, 0, 4, 0);
  FStatusLine->setFixedHeight(StatusLineHeight);
  // A long message is cut at the window's edge; it never widens the window.
  FStatusLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  Outer.addWidget(FStatusLine);
}

void TForm1::ShowStatus(const QString& Text) { FStatusLine->setText(Text); }

QString TForm1::StatusText() const { return FStatusLine->text(); }

QAction* TForm1::AddMenuAction(QMenu& Menu, const QString& Text, const QList<QKeySequence>& Keys,
                               const std::function<void()>& Run) {
  QAction* Action = Menu.addAction(Text);
  Action->setShortcuts(Keys);
  connect(Action, &QAction::triggered, this, Run);
  // Shortcuts work while any control of the window has the focus.
  addAction(Action);
  return Action;
}

void TForm1::CreateEditActions() {
  QAction* Undo = UndoStack().createUndoAction(this, tr("&Undo"));
  Undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
  QAction* Redo = UndoStack().createRedoAction(this, tr("&Redo"));
  Redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                      QKeySequence(Qt::CTRL | Qt::Key_Y)});
  for (QAction* Action : {Undo, Redo}) {
    FEditMenu->addAction(Action);
    addAction(Action);
  }
  FEditMenu->addSeparator();
  AddMenuAction(*FEditMenu, tr("Select &All"), {QKeySequence(Qt::CTRL | Qt::Key_A)},
                [this] { SelectAll(); });
  AddMenuAction(*FEditMenu, tr("&Parameters..."),
                {QKeySequence(Qt::ALT | Qt::Key_Return)}, [this] { OpenInspector(); });
  RunInspector = [](TFInspector& Inspector) { Inspector.exec(); };
}

void TForm1::CreateViewActions() {
  AddMenuAction(*FViewMenu, tr("Zoom &In"),
                {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                [this] { ZoomBy(1.25); });
  AddMenuAction(*FViewMenu, tr("Zoom &Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                [this] { ZoomBy(1 / 1.25); });
  AddMenuAction(*FViewMenu, tr("&Actual Size (100 %)"),
                {QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { ZoomTo(ZoomPosition(1.0), {}); });
  AddMenuAction(*FViewMenu, tr("Zoom to &Fit"), {QKeySequence(Qt::CTRL | Qt::Key_9)},
                [this] { ZoomToFit(); });
  AddMenuAction(*FViewMenu, tr("Zoom to &Selection"),
                {QKeySequence(Qt::CTRL | Qt::Key_8)}, [this] { ZoomToSelection(); });
}

// The screen paints the document's drawing (PaintAll of the canvas's size)
// through the one wiring of a dispatcher to a screen.
void TForm1::FormCreate() {
  FDocument = std::make_unique<TDrawingDocument>(*this);
  FDispatcher = &FDocument->Dispatcher();
  FDispatcher->AttachScreen(FSC->Screen());
  FDispatcher->Memo = FM;
  FDispatcher->OnRefusal = [this](const std::string& Words) { ShowStatus(FromCp1251(Words)); };
  FDispatcher->BackColor = DefaultBackColor;
  FSBX->setSingleStep(GridStepX);
  FSBY->setSingleStep(GridStepY);

  // The canvas size is set before the bars are attached, so they keep their
  // own range of 0 to 500.
  FSC->SetWidthCanvas(1000);
  FSC->SetHeightCanvas(1000);
  FSC->SetScrollBarX(FSBX);
  FSC->SetScrollBarY(FSBY);
  FSC->OnCanvasDeltaCoordChange = [this](TSimpleCanvas*, TPoint Delta) {
    SCCanvasDeltaCoordChange(Delta);
  };
  FSC->OnMouseDown = [this](TMouseButton B, TShiftState S, int32_t X, int32_t Y) {
    SCMouseDown(B, S, X, Y);
  };
  FSC->OnMouseMove = [this](TShiftState S, int32_t X, int32_t Y) { SCMouseMove(S, X, Y); };
  FSC->OnMouseUp = [this](TMouseButton B, TShiftState S, int32_t X, int32_t Y) {
    SCMouseUp(B, S, X, Y);
  };
  FSC->OnDblClick = [this] { SCDblClick(); };
}

QPushButton& TForm1::Button(const QString& Caption) {
  return *findChild<QPushButton*>(Caption);
}

void TForm1::closeEvent(QCloseEvent* Event) {
  if (MaySetDrawingAside())
    Event->accept();
  else
    Event->ignore();
}

void TForm1::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  if (!Event->spontaneous()) {
    FormShow();
    FSC->setFocus();
  }
}

void TForm1::FormShow() { FFShow->show(); }
