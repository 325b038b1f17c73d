// The main window's Align and Distribute of the selected objects: each
// object moves as a drag of it alone would (TDrawAbstract::MoveBy), so
// labels and attached wire ends follow; one undo step each.
#include "app/Unit1.h"

#include "diagram/CADDispatcher.h"
#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Selection.h"

#include <QMenu>
#include <algorithm>

namespace {

struct RAlignEntry {
  const char* Text;
  TAlignment How;
};

const RAlignEntry AlignEntries[] = {
    {QT_TRANSLATE_NOOP("TForm1", "&Left Edges"), TAlignment::Left},
    {QT_TRANSLATE_NOOP("TForm1", "&Right Edges"), TAlignment::Right},
    {QT_TRANSLATE_NOOP("TForm1", "&Top Edges"), TAlignment::Top},
    {QT_TRANSLATE_NOOP("TForm1", "&Bottom Edges"), TAlignment::Bottom},
    {QT_TRANSLATE_NOOP("TForm1", "Centres on a &Vertical Line"), TAlignment::CentresOnVertical},
    {QT_TRANSLATE_NOOP("TForm1", "Centres on a &Horizontal Line"), TAlignment::CentresOnHorizontal},
};

const RAlignEntry DistributeEntries[] = {
    {QT_TRANSLATE_NOOP("TForm1", "&Horizontally"), TAlignment::DistributeHorizontally},
    {QT_TRANSLATE_NOOP("TForm1", "&Vertically"), TAlignment::DistributeVertically},
};

// Both corners ordered, whatever the object keeps.
TRect BoxOf(TDrawAbstract& Object) {
  const TRect R = Object.GetRect();
  return TRect{std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
               std::max(R.Top, R.Bottom)};
}

} // namespace

void TForm1::CreateAlignActions() {
  FEditMenu->addSeparator();
  for (const auto& [Title, Entries] :
       {std::pair{QT_TRANSLATE_NOOP("TForm1", "Ali&gn"), std::vector<RAlignEntry>(std::begin(AlignEntries), std::end(AlignEntries))},
        std::pair{QT_TRANSLATE_NOOP("TForm1", "Distri&bute"),
                  std::vector<RAlignEntry>(std::begin(DistributeEntries), std::end(DistributeEntries))}}) {
    QMenu* Menu = FEditMenu->addMenu(tr(Title));
    for (const RAlignEntry& Entry : Entries) {
      const TAlignment How = Entry.How;
      connect(Menu->addAction(tr(Entry.Text)), &QAction::triggered, this,
              [this, How] { AlignSelection(How); });
    }
  }
}

// Wires are left out: their attached ends follow what holds them.
void TForm1::AlignSelection(TAlignment How) {
  if (GestureRunning())
    return;
  std::vector<TDrawAbstract*> Objects;
  std::vector<TRect> Boxes;
  for (TDrawAbstract* Object : ActedOnBySelection(FDispatcher->Objects()))
    if (!Object->IsConnector()) {
      Objects.push_back(Object);
      Boxes.push_back(BoxOf(*Object));
    }
  const std::vector<TPoint> Moves = AlignmentMoves(Boxes, How);
  ChangeDrawing(tr("Align"), [&] {
    for (size_t K = 0; K < Objects.size(); ++K)
      if ((Moves[K].X != 0 || Moves[K].Y != 0) && FDispatcher->Lists(Objects[K]))
        Objects[K]->MoveBy(Moves[K]);
  });
  GestureDone();
}
