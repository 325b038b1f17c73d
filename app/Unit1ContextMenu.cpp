// The main window's right-click menus: one for objects, one for the empty
// canvas. The designed right button only ends a gesture with its release;
// the menu comes after that, for a click made while no gesture ran.
#include "app/Unit1.h"

#include "diagram/CADDispatcher.h"
#include "document/DrawingDocument.h"
#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "drawing/Selection.h"
#include "surface/SimpleCanvas.h"

#include <QMenu>

void TForm1::SCContextMenu(TPoint P) {
  if (!RunContextMenu)
    return;
  TPoint At = P;
  ToModel(At);
  QMenu Menu(this);
  TDrawAbstract* Hit = FDispatcher->ObjectAt(At);
  if (Hit != nullptr && Hit->Selectable && !IsHandle(*Hit)) {
    if (!Hit->Selected) {
      FDispatcher->UnselectAll();
      TDrawDispecherPro::TEventScope Scope(*FDispatcher);
      Hit->Select();
    }
    FillObjectMenu(Menu);
  } else {
    FillCanvasMenu(Menu, At);
  }
  RunContextMenu(Menu, FSC->mapToGlobal(QPoint(P.X, P.Y)));
}

void TForm1::FillObjectMenu(QMenu& Menu) {
  connect(Menu.addAction(tr("Cu&t")), &QAction::triggered, this,
          [this] { CutSelection(); });
  connect(Menu.addAction(tr("&Copy")), &QAction::triggered, this,
          [this] { CopySelection(); });
  connect(Menu.addAction(tr("&Paste")), &QAction::triggered, this,
          [this] { PasteClipboard(); });
  connect(Menu.addAction(tr("&Delete")), &QAction::triggered, this,
          [this] { DeleteSelection(); });
  Menu.addSeparator();
  connect(Menu.addAction(tr("P&arameters...")), &QAction::triggered, this,
          [this] { OpenInspector(); });
  connect(Menu.addAction(tr("Bring to &Front")), &QAction::triggered, this,
          [this] { BringSelectionToFront(); });
}

void TForm1::FillCanvasMenu(QMenu& Menu, TPoint At) {
  connect(Menu.addAction(tr("&Paste")), &QAction::triggered, this,
          [this, At] { PasteClipboardAt(At); });
  Menu.addSeparator();
  AddInsertActions(Menu, [At] { return std::optional<TPoint>(At); });
}

void TForm1::BringSelectionToFront() {
  if (GestureRunning())
    return;
  ChangeDrawing(tr("Bring to front"), [this] {
    for (TDrawAbstract* Object : ActedOnBySelection(FDispatcher->Objects()))
      if (FDispatcher->Lists(Object))
        Object->BringToFront();
  });
  GestureDone();
}
