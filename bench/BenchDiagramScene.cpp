#include "bench/BenchDiagramScene.h"

#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/MultiConnector.h"
#include "drawing/NotResizeRect.h"
#include "platform/Color.h"

#include <QGraphicsItem>
#include <QGraphicsRectItem>
#include <QPainter>
#include <algorithm>

namespace bench {

namespace {

// Right and Bottom count as inside the box, hence the added 1: a box from 10 to 19 becomes 10
// units wide, where the plain difference would give 9.
QRectF ToRectF(const TRect& Box) {
  return QRectF(Box.Left, Box.Top, Box.Right - Box.Left + 1, Box.Bottom - Box.Top + 1);
}

// A block as a scene application paints one: its frame, then its pins.
class TBlockItem final : public QGraphicsItem {
public:
  explicit TBlockItem(const RDiagramItem& Item)
      : Bounds(ToRectF(Item.Box)), Pen(ToQColor(Item.Color)), Fill(ToQColor(Item.BackColor)) {
    // Points holds three corners per pin and PinColors one colour per pin, so I / 3 is the pin's
    // index: corner 6 starts the third pin, which takes colour 2.
    for (size_t I = 0; I + 2 < Item.Points.size(); I += 3) {
      QPolygon Triangle;
      for (size_t J = I; J < I + 3; ++J)
        Triangle << QPoint(Item.Points[J].X, Item.Points[J].Y);
      Pins.push_back({Triangle, ToQColor(Item.PinColors[I / 3])});
    }
  }
  QRectF boundingRect() const override { return Bounds; }
  void paint(QPainter* Painter, const QStyleOptionGraphicsItem*, QWidget*) override {
    Painter->setPen(Pen);
    Painter->setBrush(Fill);
    // Qt draws an outline one unit past the right and bottom of the rectangle given, so it is
    // shrunk by 1 to stay within the bounds that the scene repaints.
    Painter->drawRect(Bounds.adjusted(0, 0, -1, -1));
    for (const auto& [Triangle, Color] : Pins) {
      Painter->setBrush(Color);
      Painter->drawPolygon(Triangle);
    }
  }

private:
  QRectF Bounds;
  QColor Pen;
  QColor Fill;
  std::vector<std::pair<QPolygon, QColor>> Pins;
};

RDiagramItem DescribeBlock(TBlockPro& Block) {
  RDiagramItem Item;
  Item.Kind = TDiagramKind::Block;
  Item.Box = Block.GetRect();
  Item.Color = Block.PenColor;
  Item.BackColor = Block.BrushColor;
  // Pin corners are relative to the block's corner. The scene item stays at position 0, 0, so it
  // needs them in drawing units.
  const TPoint At{Block.Left(), Block.Top()};
  for (int32_t I = 0; I < Block.PinCount(); ++I) {
    const TInOut* Pin = Block.Pin(I);
    for (const TPoint& P : {Pin->BaseTop, Pin->BaseBottom, Pin->Tip})
      Item.Points.push_back({At.X + P.X, At.Y + P.Y});
    Item.PinColors.push_back(PinColor(Pin->ValueType));
  }
  return Item;
}

RDiagramItem Describe(TDrawAbstract* Object) {
  RDiagramItem Item;
  if (auto* Block = dynamic_cast<TBlockPro*>(Object))
    return DescribeBlock(*Block);
  if (auto* Connect = dynamic_cast<TCADConnect*>(Object)) {
    Item.Kind = TDiagramKind::Connector;
    for (int32_t I = 0; I < Connect->PointCount(); ++I)
      Item.Points.push_back(Connect->GetPoint(I));
    return Item;
  }
  // Label is the default kind, so it is not set below. An object of none of the tested types also
  // ends as a label, with an empty text.
  Item.Box = Object->GetRect();
  if (auto* Junction = dynamic_cast<TDrawPoint*>(Object)) {
    Item.Kind = TDiagramKind::Junction;
    Item.Color = Junction->Color;
  } else if (auto* Label = dynamic_cast<TNotResizeText*>(Object)) {
    Item.Color = Label->FontColor;
    Item.BackColor = Label->BackColor;
    Item.Text = Label->Text;
  }
  return Item;
}

QGraphicsItem* MakeItem(const RDiagramItem& Item) {
  switch (Item.Kind) {
  case TDiagramKind::Label:
    return NewLabelItem(Item.Text, Item.Color, Item.BackColor, {Item.Box.Left, Item.Box.Top});
  case TDiagramKind::Block:
    return new TBlockItem(Item);
  case TDiagramKind::Connector:
    return NewConnectorItem(Item.Points);
  case TDiagramKind::Junction:
    break;
  }
  auto* Junction = new QGraphicsRectItem(ToRectF(Item.Box));
  Junction->setPen(Qt::NoPen);
  Junction->setBrush(ToQColor(Item.Color));
  return Junction;
}

} // namespace

void DescribeDiagram(const TDrawDispecherPro& List, std::vector<RDiagramItem>& Items) {
  for (TDrawAbstract* Object : List.Objects())
    Items.push_back(Describe(Object));
}

void AddToScene(QGraphicsScene& Scene, const RDiagramItem& Item) { Scene.addItem(MakeItem(Item)); }

std::unique_ptr<QGraphicsScene> BuildDiagramScene(const std::vector<RDiagramItem>& Items,
                                                  int32_t Side) {
  auto Scene = NewScene(Side);
  for (const RDiagramItem& Item : Items)
    AddToScene(*Scene, Item);
  return Scene;
}

std::unique_ptr<QGraphicsScene> BuildDiagramSceneByUnits(int32_t Count) {
  auto Scene = NewScene();
  TDiagramGenerator Generator(Count);
  std::vector<RDiagramItem> Unit;
  for (;;) {
    // A fresh dispatcher each round, so that Scratch holds just what one call of Next added; Memo
    // is declared first and so outlives it. A Count of 60 means 2 units and 10 free labels: one
    // unit, ten labels, then the last unit, twelve rounds before Next returns false.
    TDiscardMemo Memo;
    TCADDrawDispecher Scratch;
    Scratch.Memo = &Memo;
    Scratch.BackColor = DefaultBackColor;
    if (!Generator.Next(Scratch))
      break;
    Unit.clear();
    DescribeDiagram(Scratch, Unit);
    for (const RDiagramItem& Item : Unit)
      AddToScene(*Scene, Item);
  }
  return Scene;
}

TDiagramFixture::TDiagramFixture(TSet DiagramSet, int32_t ObjectCount)
    : TFixture(DiagramSet, ObjectCount) {
  const bool Spread = DiagramSet == TSet::Spread;
  const int32_t Side = Spread ? SpreadSide(ObjectCount) : DrawingSide;
  Handles = MakeBenchDiagram(Screen.Dispatcher, ObjectCount, Spread ? Side : 0);
  if (SceneInProcess(ObjectCount)) {
    DescribeDiagram(Screen.Dispatcher, Items);
    // The scene's rectangle holds what reaches past the spread area's edges.
    Scene = BuildDiagramScene(Items, Spread ? Side + UnitRoom : Side);
  }
  for (TDrawAbstract* Object : Screen.Dispatcher.Objects())
    if (auto* Connect = dynamic_cast<TCADConnect*>(Object)) {
      RGenerated& Own = Generated.emplace_back(RGenerated{Connect, {}});
      for (int32_t I = 0; I < Connect->PointCount(); ++I)
        Own.Points.push_back(Connect->PointAt(I));
    }
  WarmUp();
}

void TDiagramFixture::RestoreConnectors() {
  for (const RGenerated& Own : Generated) {
    TCADConnect* Connect = Own.Connect;
    if (Connect->PointCount() == static_cast<int32_t>(Own.Points.size()))
      continue;
    for (int32_t I = Connect->PointCount() - 2; I >= 1; --I)
      if (std::find(Own.Points.begin(), Own.Points.end(), Connect->PointAt(I)) == Own.Points.end()) {
        Connect->SetPointIndex(I);
        Connect->DeleteCurrentPoint();
      }
    Connect->SetPointIndex(-1);
  }
}

} // namespace bench
