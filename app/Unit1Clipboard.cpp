// The main window's clipboard commands: cut, copy, paste, duplicate and
// delete of the selection, with the wiring inside it (DrawingClipboard).
#include "app/Unit1.h"

#include "diagram/CADDispatcher.h"
#include "document/ClipboardMime.h"
#include "document/DrawingClipboard.h"
#include "document/DrawingDocument.h"
#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "drawing/Selection.h"
#include "surface/SimpleCanvas.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

namespace {

// The classic key code that FormKeyUp deletes the selection for.
constexpr int DeleteKeyCode = 46;
constexpr int32_t PasteOffset = 10;

} // namespace

void TForm1::CreateClipboardActions() {
  FEditMenu->addSeparator();
  AddMenuAction(*FEditMenu, tr("Cu&t"), {QKeySequence(Qt::CTRL | Qt::Key_X)},
                [this] { CutSelection(); });
  AddMenuAction(*FEditMenu, tr("&Copy"), {QKeySequence(Qt::CTRL | Qt::Key_C)},
                [this] { CopySelection(); });
  AddMenuAction(*FEditMenu, tr("&Paste"), {QKeySequence(Qt::CTRL | Qt::Key_V)},
                [this] { PasteClipboard(); });
  AddMenuAction(*FEditMenu, tr("D&uplicate"), {QKeySequence(Qt::CTRL | Qt::Key_D)},
                [this] { DuplicateSelection(); });
  // The Delete key itself deletes on its release (FormKeyUp); the entry only
  // names it, so one press never deletes twice.
  AddMenuAction(*FEditMenu, tr("&Delete\tDel"), {}, [this] { DeleteSelection(); });
  // A copy made elsewhere starts its pastes at the offset again.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
          [this] { FPasteCount = 0; });
}

std::optional<TPoint> TForm1::PointerOnCanvas() const {
  if (!FPointerOnCanvas)
    return std::nullopt;
  TPoint At = LastMousePos;
  ToModel(At);
  return At;
}

std::optional<DrawingClipboard::RCopy> TForm1::SelectionCopy(const QString& Refusal,
                                                             bool Pictures) {
  if (GestureRunning())
    return std::nullopt;
  DrawingClipboard::RCopy Copy = DrawingClipboard::CopySelection(
      *FDispatcher, ScrollPosition(),
      Pictures ? DrawingClipboard::TCopyPictures::Yes : DrawingClipboard::TCopyPictures::No);
  if (Copy.Drawing.isEmpty()) {
    ShowStatus(Refusal);
    return std::nullopt;
  }
  return Copy;
}

void TForm1::CopySelection() {
  if (const std::optional<DrawingClipboard::RCopy> Copy =
          SelectionCopy(tr("Nothing copied: select the objects first"), true))
    PutOnClipboard(*Copy);
}

void TForm1::PutOnClipboard(const DrawingClipboard::RCopy& Copy) {
  QGuiApplication::clipboard()->setMimeData(DrawingClipboard::MimeDataOf(Copy).release());
  FPasteCount = 0;
  ShowStatus(QString());
}

// Only what reached the clipboard is deleted.
void TForm1::CutSelection() {
  const std::optional<DrawingClipboard::RCopy> Copy =
      SelectionCopy(tr("Nothing cut: select the objects first"), true);
  if (!Copy)
    return;
  PutOnClipboard(*Copy);
  {
    TDrawingChange Change(*FDocument, tr("Cut"));
    DeleteSelected();
  }
  FSC->Paint();
  GestureDone();
}

void TForm1::DeleteSelection() {
  if (!GestureRunning())
    FormKeyUp(DeleteKeyCode);
}

void TForm1::PasteClipboard() { PasteClipboardAt(PointerOnCanvas()); }

void TForm1::PasteClipboardAt(std::optional<TPoint> At) {
  if (GestureRunning())
    return;
  const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
  const QByteArray Bytes = Data != nullptr ? DrawingClipboard::DrawingOf(*Data) : QByteArray();
  if (Bytes.isEmpty()) {
    ShowStatus(tr("Not pasted: the clipboard holds no drawing"));
    return;
  }
  if (PasteDrawing(Bytes, At) && !At)
    ++FPasteCount;
}

bool TForm1::PasteDrawing(const QByteArray& Bytes, std::optional<TPoint> At) {
  QString Refusal;
  const std::optional<DrawingClipboard::RClip> Clip = DrawingClipboard::ReadClip(Bytes, Refusal);
  if (!Clip) {
    ShowStatus(Refusal);
    return false;
  }
  const TPoint Scroll = ScrollPosition();
  const int32_t Offset = PasteOffset * (FPasteCount + 1);
  TPoint Move = At ? TPoint{At->X - Clip->TopLeft.X, At->Y - Clip->TopLeft.Y}
                   : TPoint{Offset - Scroll.X, Offset - Scroll.Y};
  Move = MovedOnGrid(Clip->Corner, Move);
  ChangeDrawing(tr("Paste"), [&] {
    FDispatcher->UnselectAll();
    for (TDrawAbstract* Object : DrawingClipboard::AppendClip(*FDispatcher, *Clip, Move))
      if (FDispatcher->Lists(Object) && !Object->Selected && !IsHandle(*Object))
        Object->Select();
  });
  ShowStatus(QString());
  GestureDone();
  return true;
}

void TForm1::DuplicateSelection() {
  const std::optional<DrawingClipboard::RCopy> Copy =
      SelectionCopy(tr("Nothing duplicated: select the objects first"), false);
  if (!Copy)
    return;
  const int32_t Saved = FPasteCount;
  FPasteCount = 0;
  PasteDrawing(Copy->Drawing, std::nullopt);
  FPasteCount = Saved;
}
