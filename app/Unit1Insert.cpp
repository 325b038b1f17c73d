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
    {"&Text Label...", TInsertKind::TextLabel},  {"&Scalable Text...", TInsertKind::ScalableText},
    {"&Line", TInsertKind::Line},                {"&Connector", TInsertKind::Connector},
    {"&Bar", TInsertKind::Bar},                  {"&Junction Point", TInsertKind::JunctionPoint},
};

} // namespace

void TForm1::CreateInsertActions() {
  FInsertMenu = FMenuBar->addMenu(QStringLiteral("&Insert"));
  AddInsertActions(*FInsertMenu, [this] { return PointerOnCanvas(); });
  AskText = [this](const QString& Title) {
    return QInputDialog::getText(this, Title, QStringLiteral("Text:"));
  };
}

void TForm1::AddInsertActions(QMenu& Menu, const std::function<std::optional<TPoint>()>& Place) {
  for (const RInsertEntry& Entry : InsertEntries) {
    const TInsertKind Kind = Entry.Kind;
    QAction* Action = Menu.addAction(QString::fromLatin1(Entry.Text));
    connect(Action, &QAction::triggered, this, [this, Kind, Place] { InsertObjectAt(Kind, Place()); });
  }
  QAction* Bitmap = Menu.addAction(QStringLiteral("B&itmap..."));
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
    const QString Answer = AskText ? AskText(QStringLiteral("Insert")) : QString();
    if (Answer.isEmpty())
      return;
    Text = ToCp1251(Answer);
  }
  const TPoint Where = PlacedOnGrid(At ? *At : VisibleCentre());
  ChangeDrawing(QStringLiteral("Insert"), [&] {
    FDispatcher->UnselectAll();
    InsertObject(*FDispatcher, Kind, Where, Text)->Select();
  });
  GestureDone();
}
