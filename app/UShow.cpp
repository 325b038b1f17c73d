#include "app/UShow.h"

#include "app/Unit1.h"
#include "diagram/Block.h"
#include "diagram/CADDispatcher.h"
#include "document/DrawingDocument.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "drawing/NotResizeRect.h"
#include "library/BlockResource.h"
#include "library/BlockResourceContainer.h"
#include "platform/Canvas.h"
#include "platform/Translate.h"
#include "surface/SimpleCanvas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QMimeData>
#include <QFrame>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

TFShow::TFShow(TForm1& Main) : QWidget(&Main, Qt::Window), Main(Main) {
  setObjectName(QStringLiteral("FShow"));
  setWindowTitle(QStringLiteral("FShow"));
  QFont Face = font();
  Face.setPixelSize(11);
  setFont(Face);
  CreateControls();
  setGeometry(176, 33, 644, 158);
  setFixedSize(644, 158);
}

TFShow::~TFShow() {
  FSC->DetachPaint();
  FDispatcher.reset();
}

void TFShow::CreateControls() {
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  FSC = new TSimpleCanvas(this);
  Layout->addWidget(FSC, 1);

  auto* CoolBar1 = new QFrame(this);
  CoolBar1->setFrameShape(QFrame::StyledPanel);
  CoolBar1->setFixedHeight(19);
  auto* Band = new QHBoxLayout(CoolBar1);
  Band->setContentsMargins(4, 3, 4, 3);
  FSBX = new QScrollBar(Qt::Horizontal, CoolBar1);
  FSBX->setMaximum(1200);
  FSBX->setSingleStep(10);
  FSBX->setFixedHeight(13);
  Band->addWidget(FSBX);
  Layout->addWidget(CoolBar1);

  // The canvas size is set before the bar is attached, so the bar keeps its
  // own range.
  FSC->SetWidthCanvas(1000);
  FSC->SetHeightCanvas(1000);
  FSC->SetScrollBarX(FSBX);
  FSC->Screen().OnPaint = [this] { PaintEmpty(); };
  FSC->OnCanvasDeltaCoordChange = [this](TSimpleCanvas*, TPoint Delta) {
    SCCanvasDeltaCoordChange(Delta);
  };
  FSC->OnMouseMove = [this](TShiftState S, int32_t X, int32_t Y) { SCMouseMove(S, X, Y); };
  FSC->OnDblClick = [this] { SCDblClick(); };
  FSC->OnMouseDown = [this](TMouseButton B, TShiftState, int32_t X, int32_t Y) {
    SCMouseDown(B, X, Y);
  };
  FSC->OnMouseUp = [this](TMouseButton, TShiftState, int32_t, int32_t) { FDragStart.reset(); };
}

void TFShow::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  // A spontaneous event comes from the window system, for instance when a minimized window is
  // restored; the library is not read for it.
  if (!Event->spontaneous())
    FormShow();
}

void TFShow::closeEvent(QCloseEvent* Event) {
  FormClose();
  QWidget::closeEvent(Event);
}

void TFShow::FormShow() {
  // Showing twice without a close between would otherwise lay out the blocks again; Reload
  // therefore closes first.
  if (FDispatcher)
    return;
  setWindowTitle(QStringLiteral("ShowLibrary: ") + LibraryFileName);
  FDispatcher = std::make_unique<TCADDrawDispecher>();
  FDispatcher->AttachScreen(FSC->Screen());
  FDispatcher->BackColor = DefaultBackColor;
  FLibrary = std::make_unique<TBlockResourceContainer>();
  FLibrary->LoadFromFile(LibraryFileName);
  // The error is reported through the main window's dispatcher, and the loop below still lays out
  // whatever the library holds.
  if (!FLibrary->LastError().empty())
    Main.Dispatcher().ShowError(TDrawingDocument::FileMessageCode, FLibrary->LastError());

  // Blocks stand at X = 40, 140, 240 and so on, all at Y = 20. The step is taken even if a block
  // could not be placed, so that leaves a gap.
  TPoint P = FirstPlace;
  for (int32_t i = 0; i < FLibrary->Count(); ++i) {
    TBlockPro* Block = nullptr;
    FLibrary->PlaceBlock(FLibrary->Item(i)->TypeName, Block, *FDispatcher, P);
    P.X += PlaceStep;
  }
  // Painted once after all blocks are in place.
  FSC->Paint();
}

// Without a dispatcher the screen shows the empty background.
void TFShow::FormClose() {
  // The painter is replaced before the dispatcher is freed, so a later paint does not depend on
  // it.
  FSC->Screen().OnPaint = [this] { PaintEmpty(); };
  FDispatcher.reset();
  FLibrary.reset();
}

void TFShow::Reload() {
  FormClose();
  FormShow();
}

void TFShow::PaintEmpty() {
  TCanvas& Canvas = FSC->GetCanvas();
  Canvas.Brush.Color = DefaultBackColor;
  Canvas.FillRect({0, 0, width(), height()});
}

void TFShow::SCMouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  FMousePoint = TPoint{X, Y};
  if (!FDragStart || (Shift & ssLeft) == 0)
    return;
  const QPoint Moved(X - FDragStart->X, Y - FDragStart->Y);
  if (Moved.manhattanLength() < QApplication::startDragDistance())
    return;
  std::unique_ptr<QMimeData> Data = BlockDragData(*FDragStart);
  FDragStart.reset();
  if (Data == nullptr)
    return;
  auto* Drag = new QDrag(FSC);
  Drag->setMimeData(Data.release());
  Drag->exec(Qt::CopyAction);
}

void TFShow::SCMouseDown(TMouseButton Button, int32_t X, int32_t Y) {
  FDragStart.reset();
  if (Button == mbLeft)
    FDragStart = TPoint{X, Y};
}

std::unique_ptr<QMimeData> TFShow::BlockDragData(TPoint P) const {
  if (!FDispatcher)
    return nullptr;
  ToModel(P);
  const auto* Block = dynamic_cast<const TBlockPro*>(FDispatcher->ObjectAt(P));
  if (Block == nullptr || Block->TypeText == nullptr)
    return nullptr;
  auto Data = std::make_unique<QMimeData>();
  const std::string& Name = Block->TypeText->Text;
  Data->setData(QString::fromLatin1(BlockTypeMimeType),
                QByteArray(Name.data(), static_cast<qsizetype>(Name.size())));
  return Data;
}

void TFShow::SCDblClick() {
  if (!FDispatcher)
    return;
  // The canvas reports window units; the objects are hit in drawing units.
  TPoint At = FMousePoint;
  ToModel(At);
  const auto* Block = dynamic_cast<const TBlockPro*>(FDispatcher->ObjectAt(At));
  if (Block == nullptr || Block->TypeText == nullptr)
    return;
  TBlockPro* Placed = nullptr;
  {
    TDrawingChange Change(Main.Document(), tr("Place block"));
    if (!FLibrary->PlaceBlock(Block->TypeText->Text, Placed, Main.Dispatcher(), MainPlace))
      Main.Dispatcher().ReportRefusal(ArgsCp1251(
          TrCp1251("Refusal", "Not placed: the library has no type \"%1\""), {Block->TypeText->Text}));
  }
  Main.GestureDone();
}

void TFShow::SCCanvasDeltaCoordChange(TPoint Delta) {
  if (!FDispatcher)
    return;
  FDispatcher->ShiftOrigins(Delta);
}
