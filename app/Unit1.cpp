#include "app/Unit1.h"

#include "app/HintWindow.h"
#include "app/Inspector.h"
#include "app/LogMemo.h"
#include "app/UShow.h"
#include "diagram/CADDispatcher.h"
#include "diagram/HintNote.h"
#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "drawing/Lines.h"
#include "drawing/ResizeBitmap.h"
#include "export/DrawingExport.h"
#include "headless/HeadlessDrawing.h"
#include "history/DrawingHistory.h"
#include "history/DrawingSnapshot.h"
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

const char* const TForm1::DrawingFileName = "Proba.Txt";

namespace {

constexpr int DeleteKey = 46;
// The log code of messages about files.
constexpr int32_t FileMessageCode = 30;
constexpr qsizetype MaxRecentFiles = 8;
constexpr int RecoveryPeriod = 30000;
constexpr int64_t MinRecoveryInterval = 1000;
const char* const RecentFilesKey = "RecentFiles";
const char* const Caption = "Zadu Cad. zadu.cad@example.com. Simple demo. Sorry about ugly form.";
const char* const DrawingFilter = "Drawings (*.[Tt][Xx][Tt]);;All files (*)";
const QString VisibleAreaTitle = QStringLiteral("Export Visible Area");
const QString WholeDrawingTitle = QStringLiteral("Export Whole Drawing");

// How much of what a partial restore would lose the question shows; the log
// has it all.
constexpr size_t ShownLosses = 3;

std::string LossesText(const std::vector<std::string>& Losses) {
  std::string Text;
  for (size_t At = 0; At < std::min(Losses.size(), ShownLosses); ++At)
    Text += "\n" + Losses[At];
  if (Losses.size() > ShownLosses)
    Text += "\n(" + std::to_string(Losses.size() - ShownLosses) + " more)";
  return Text;
}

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

TForm1::TForm1(QWidget* Parent)
    : QWidget(Parent), FDrawingFile(QString::fromLatin1(DrawingFileName)) {
  setToolTip(QString()); // the form's hint "Zadu" is never shown
  QFont Face = font();
  Face.setPixelSize(11);
  setFont(Face);
  CreateControls();
  FormCreate();
  CreateHistory();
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
  FFEdit->Log = [this](const std::string& Text) { FDispatcher->ShowError(FileMessageCode, Text); };
  FFShow = new TFShow(*this);
  CreateFileMenu();
  FRecoveryTimer = new QTimer(this);
  FRecoveryTimer->setInterval(RecoveryPeriod);
  connect(FRecoveryTimer, &QTimer::timeout, this, [this] {
    if (FModified)
      WriteRecoveryCopy();
  });
  FRecoveryTimer->start();
  FGestureCopyTimer = new QTimer(this);
  FGestureCopyTimer->setSingleShot(true);
  connect(FGestureCopyTimer, &QTimer::timeout, this, [this] {
    if (FModified)
      WriteRecoveryCopy();
  });
  MarkSaved();
}

TForm1::~TForm1() {
  // A clean exit leaves no recovery copy.
  FRecovery.Remove();
  qApp->removeEventFilter(this);
  // The canvas may still paint while the children are destroyed.
  FSC->OnPaint = nullptr;
  // The stack tells of its clearing while it is destroyed.
  disconnect(&FHistory->Stack(), nullptr, this, nullptr);
  FHistory.reset();
  FDispatcher.reset();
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
    return QFileDialog::getSaveFileName(this, QStringLiteral("Save Drawing As"), FDrawingFile,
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

void TForm1::CreateHistory() {
  FHistory = std::make_unique<TDrawingHistory>(*FDispatcher);
  FHistory->ScrollPosition = [this] { return TPoint{FSBX->value(), FSBY->value()}; };
  FHistory->Restored = [this] { FSC->Paint(); };
  FHistory->NewDispatcher = [] { return std::make_unique<TCADDrawDispecher>(); };
  FHistory->Begin();
  // Undo and redo change what is unsaved as a gesture does.
  connect(&FHistory->Stack(), &QUndoStack::indexChanged, this, [this] { GestureDone(); });
}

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
  QAction* Undo = FHistory->Stack().createUndoAction(this, QStringLiteral("&Undo"));
  Undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
  QAction* Redo = FHistory->Stack().createRedoAction(this, QStringLiteral("&Redo"));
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

QUndoStack& TForm1::UndoStack() { return FHistory->Stack(); }

void TForm1::BeginChange() { FHistory->Begin(); }

void TForm1::EndChange(const QString& What) { FHistory->Commit(What); }

void TForm1::FormCreate() {
  FDispatcher = std::make_unique<TCADDrawDispecher>();
  FDispatcher->CanvasControl = FSC;
  FDispatcher->Memo = FM;
  FDispatcher->OnRefusal = [this](const std::string& Words) {
    ShowStatus(FromCp1251(Words));
  };
  FDispatcher->WindowHandle = &FSC->Screen();
  FDispatcher->Canvas = &FSC->GetCanvas();
  FDispatcher->Canvas->Pen.Width = 1;
  FDispatcher->UseBackBitmap = false;
  FDispatcher->BackColor = DefaultBackColor;
  FSBX->setSingleStep(GridStepX);
  FSBY->setSingleStep(GridStepY);

  // The canvas size is set before the bars are attached, so they keep their
  // own range of 0 to 500.
  FSC->SetWidthCanvas(1000);
  FSC->SetHeightCanvas(1000);
  FSC->SetScrollBarX(FSBX);
  FSC->SetScrollBarY(FSBY);
  FSC->OnPaint = [this](TSimpleCanvas*) { SCPaint(); };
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

void TForm1::ReportFailure(const std::string& What, const std::exception& Error) {
  const std::string Text = What + ": " + ToCp1251(QString::fromUtf8(Error.what()));
  FM->AddLine(Text);
  ShowStatus(FromCp1251(Text));
  ShowMessage(Text);
}

QString TForm1::ButtonFile() const {
  return IsUntitled() ? QString::fromLatin1(DrawingFileName) : FDrawingFile;
}

void TForm1::Button1Click() { SaveUnderName(ButtonFile()); }

// The file is chosen before the question: saving an untitled drawing there
// names it, and the button still loads its own file.
void TForm1::Button3Click() {
  const QString FileName = ButtonFile();
  if (!MaySetDrawingAside() || !LoadDrawingFrom(FileName))
    return;
  FDrawingFile = FileName;
  UpdateTitle();
}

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

void TForm1::MarkSaved() {
  FHistory->Stack().setClean();
  FRestoredUnsaved = false;
  FModified = false;
  FRecovery.Remove();
  UpdateTitle();
}

// The undo stack's clean state answers whether the drawing is the file's: the
// step's snapshot already holds the drawing, so nothing is serialized again.
void TForm1::GestureDone() {
  FModified = FRestoredUnsaved || !FHistory->Stack().isClean();
  UpdateTitle();
  if (FModified)
    ScheduleRecoveryCopy();
}

void TForm1::ScheduleRecoveryCopy() {
  const int64_t Since = QDateTime::currentMSecsSinceEpoch() - FLastRecoveryWrite;
  if (Since >= MinRecoveryInterval)
    WriteRecoveryCopy();
  else if (!FGestureCopyTimer->isActive())
    FGestureCopyTimer->start(static_cast<int>(MinRecoveryInterval - Since));
}

void TForm1::WriteRecoveryCopy() {
  FLastRecoveryWrite = QDateTime::currentMSecsSinceEpoch();
  if (!FRecovery.Write(*FDispatcher, FDrawingFile))
    ShowStatus(
        QStringLiteral("The recovery copy could not be written to %1").arg(FRecovery.Folder()));
}

bool TForm1::OfferRecovery() {
  const QString Orphan = FRecovery.FindOrphan();
  if (Orphan.isEmpty())
    return false;
  QString Why;
  const std::optional<TRecovery::RCopy> Copy = TRecovery::Read(Orphan, Why);
  if (!Copy) {
    OfferDamagedCopy(Orphan, Why);
    return false;
  }
  const std::vector<std::string> Losses = TRecovery::Losses(*Copy);
  std::string Text = "The program did not end properly last time and kept the drawing it had "
                     "not saved.";
  if (!Losses.empty())
    Text += " Only part of it can be restored; a restore would report:" + LossesText(Losses) +
            "\n";
  Text += " Restore restores it, Discard deletes it, Later keeps it for the next start.";
  const TQuestionAnswer Answer = AskQuestion(Text, {"Restore", "Discard", "Later"});
  if (Answer == qaDiscard)
    QFile::remove(Orphan);
  if (Answer != qaSave)
    return false;
  {
    TDrawDispecherPro::TEventScope Scope(*FDispatcher);
    FDispatcher->Clear();
    TRecovery::Restore(*Copy, *FDispatcher);
  }
  FSC->Paint();
  // A copy of an untitled drawing names no file: the drawing stays untitled.
  FDrawingFile = Copy->DrawingFile;
  FRestoredUnsaved = true;
  FModified = true;
  UpdateTitle();
  WriteRecoveryCopy();
  QFile::remove(Orphan);
  const QString Name = DisplayName();
  ShowStatus(Losses.empty()
                 ? QStringLiteral("Restored the unsaved drawing of %1").arg(Name)
                 : QStringLiteral("Restored part of the unsaved drawing of %1; the log says "
                                  "what is missing")
                       .arg(Name));
  return true;
}

// Nothing of a damaged copy is put on the screen, so neither the drawing
// shown nor its file can be overwritten by a part of it.
void TForm1::OfferDamagedCopy(const QString& Copy, const QString& Why) {
  const std::string Text =
      "The program did not end properly last time, but the copy it kept of the drawing it had "
      "not saved is damaged (" +
      ToCp1251(Why) + ") and cannot be restored: " + ToCp1251(Copy) +
      ". The drawing on the screen and on disk stays as it is. Keep Aside renames the copy for "
      "you to look at, Delete deletes it, Later keeps it for the next start.";
  const TQuestionAnswer Answer = AskQuestion(Text, {"Keep Aside", "Delete", "Later"});
  QString Done;
  if (Answer == qaSave) {
    const QString Aside = TRecovery::KeepAside(Copy);
    Done = Aside.isEmpty()
               ? QStringLiteral("The damaged recovery copy %1 could not be renamed").arg(Copy)
               : QStringLiteral("The damaged recovery copy was kept as %1").arg(Aside);
  } else if (Answer == qaDiscard) {
    QFile::remove(Copy);
    Done = QStringLiteral("The damaged recovery copy %1 was deleted").arg(Copy);
  } else {
    Done = QStringLiteral("The damaged recovery copy %1 is kept for the next start").arg(Copy);
  }
  FM->AddLine(ToCp1251(Done));
  ShowStatus(Done);
}

QString TForm1::DisplayName() const {
  return IsUntitled() ? QStringLiteral("Untitled") : ShownFileName(QFileInfo(FDrawingFile).fileName());
}

void TForm1::UpdateTitle() {
  setWindowTitle(DisplayName() + QStringLiteral("[*] - ") + QString::fromLatin1(Caption));
  setWindowModified(FModified);
}

bool TForm1::MaySetDrawingAside() {
  if (!FModified)
    return true;
  const std::string Question =
      IsUntitled() ? std::string("The new drawing has unsaved changes. Save them?")
                   : "The drawing has unsaved changes. Save them to " + ToCp1251(FDrawingFile) +
                         "?";
  switch (AskSaveDiscardCancel(Question)) {
  case qaSave:
    return FileSave();
  case qaDiscard:
    return true;
  case qaCancel:
    break;
  }
  return false;
}

bool TForm1::SaveDrawingTo(const QString& FileName) {
  try {
    FDispatcher->SaveToFile(FileName);
  } catch (const std::exception& Error) {
    ReportFailure("The drawing was not saved", Error);
    return false;
  }
  MarkSaved();
  ShowStatus(QStringLiteral("Saved %1").arg(FileName));
  return true;
}

// A trailer that was not used means that bitmaps, bar sizes and colours of
// the file are not on the screen: the status line says so, beside the log.
void TForm1::ReportTrailerProblem() {
  const RDrawingFileReport& Report = FDispatcher->FileReport;
  if (Report.Trailer != RDrawingFileReport::trDamaged &&
      Report.Trailer != RDrawingFileReport::trUnknownVersion)
    return;
  ShowStatus(QStringLiteral("Bitmaps, bar sizes and colours were not loaded: the file's trailer "
                            "is not used (%1)")
                 .arg(QString::fromStdString(Report.TrailerProblem)));
}

bool TForm1::LoadDrawingFrom(const QString& FileName) {
  // The drawing on screen is emptied only once the file is known to open.
  try {
    TFileStream Probe(FileName, fmOpenRead);
  } catch (const std::exception& Error) {
    ReportFailure("The drawing was not loaded", Error);
    return false;
  }
  BeginChange();
  {
    TDrawDispecherPro::TEventScope Scope(*FDispatcher);
    FDispatcher->Clear();
    try {
      FDispatcher->LoadFromFile(FileName);
    } catch (const std::exception& Error) {
      ReportFailure("The drawing was not loaded", Error);
    }
  }
  // Nothing of the previous drawing may stay on the screen.
  FSC->Paint();
  EndChange(QStringLiteral("Load"));
  MarkSaved();
  ReportTrailerProblem();
  return true;
}

bool TForm1::FileNew() {
  if (!MaySetDrawingAside())
    return false;
  BeginChange();
  {
    TDrawDispecherPro::TEventScope Scope(*FDispatcher);
    FDispatcher->Clear();
  }
  FSC->Paint();
  EndChange(QStringLiteral("New"));
  FDrawingFile.clear();
  MarkSaved();
  ShowStatus(QString());
  return true;
}

bool TForm1::FileOpen(const QString& FileName) {
  if (!MaySetDrawingAside() || !LoadDrawingFrom(FileName))
    return false;
  FDrawingFile = FileName;
  RememberFile(FileName);
  UpdateTitle();
  ShowStatus(QStringLiteral("Opened %1").arg(FileName));
  ReportTrailerProblem();
  return true;
}

bool TForm1::ExportWholeDrawing(const QString& FileName, double Scale) {
  const TDrawingSnapshot Snapshot = TDrawingSnapshot::Capture(*FDispatcher);
  const double WindowZoom = ZoomFactor;
  ZoomFactor = Scale;
  bool Painted = false;
  QString Error;
  {
    THeadlessDrawing Whole;
    Snapshot.Restore(Whole.Dispatcher());
    Painted = DrawingExport::PaintWhole(Whole.Dispatcher(), Whole.Screen());
    if (Painted)
      Painted = DrawingExport::WritePicture(Whole.Screen(), FileName, Error);
    else
      Error = QStringLiteral("The drawing is too large for a picture at this scale.");
  }
  ZoomFactor = WindowZoom;
  if (!Painted) {
    FM->AddLine(ToCp1251(Error));
    ShowMessage(ToCp1251(Error));
    return false;
  }
  ShowStatus(QStringLiteral("Exported %1").arg(FileName));
  return true;
}

bool TForm1::ExportVisibleArea(const QString& FileName) {
  {
    TDrawDispecherPro::TEventScope Scope(*FDispatcher);
    FDispatcher->UnselectAll();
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

// An untitled drawing has no file to go to: the user names one, as Save As.
bool TForm1::FileSave() { return IsUntitled() ? FileSaveAsChosen() : SaveDrawingTo(FDrawingFile); }

bool TForm1::FileSaveAs(const QString& FileName) {
  if (!SaveUnderName(FileName))
    return false;
  RememberFile(FileName);
  return true;
}

bool TForm1::FileSaveAsChosen() {
  const QString Name = ChooseSaveFile ? ChooseSaveFile() : QString();
  return !Name.isEmpty() && FileSaveAs(Name);
}

// The drawing is named FileName before it is saved, so what the save reports
// names it; a failed save leaves the old name.
bool TForm1::SaveUnderName(const QString& FileName) {
  const QString Previous = FDrawingFile;
  FDrawingFile = FileName;
  if (!SaveDrawingTo(FileName)) {
    FDrawingFile = Previous;
    return false;
  }
  UpdateTitle();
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
  TDrawDispecherPro::TEventScope Scope(*FDispatcher);
  auto Object = std::make_unique<TResizeBitMapObj>();
  Object->TransparentColor = FDispatcher->BackColor;
  Object->Dispatcher = FDispatcher.get();
  Object->Selectable = true;
  try {
    Object->LoadPicture(FileName);
  } catch (const std::exception& Error) {
    ReportFailure("The bitmap was not placed", Error);
    return;
  }
  Object->Clickable = true;
  Object->Prepare();
  BeginChange();
  FDispatcher->AddObject(Object.release());
  EndChange(QStringLiteral("Bitmap"));
  GestureDone();
}

void TForm1::Button6Click() {
  BeginChange();
  TDrawDispecherPro::TEventScope Scope(*FDispatcher);
  auto* Bar = new TSatoLine();
  Bar->SetPosition(10, 10);
  Bar->Dispatcher = FDispatcher.get();
  Bar->Clickable = true;
  Bar->Selectable = true;
  Bar->TransparentColor = FDispatcher->BackColor;
  Bar->Color = clGreen;
  Bar->SetBounds(TRect{10, 10, 110, 40});
  FDispatcher->AddObject(Bar);
  EndChange(QStringLiteral("Bar"));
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
  BeginChange();
  // What the status line says belongs to the gesture before; a shift press
  // only adds to the selection and keeps it.
  if ((Shift & ssShift) == 0)
    ShowStatus(QString());
  FDispatcher->MouseDown(Button, Shift, TPoint{X, Y});
}

void TForm1::SCMouseMove(TShiftState, int32_t X, int32_t Y) {
  const TPoint P{X, Y};
  if (P == LastMousePos)
    return;
  LastMousePos = P;
  FDispatcher->MouseMove(P);
  FTOT->StopAll();
  FTOT->Start(nullptr, std::string());
  FHintPoint = P;
  if (FHintWindow)
    FHintWindow->hide();
}

void TForm1::SCMouseUp(TMouseButton, TShiftState, int32_t X, int32_t Y) {
  FDispatcher->MouseUp(TPoint{X, Y});
  EndChange(QStringLiteral("Edit"));
  GestureDone();
}

void TForm1::SCDblClick() {
  BeginChange();
  FDispatcher->DblClick();
  EndChange(QStringLiteral("Junction point"));
}

void TForm1::SCPaint() { FDispatcher->PaintAll(TPoint{width(), height()}); }

void TForm1::SCCanvasDeltaCoordChange(TPoint NewCoord) {
  TDrawDispecherPro::TEventScope Scope(*FDispatcher);
  for (int32_t i = 0; i < FDispatcher->Count(); ++i)
    FDispatcher->Item(i)->ShiftOrigin(NewCoord);
  FHistory->Scrolled();
}

void TForm1::SBTChange() {
  ZoomFactor = FSBT->value() * 0.001;
  HandleSize = RoundHalfEven(6.0 / ZoomFactor);
  FSC->Paint();
}

void TForm1::FormKeyUp(int Key) {
  if (Key != DeleteKey)
    return;
  BeginChange();
  DeleteSelected();
  EndChange(QStringLiteral("Delete"));
  GestureDone();
}

void TForm1::DeleteSelected() {
  TDrawDispecherPro::TEventScope Scope(*FDispatcher);
  for (;;) {
    TDrawAbstract* Target = nullptr;
    for (TDrawAbstract* Object : FDispatcher->Objects())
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
  const TDrawAbstract* Hinted = FDispatcher->GetHintAt(FHintPoint, Text);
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
