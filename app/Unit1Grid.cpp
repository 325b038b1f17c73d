// The main window's grid: View > Grid shows it on the canvas, View > Snap
// to Grid lands drags, resizes and placements on it; both are kept in the
// program's settings. The grid is the dispatcher's (TDrawingGrid), so the
// window's repaints paint it and its gestures snap to it.
#include "app/Unit1.h"

#include "diagram/CADDispatcher.h"
#include "drawing/Dispatcher.h"
#include "drawing/DrawingGrid.h"
#include "drawing/Geometry.h"
#include "surface/SimpleCanvas.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QScrollBar>
#include <QSettings>

namespace {

const char* const GridShownKey = "View/Grid";
const char* const GridSnapKey = "View/SnapToGrid";

bool ReadSetting(const char* Key) {
  return QSettings().value(QString::fromLatin1(Key), false).toBool();
}

void WriteSetting(const char* Key, bool Value) {
  QSettings().setValue(QString::fromLatin1(Key), Value);
}

} // namespace

void TForm1::CreateGridActions() {
  FViewMenu->addSeparator();
  FGridAction = FViewMenu->addAction(QCoreApplication::translate("TForm1", "&Grid"));
  FSnapAction = FViewMenu->addAction(QCoreApplication::translate("TForm1", "S&nap to Grid"));
  for (QAction* Action : {FGridAction, FSnapAction})
    Action->setCheckable(true);
  FGridAction->setChecked(ReadSetting(GridShownKey));
  FSnapAction->setChecked(ReadSetting(GridSnapKey));
  FDispatcher->Grid.Shown = FGridAction->isChecked();
  FDispatcher->Grid.Snap = FSnapAction->isChecked();
  UpdateGridOrigin();
  connect(FGridAction, &QAction::toggled, this, [this](bool On) { SetGridShown(On); });
  connect(FSnapAction, &QAction::toggled, this, [this](bool On) { SetSnapToGrid(On); });
}

bool TForm1::GridShown() const { return FDispatcher->Grid.Shown; }

bool TForm1::SnapsToGrid() const { return FDispatcher->Grid.Snap; }

void TForm1::SetGridShown(bool On) {
  if (SetGridSetting(*FGridAction, FDispatcher->Grid.Shown, GridShownKey, On))
    FSC->Paint();
}

// A gesture in progress keeps the rule it started with only for the moves
// already made: the next move follows the new setting.
void TForm1::SetSnapToGrid(bool On) {
  SetGridSetting(*FSnapAction, FDispatcher->Grid.Snap, GridSnapKey, On);
}

bool TForm1::SetGridSetting(QAction& Entry, bool& Setting, const char* Key, bool On) {
  Entry.setChecked(On);
  if (Setting == On)
    return false;
  Setting = On;
  WriteSetting(Key, On);
  return true;
}

// The grid's points are multiples of the step in scroll-free drawing units,
// so it moves with the objects when the canvas scrolls.
void TForm1::UpdateGridOrigin() {
  FDispatcher->Grid.Origin = TPoint{-FSBX->value(), -FSBY->value()};
}

TPoint TForm1::PlacedOnGrid(TPoint At) const {
  return FDispatcher->Grid.Snap ? NearestGridPoint(FDispatcher->Grid, At) : At;
}

TPoint TForm1::MovedOnGrid(TPoint Corner, TPoint Move) const {
  if (!FDispatcher->Grid.Snap)
    return Move;
  const TPoint Moved{AddClamped(Corner.X, int64_t{Move.X}), AddClamped(Corner.Y, int64_t{Move.Y})};
  const TPoint Landed = NearestGridPoint(FDispatcher->Grid, Moved);
  return {AddClamped(Move.X, int64_t{Landed.X} - Moved.X),
          AddClamped(Move.Y, int64_t{Landed.Y} - Moved.Y)};
}
