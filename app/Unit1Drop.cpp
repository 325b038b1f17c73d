// Blocks dragged from the library preview and dropped on the main canvas.
#include "app/Unit1.h"

#include "app/UShow.h"
#include "diagram/Block.h"
#include "diagram/CADDispatcher.h"
#include "document/DrawingDocument.h"
#include "drawing/Geometry.h"
#include "library/BlockResourceContainer.h"
#include "platform/Translate.h"
#include "surface/SimpleCanvas.h"

#include <QDropEvent>
#include <QMimeData>

bool TForm1::CanvasDragAndDrop(QEvent& Event) {
  const QString Format = QString::fromLatin1(TFShow::BlockTypeMimeType);
  switch (Event.type()) {
  case QEvent::DragEnter:
  case QEvent::DragMove: {
    auto& Drag = static_cast<QDragMoveEvent&>(Event);
    if (Drag.mimeData()->hasFormat(Format))
      Drag.acceptProposedAction();
    return true;
  }
  case QEvent::Drop: {
    auto& Drop = static_cast<QDropEvent&>(Event);
    if (!Drop.mimeData()->hasFormat(Format))
      return true;
    Drop.acceptProposedAction();
    const QByteArray Name = Drop.mimeData()->data(Format);
    DropBlock(std::string(Name.constData(), static_cast<size_t>(Name.size())),
              Drop.position().toPoint());
    return true;
  }
  default: return false;
  }
}

void TForm1::DropBlock(const std::string& TypeName, QPoint At) {
  TBlockResourceContainer* Library = FFShow->Library();
  if (Library == nullptr || GestureRunning())
    return;
  TPoint Where{At.x(), At.y()};
  ToModel(Where);
  Where = PlacedOnGrid(Where);
  TBlockPro* Placed = nullptr;
  {
    TDrawingChange Change(*FDocument, tr("Place block"));
    if (!Library->PlaceBlock(TypeName, Placed, *FDispatcher, Where))
      FDispatcher->ReportRefusal(
          ArgsCp1251(TrCp1251("Refusal", "Not placed: the library has no type \"%1\""), {TypeName}));
  }
  GestureDone();
}
