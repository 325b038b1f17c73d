// The main window's Insert menu: every kind of object the window shows can
// be placed from it (bitmaps through the designed "BitMap" command).
#include "app/Unit1.h"

#include "diagram/CADDispatcher.h"
#include "document/DrawingDocument.h"
#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "platform/CodePage.h"
#include "surface/SimpleCanvas.h"

#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>

namespace {

struct RInsertEntry {
  const char* Text;
  TInsertKind Kind;
};

const RInsertEntry InsertEntries[] = {
    {QT_TRANSLATE_NOOP("TForm1", "&Text Label..."), TInsertKind::TextLabel},  {QT_TRANSLATE_NOOP("TForm1", "&Scalable Text..."), TInsertKind::ScalableText},
    {QT_TRANSLATE_NOOP("TForm1", "&Line"), TInsertKind::Line},                {QT_TRANSLATE_NOOP("TForm1", "&Connector"), TInsertKind::Connector},
    {QT_TRANSLATE_NOOP("TForm1", "&Bar"), TInsertKind::Bar},                  {QT_TRANSLATE_NOOP("TForm1", "&Junction Point"), TInsertKind::JunctionPoint},
};

} // namespace

void TForm1::CreateInsertActions() {
  FInsertMenu = FMenuBar->addMenu(tr("&Insert"));
  AddInsertActions(*FInsertMenu, [this] { return PointerOnCanvas(); });
  AskText = [this](const QString& Title) {
    return QInputDialog::getText(this, Title, tr("Text:"));
  };
}

void TForm1::AddInsertActions(QMenu& Menu, const std::function<std::optional<TPoint>()>& Place) {
  for (const RInsertEntry& Entry : InsertEntries) {
    const TInsertKind Kind = Entry.Kind;
    QAction* Action = Menu.addAction(tr(Entry.Text));
    connect(Action, &QAction::triggered, this, [this, Kind, Place] { InsertObjectAt(Kind, Place()); });
  }
  QAction* Bitmap = Menu.addAction(tr("B&itmap..."));
  connect(Bitmap, &QAction::triggered, this, [this, Place] {
    const std::optional<TPoint> At = Place();
    PlaceBitmapAt(PlacedOnGrid(At ? *At : VisibleCentre()));
  });
}

TPoint TForm1::VisibleCentre() const {
  TPoint Centre{FSC->width() / 2, FSC->height() / 2};
  ToModel(Centre);
  return Centre;
}

void TForm1::InsertObjectAt(TInsertKind Kind, std::optional<TPoint> At) {
  if (GestureRunning())
    return;
  std::string Text;
  if (InsertTakesText(Kind)) {
    const QString Answer = AskText ? AskText(tr("Insert")) : QString();
    if (Answer.isEmpty())
      return;
    Text = ToCp1251(Answer);
  }
  const TPoint Where = PlacedOnGrid(At ? *At : VisibleCentre());
  ChangeDrawing(tr("Insert"), [&] {
    FDispatcher->UnselectAll();
    InsertObject(*FDispatcher, Kind, Where, Text)->Select();
  });
  GestureDone();
}
