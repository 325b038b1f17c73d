#include "app/Unit1.h"

#include "app/HintWindow.h"
#include "app/Inspector.h"
#include "app/LogMemo.h"
#include "app/UShow.h"
#include "document/DrawingDocument.h"
#include "diagram/CADDispatcher.h"
#include "diagram/HintNote.h"
#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "drawing/Lines.h"
#include "drawing/ResizeBitmap.h"
#include "export/DrawingExport.h"
#include "history/DrawingHistory.h"
#include "library/Editor.h"
#include "platform/Canvas.h"
#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/FileName.h"
#include "platform/Services.h"
#include "platform/Streams.h"
#include "support/WaitTmr.h"
#include "surface/SimpleCanvas.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QShowEvent>
#include <QUndoStack>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

const char* const TForm1::DrawingFileName = TDrawingDocument::DrawingFileName;

namespace {

constexpr int DeleteKey = 46;
constexpr qsizetype MaxRecentFiles = 8;
const char* const RecentFilesKey = "RecentFiles";
const char* const Caption = "Zadu Cad. zadu.cad@example.com. Simple demo. Sorry about ugly form.";
const char* const DrawingFilter = "Drawings (*.[Tt][Xx][Tt]);;All files (*)";
const QString VisibleAreaTitle = QStringLiteral("Export Visible Area");
const QString WholeDrawingTitle = QStringLiteral("Export Whole Drawing");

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
  CreateViewActions();
  // The canvas takes the keyboard when clicked, so arrow keys move the
  // selection instead of scrolling the log.
  FSC->setFocusPolicy(Qt::ClickFocus);
  // The designed client area is 632 x 386; the menu bar and the status line
  // are added around it.
  setGeometry(49, 115, 632, 386 + MenuBarHeight + StatusLineHeight);
  qApp->installEventFilter(this);
  FFEdit = new TFEdit(this);
  FFEdit->Log = [this](const std::string& Text) {
    Dispatcher().ShowError(TDrawingDocument::FileMessageCode, Text);
  };
  FFShow = new TFShow(*this);
  CreateFileMenu();
  UpdateTitle();
}

TForm1::~TForm1() {
  qApp->removeEventFilter(this);
  // The canvas may still paint while the children are destroyed.
  FSC->Screen().OnPaint = nullptr;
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
  ChooseOpenFile = [this] {
    return QFileDialog::getOpenFileName(this, QStringLiteral("Open Drawing"), QString(),
                                        QString::fromLatin1(DrawingFilter));
  };
  ChooseExportFile = [this](const QString& Title) {
    return QFileDialog::getSaveFileName(this, Title, QString(),
                                        QStringLiteral("PNG picture (*.png);;SVG picture (*.svg)"));
  };
  ChooseExportScale = [this]() -> std::optional<double> {
    bool Chosen = false;
    const double Scale = QInputDialog::getDouble(this, WholeDrawingTitle,
                                                 QStringLiteral("Scale:"), ZoomFactor, 0.2, 10.0,
                                                 2, &Chosen);
    return Chosen ? std::optional<double>(Scale) : std::nullopt;
  };
  ChooseSaveFile = [this] {
    return QFileDialog::getSaveFileName(this, QStringLiteral("Save Drawing As"), DrawingFile(),
                                        QString::fromLatin1(DrawingFilter));
  };
}

void TForm1::CreateMenus(QBoxLayout& Outer) {
  FMenuBar = new QMenuBar(this);
  FFileMenu = FMenuBar->addMenu(QStringLiteral("&File"));
  FEditMenu = FMenuBar->addMenu(QStringLiteral("&Edit"));
  FViewMenu = FMenuBar->addMenu(QStringLiteral("&View"));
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
  QAction* Undo = UndoStack().createUndoAction(this, QStringLiteral("&Undo"));
  Undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
  QAction* Redo = UndoStack().createRedoAction(this, QStringLiteral("&Redo"));
  Redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                      QKeySequence(Qt::CTRL | Qt::Key_Y)});
  for (QAction* Action : {Undo, Redo}) {
    FEditMenu->addAction(Action);
    addAction(Action);
  }
  FEditMenu->addSeparator();
  AddMenuAction(*FEditMenu, QStringLiteral("Select &All"), {QKeySequence(Qt::CTRL | Qt::Key_A)},
                [this] { SelectAll(); });
  AddMenuAction(*FEditMenu, QStringLiteral("&Parameters..."),
                {QKeySequence(Qt::ALT | Qt::Key_Return)}, [this] { OpenInspector(); });
  RunInspector = [](TFInspector& Inspector) { Inspector.exec(); };
}

void TForm1::CreateViewActions() {
  AddMenuAction(*FViewMenu, QStringLiteral("Zoom &In"),
                {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                [this] { ZoomBy(1.25); });
  AddMenuAction(*FViewMenu, QStringLiteral("Zoom &Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                [this] { ZoomBy(1 / 1.25); });
  AddMenuAction(*FViewMenu, QStringLiteral("&Actual Size (100 %)"),
                {QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { ZoomTo(ZoomPosition(1.0), {}); });
}

TDrawDispecherPro& TForm1::Dispatcher() { return FDocument->Dispatcher(); }

QUndoStack& TForm1::UndoStack() { return FDocument->UndoStack(); }

TDrawingHistory& TForm1::History() { return FDocument->History(); }

TRecovery& TForm1::Recovery() { return FDocument->Recovery(); }

const QString& TForm1::DrawingFile() const { return FDocument->DrawingFile(); }

bool TForm1::IsUntitled() const { return FDocument->IsUntitled(); }

bool TForm1::IsModified() const { return FDocument->IsModified(); }

TPoint TForm1::ScrollPosition() const { return TPoint{FSBX->value(), FSBY->value()}; }

void TForm1::RepaintDrawing() { FSC->Paint(); }

void TForm1::DocumentStateChanged() { UpdateTitle(); }

void TForm1::FileChosen(const QString& FileName) { RememberFile(FileName); }

QString TForm1::ChooseSaveFileName() { return ChooseSaveFile ? ChooseSaveFile() : QString(); }

// The screen paints the document's drawing (PaintAll of the canvas's size)
// through the one wiring of a dispatcher to a screen.
void TForm1::FormCreate() {
  FDocument = std::make_unique<TDrawingDocument>(*this);
  TDrawDispecherPro& Drawing = FDocument->Dispatcher();
  Drawing.AttachScreen(FSC->Screen());
  Drawing.Memo = FM;
  Drawing.OnRefusal = [this](const std::string& Words) { ShowStatus(FromCp1251(Words)); };
  Drawing.BackColor = DefaultBackColor;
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

void TForm1::Button1Click() { FDocument->SaveToButtonFile(); }

void TForm1::Button3Click() { FDocument->LoadButtonFile(); }

void TForm1::CreateFileMenu() {
  const auto Add = [this](const char* Text, QKeySequence Keys, auto Slot) {
    QAction* Action = FFileMenu->addAction(QString::fromLatin1(Text));
    Action->setShortcut(Keys);
    connect(Action, &QAction::triggered, this, Slot);
    return Action;
  };
  Add("&New", QKeySequence::New, [this] { FileNew(); });
  Add("&Open...", QKeySequence::Open, [this] {
    if (const QString Name = ChooseOpenFile ? ChooseOpenFile() : QString(); !Name.isEmpty())
      FileOpen(Name);
  });
  FRecentMenu = FFileMenu->addMenu(QStringLiteral("Open &Recent"));
  Add("&Save", QKeySequence::Save, [this] { FileSave(); });
  Add("Save &As...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { FileSaveAsChosen(); });
  FFileMenu->addSeparator();
  Add("&Export Visible Area...", QKeySequence(Qt::CTRL | Qt::Key_E), [this] {
    if (const QString Name = ChooseExportFile ? ChooseExportFile(VisibleAreaTitle) : QString();
        !Name.isEmpty())
      ExportVisibleArea(Name);
  });
  Add("Export &Whole Drawing...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), [this] {
    const QString Name = ChooseExportFile ? ChooseExportFile(WholeDrawingTitle) : QString();
    if (Name.isEmpty())
      return;
    if (const std::optional<double> Scale = ChooseExportScale ? ChooseExportScale() : std::nullopt)
      ExportWholeDrawing(Name, *Scale);
  });
  FFileMenu->addSeparator();
  Add("&Quit", QKeySequence::Quit, [this] { close(); });
  FillRecentMenu();
}

QStringList TForm1::RecentFiles() const {
  return QSettings().value(QString::fromLatin1(RecentFilesKey)).toStringList();
}

void TForm1::RememberFile(const QString& FileName) {
  QStringList Files = RecentFiles();
  const QString Path = AbsoluteFileName(FileName);
  Files.removeAll(Path);
  Files.prepend(Path);
  QSettings().setValue(QString::fromLatin1(RecentFilesKey), Files.mid(0, MaxRecentFiles));
  FillRecentMenu();
}

void TForm1::FillRecentMenu() {
  FRecentMenu->clear();
  for (const QString& File : RecentFiles())
    connect(FRecentMenu->addAction(ShownFileName(File)), &QAction::triggered, this,
            [this, File] { FileOpen(File); });
  FRecentMenu->setEnabled(!FRecentMenu->isEmpty());
}

void TForm1::GestureDone() { FDocument->ChangeDone(); }

void TForm1::WriteRecoveryCopy() { FDocument->WriteRecoveryCopy(); }

bool TForm1::OfferRecovery() { return FDocument->OfferRecovery(); }

void TForm1::UpdateTitle() {
  setWindowTitle(FDocument->DisplayName() + QStringLiteral("[*] - ") +
                 QString::fromLatin1(Caption));
  setWindowModified(FDocument->IsModified());
}

bool TForm1::MaySetDrawingAside() { return FDocument->MaySetAside(); }

bool TForm1::FileNew() { return FDocument->New(); }

bool TForm1::FileOpen(const QString& FileName) { return FDocument->Open(FileName); }

bool TForm1::FileSave() { return FDocument->Save(); }

bool TForm1::FileSaveAs(const QString& FileName) { return FDocument->SaveAs(FileName); }

bool TForm1::FileSaveAsChosen() { return FDocument->SaveAsChosen(); }

bool TForm1::ExportWholeDrawing(const QString& FileName, double Scale) {
  return FDocument->ExportWhole(FileName, Scale);
}

bool TForm1::ExportVisibleArea(const QString& FileName) {
  {
    TDrawDispecherPro::TEventScope Scope(Dispatcher());
    Dispatcher().UnselectAll();
  }
  FSC->Paint();
  QString Error;
  if (!DrawingExport::WritePicture(FSC->Screen(), FileName, Error)) {
    FM->AddLine(ToCp1251(Error));
    ShowMessage(ToCp1251(Error));
    return false;
  }
  ShowStatus(QStringLiteral("Exported %1").arg(FileName));
  return true;
}

void TForm1::closeEvent(QCloseEvent* Event) {
  if (MaySetDrawingAside())
    Event->accept();
  else
    Event->ignore();
}

QString TForm1::DefaultChooseBitmapFile() {
  // File names are case-sensitive here, so the filter matches any case of
  // the extension.
  return QFileDialog::getOpenFileName(this, QString(), QString(),
                                      QStringLiteral("BitMap (*.[Bb][Mm][Pp])"));
}

void TForm1::Button4Click() {
  const QString FileName = ChooseBitmapFile ? ChooseBitmapFile() : QString();
  if (FileName.isEmpty())
    return;
  TDrawDispecherPro& Drawing = Dispatcher();
  TDrawDispecherPro::TEventScope Scope(Drawing);
  auto Object = std::make_unique<TResizeBitMapObj>();
  Object->TransparentColor = Drawing.BackColor;
  Object->Dispatcher = &Drawing;
  Object->Selectable = true;
  try {
    Object->LoadPicture(FileName);
  } catch (const std::exception& Error) {
    FDocument->ReportFailure("The bitmap was not placed", Error);
    return;
  }
  Object->Clickable = true;
  Object->Prepare();
  {
    TDrawingChange Change(*FDocument, QStringLiteral("Bitmap"));
    Drawing.AddObject(Object.release());
  }
  GestureDone();
}

void TForm1::Button6Click() {
  {
    TDrawingChange Change(*FDocument, QStringLiteral("Bar"));
    TDrawDispecherPro& Drawing = Dispatcher();
    TDrawDispecherPro::TEventScope Scope(Drawing);
    auto* Bar = new TSatoLine();
    Bar->SetPosition(10, 10);
    Bar->Dispatcher = &Drawing;
    Bar->Clickable = true;
    Bar->Selectable = true;
    Bar->TransparentColor = Drawing.BackColor;
    Bar->Color = clGreen;
    Bar->SetBounds(TRect{10, 10, 110, 40});
    Drawing.AddObject(Bar);
  }
  GestureDone();
}

void TForm1::BEditorClick() {
  FFEdit->exec();
  // The preview shows the library as the editor left it.
  if (FFShow->isVisible())
    FFShow->Reload();
}

void TForm1::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  if (!Event->spontaneous()) {
    FormShow();
    FSC->setFocus();
  }
}

void TForm1::FormShow() { FFShow->show(); }

void TForm1::SCMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  // The press went through the hint; like the classic hint, it hides it.
  if (FHintWindow)
    FHintWindow->hide();
  // A press while the gesture's button is still held (another button, the
  // second press of a double click) goes on with the gesture's step.
  if (FGesture)
    FGesture->Reopen();
  else
    FGesture.emplace(*FDocument, QStringLiteral("Edit"));
  // What the status line says belongs to the gesture before; a shift press
  // only adds to the selection and keeps it.
  if ((Shift & ssShift) == 0)
    ShowStatus(QString());
  Dispatcher().MouseDown(Button, Shift, TPoint{X, Y});
}

void TForm1::SCMouseMove(TShiftState, int32_t X, int32_t Y) {
  const TPoint P{X, Y};
  if (P == LastMousePos)
    return;
  LastMousePos = P;
  Dispatcher().MouseMove(P);
  FTOT->StopAll();
  FTOT->Start(nullptr, std::string());
  FHintPoint = P;
  if (FHintWindow)
    FHintWindow->hide();
}

void TForm1::SCMouseUp(TMouseButton, TShiftState, int32_t X, int32_t Y) {
  // A release whose press the canvas did not see still ends a step.
  if (!FGesture)
    FGesture.emplace(*FDocument, QStringLiteral("Edit"));
  Dispatcher().MouseUp(TPoint{X, Y});
  FGesture.reset();
  GestureDone();
}

// The double click comes before the press it belongs to, or inside the
// gesture of its second press: either way the junction point it makes is a
// step of its own.
void TForm1::SCDblClick() {
  TDrawingChange Change(*FDocument, QStringLiteral("Junction point"));
  Dispatcher().DblClick();
}

void TForm1::SCCanvasDeltaCoordChange(TPoint NewCoord) {
  TDrawDispecherPro& Drawing = Dispatcher();
  TDrawDispecherPro::TEventScope Scope(Drawing);
  for (int32_t i = 0; i < Drawing.Count(); ++i)
    Drawing.Item(i)->ShiftOrigin(NewCoord);
  History().Scrolled();
}

void TForm1::SBTChange() {
  ZoomFactor = FSBT->value() * 0.001;
  HandleSize = RoundHalfEven(6.0 / ZoomFactor);
  FSC->Paint();
}

void TForm1::FormKeyUp(int Key) {
  if (Key != DeleteKey)
    return;
  {
    TDrawingChange Change(*FDocument, QStringLiteral("Delete"));
    DeleteSelected();
  }
  GestureDone();
}

void TForm1::DeleteSelected() {
  TDrawDispecherPro::TEventScope Scope(Dispatcher());
  for (;;) {
    TDrawAbstract* Target = nullptr;
    for (TDrawAbstract* Object : Dispatcher().Objects())
      if (Object->Selected) {
        Target = Object;
        break;
      }
    if (!Target)
      break;
    Target->Delete();
  }
}

void TForm1::TOTTimeOutEvent() {
  std::string Text;
  const TDrawAbstract* Hinted = Dispatcher().GetHintAt(FHintPoint, Text);
  if (Text.empty())
    return;
  if (const std::string Note = HintNote(*Hinted); !Note.empty())
    Text += "\n" + Note;
  // One hint window serves every hint.
  if (!FHintWindow)
    FHintWindow = new THintWindow(this);
  // The window's outer position plus the canvas point, as the hint has always
  // been placed.
  FHintWindow->ShowAt(pos() + QPoint(FHintPoint.X, FHintPoint.Y), FromCp1251(Text));
}

// A hint belongs to where the pointer rests on the canvas: leaving the canvas
// hides it, and one still waiting for its second is not shown.
void TForm1::SCMouseLeave() {
  FTOT->StopAll();
  if (FHintWindow)
    FHintWindow->hide();
}

bool TForm1::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FSC && Event->type() == QEvent::Leave)
    SCMouseLeave();
  if (Watched == FSC && Event->type() == QEvent::Wheel)
    return CanvasWheel(*static_cast<QWheelEvent*>(Event));
  if (Watched == FSC && Event->type() == QEvent::KeyPress &&
      CanvasKey(*static_cast<QKeyEvent*>(Event)))
    return true;
  // Every key released in this window reaches FormKeyUp once, whichever
  // control has the focus; propagation to parents is not counted again.
  if (Event->type() == QEvent::KeyRelease) {
    auto* Key = static_cast<QKeyEvent*>(Event);
    auto* Target = qobject_cast<QWidget*>(Watched);
    QWidget* Focus = QApplication::focusWidget();
    const bool Delivered = Target && (Target == Focus || (!Focus && Target == this));
    if (Delivered && !Key->isAutoRepeat() && (Target == this || isAncestorOf(Target)))
      FormKeyUp(Key->key() == Qt::Key_Delete ? DeleteKey : 0);
  }
  return QWidget::eventFilter(Watched, Event);
}
