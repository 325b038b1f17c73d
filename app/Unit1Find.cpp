// The main window's Find: a field in the menu bar's corner and the walk
// through the objects whose words hold its text.
#include "app/Unit1.h"

#include "diagram/CADDispatcher.h"
#include "document/DrawingFind.h"
#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "platform/CodePage.h"
#include "surface/SimpleCanvas.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

namespace {

constexpr int FindFieldWidth = 140;

} // namespace

void TForm1::CreateFindField() {
  FFindField = new QLineEdit(FMenuBar);
  FFindField->setObjectName(QStringLiteral("FindField"));
  FFindField->setPlaceholderText(tr("Find (Ctrl+F)"));
  FFindField->setFixedSize(FindFieldWidth, MenuBarHeight - 2);
  FMenuBar->setCornerWidget(FFindField, Qt::TopRightCorner);
  connect(FFindField, &QLineEdit::returnPressed, this, [this] { FindNext(); });
  AddMenuAction(*FEditMenu, tr("&Find..."), {QKeySequence(Qt::CTRL | Qt::Key_F)},
                [this] {
                  FFindField->setFocus();
                  FFindField->selectAll();
                });
}

void TForm1::FindNext() {
  if (GestureRunning())
    return;
  const QString Text = FFindField->text();
  const std::vector<TDrawAbstract*> Found = FindObjects(*FDispatcher, ToCp1251(Text));
  if (Found.empty()) {
    FFoundAt = -1;
    ShowStatus(Text.isEmpty() ? QString() : tr("No match for \"%1\"").arg(Text));
    return;
  }
  FFoundAt = Text == FFoundText ? (FFoundAt + 1) % static_cast<int>(Found.size()) : 0;
  FFoundText = Text;
  TDrawAbstract& Match = *Found[static_cast<size_t>(FFoundAt)];
  FDispatcher->UnselectAll();
  {
    TDrawDispecherPro::TEventScope Scope(*FDispatcher);
    Match.Select();
  }
  ScrollIntoView(Match);
  FSC->Paint();
  ShowStatus(tr("%1 of %2").arg(FFoundAt + 1).arg(Found.size()));
}

// An object outside the canvas is brought to its centre, as far as the
// scroll bars reach; one already in view stays where it is.
void TForm1::ScrollIntoView(TDrawAbstract& Object) {
  TRect R;
  if (!Object.GetPaintBounds(R))
    return;
  if (R.Left >= 0 && R.Top >= 0 && R.Right <= FSC->width() && R.Bottom <= FSC->height())
    return;
  const auto Centre = [](int32_t Low, int32_t High, int Side) {
    return RoundHalfEven(((Low + High) / 2 - Side / 2) / ZoomFactor);
  };
  FSBX->setValue(FSBX->value() + Centre(R.Left, R.Right, FSC->width()));
  FSBY->setValue(FSBY->value() + Centre(R.Top, R.Bottom, FSC->height()));
}
