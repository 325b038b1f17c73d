#include "bench/BenchDrawing.h"

#include "bench/BenchRandom.h"
#include "drawing/Connect.h"
#include "drawing/Geometry.h"
#include "drawing/Lines.h"
#include "drawing/NotResizeRect.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"
#include "platform/Color.h"
#include "surface/MyGraph.h"

#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPixmap>
#include <algorithm>

namespace bench {

namespace {

// A fixed seed, so that every run measures the same drawing. Another value changes the drawing,
// and timings taken before and after can no longer be compared.
constexpr uint64_t DrawingSeed = 20240501;
// How far a connector's end lies from its start, and how far the reach of a
// connector's hit test extends around its segments.
constexpr int32_t ConnectorSpan = 200;
constexpr int32_t ConnectorReach = 5;

constexpr TColor BarColors[] = {clBlack, clBlue, clRed, clGreen, 0x808080};
// Black stands twice, so that a remainder of 0 or 1 out of 4 picks it, twice as many remainders as
// for blue or red.
constexpr TColor TextColors[] = {clBlack, clBlack, clBlue, clRed};

// Keeps a coordinate inside the drawing area: 2050 becomes 1999 and -30 becomes 0.
int32_t InArea(int32_t V) { return std::clamp(V, 0, DrawingSide - 1); }

RItemSpec MakeText(TRandom& Random, int32_t Number) {
  RItemSpec Item;
  Item.Kind = TKind::Text;
  // Leaves 100 x 20 units for the label. Its real size depends on the rendered text, so Width and
  // Height stay 0.
  Item.Origin = {Random.Between(0, DrawingSide - 100), Random.Between(0, DrawingSide - 20)};
  Item.Color = TextColors[Random.Next() % std::size(TextColors)];
  Item.Text = Cp1251("Етикет ") + std::to_string(Number);
  return Item;
}

// Half of the connectors bend at a right angle, the others anywhere between
// their ends.
RItemSpec MakeConnector(TRandom& Random) {
  RItemSpec Item;
  Item.Kind = TKind::Connector;
  // Braces evaluate their values from left to right, so X is drawn before Y with every compiler.
  // As arguments of a function call the order would be open, and the drawing could differ between
  // builds.
  const TPoint Start{Random.Between(0, DrawingSide - 1), Random.Between(0, DrawingSide - 1)};
  const TPoint End{InArea(Start.X + Random.Between(-ConnectorSpan, ConnectorSpan)),
                   InArea(Start.Y + Random.Between(-ConnectorSpan, ConnectorSpan))};
  // Across first, then down or up: from 100, 100 to 250, 180 the bend lies at 250, 100.
  TPoint Bend{End.X, Start.Y};
  // The end may lie left of the start or above it, so the bounds are sorted before a bend is drawn
  // between them.
  if (Random.Next() % 2 == 0)
    Bend = {Random.Between(std::min(Start.X, End.X), std::max(Start.X, End.X)),
            Random.Between(std::min(Start.Y, End.Y), std::max(Start.Y, End.Y))};
  Item.Points = {Start, Bend, End};
  return Item;
}

RItemSpec MakeBar(TRandom& Random) {
  RItemSpec Item;
  Item.Kind = TKind::Bar;
  // The size is drawn first, as the origin's range depends on it: a bar 150 wide gets a Left of at
  // most 1850 and so ends inside the area.
  Item.Width = Random.Between(20, 200);
  Item.Height = Random.Between(4, 40);
  Item.Origin = {Random.Between(0, DrawingSide - Item.Width),
                 Random.Between(0, DrawingSide - Item.Height)};
  Item.Color = BarColors[Random.Next() % std::size(BarColors)];
  return Item;
}

TDrawAbstract* MakeObject(const RItemSpec& Item, TDrawDispecherPro& Dispatcher) {
  switch (Item.Kind) {
  case TKind::Text: {
    auto* Text = new TNotResizeText;
    Text->Dispatcher = &Dispatcher;
    Text->SetPosition(Item.Origin.X, Item.Origin.Y);
    // Labels that the user can take and drag.
    Text->Clickable = true;
    Text->BackColor = Item.BackColor;
    Text->FontColor = Item.Color;
    Text->SetText(Item.Text);
    return Text;
  }
  case TKind::Connector: {
    auto* Connector = new TConnectPro;
    Connector->Dispatcher = &Dispatcher;
    for (const TPoint& P : Item.Points)
      Connector->AddPoint(P);
    // As the release that ends drawing one leaves it, and as a load, a
    // paste or an undo makes it: no point taken.
    Connector->SetPointIndex(-1);
    return Connector;
  }
  case TKind::Bar:
    break;
  }
  // As the main window places a bar.
  auto* Bar = new TSatoLine;
  Bar->Dispatcher = &Dispatcher;
  Bar->SetPosition(Item.Origin.X, Item.Origin.Y);
  Bar->SetExtent(Item.Width, Item.Height);
  Bar->Color = Item.Color;
  Bar->Clickable = true;
  Bar->Selectable = true;
  Bar->TransparentColor = Dispatcher.BackColor;
  return Bar;
}

// A connector's hit area is its polyline widened by the hit test's reach, not
// the polygon that QGraphicsPathItem's default shape fills; the shape is
// computed once, as an application with many connectors would.
class TConnectorItem final : public QGraphicsPathItem {
public:
  // The stroke is 2 * 5 + 1 = 11 units wide, 5 on each side of the one-unit line, so its bounds
  // also cover what is painted. Both are taken from Path once; a later setPath would leave them
  // out of date.
  explicit TConnectorItem(const QPainterPath& Path) : QGraphicsPathItem(Path) {
    QPainterPathStroker Stroker;
    Stroker.setWidth(2 * ConnectorReach + 1);
    HitShape = Stroker.createStroke(Path);
    Bounds = HitShape.boundingRect();
  }
  QPainterPath shape() const override { return HitShape; }
  QRectF boundingRect() const override { return Bounds; }

private:
  QPainterPath HitShape;
  QRectF Bounds;
};

QGraphicsItem* MakeItem(const RItemSpec& Item) {
  switch (Item.Kind) {
  case TKind::Text:
    return NewLabelItem(Item.Text, Item.Color, Item.BackColor, Item.Origin);
  case TKind::Connector:
    return NewConnectorItem(Item.Points);
  case TKind::Bar:
    break;
  }
  // The rectangle starts at the item's own 0, 0 and setPos places it. Without a pen it covers
  // exactly Width x Height, as an outline would widen it.
  auto* Bar = new QGraphicsRectItem(0, 0, Item.Width, Item.Height);
  Bar->setPos(Item.Origin.X, Item.Origin.Y);
  Bar->setPen(Qt::NoPen);
  Bar->setBrush(ToQColor(Item.Color));
  return Bar;
}


} // namespace

// A count below 2 is raised to 2, as the two drag objects are always made. Free is the number of
// items before them and so the index of the bar: of 10 items, 8 is the bar and 9 the label. Total
// is declared before Free, which is computed from it.
TDrawingGenerator::TDrawingGenerator(int32_t Count)
    : State(DrawingSeed), Total(static_cast<size_t>(std::max(Count, 2))), Free(Total - 2) {}

// The drag cases' objects come last, on screen and apart from each other also
// after their drags (300 units down and to the right).
bool TDrawingGenerator::Next(RItemSpec& Item) {
  if (Index == Total)
    return false;
  TRandom Random(State);
  const auto Number = static_cast<int32_t>(Index);
  // The drag objects are tested first, as they override the turn of text, connector and bar that
  // Index % 3 gives. Of the bar's random values only the colour is kept. Moved by 300 it goes from
  // 600, 100 to 900, 400 and, being 100 x 30, still ends within the 1000-unit screen; the label
  // goes from 150, 500 to 450, 800.
  if (Index == DragBarIndex()) {
    Item = MakeBar(Random);
    Item.Origin = {600, 100};
    Item.Width = 100;
    Item.Height = 30;
  } else if (Index == DragTextIndex()) {
    Item = MakeText(Random, Number);
    Item.Origin = {150, 500};
  } else if (Index % 3 == 0) {
    Item = MakeText(Random, Number);
  } else if (Index % 3 == 1) {
    Item = MakeConnector(Random);
  } else {
    Item = MakeBar(Random);
  }
  ++Index;
  return true;
}

RDrawingSpec GenerateDrawing(int32_t Count) {
  RDrawingSpec Spec;
  TDrawingGenerator Generator(Count);
  Spec.DragBar = Generator.DragBarIndex();
  Spec.DragText = Generator.DragTextIndex();
  Spec.Items.reserve(static_cast<size_t>(Count));
  RItemSpec Item;
  // Item may be reused after the move, as Next assigns a whole new spec to it each time.
  while (Generator.Next(Item))
    Spec.Items.push_back(std::move(Item));
  return Spec;
}

std::vector<TPoint> RandomPoints(int32_t Count, uint64_t Seed, int32_t Side) {
  TRandom Random(Seed);
  std::vector<TPoint> Points(static_cast<size_t>(Count));
  for (TPoint& P : Points)
    P = {Random.Between(0, Side - 1), Random.Between(0, Side - 1)};
  return Points;
}

TScreenBase::TScreenBase() : Screen(ScreenSide, ScreenSide) {}

TScreenBase::~TScreenBase() = default;

// Called from the subclass's constructor body, when its dispatcher exists. The dispatcher keeps a
// pointer to Memo, and the background has to be set before objects are added, as bars copy it.
void TScreenBase::Wire(TDrawDispecherPro& Dispatcher) {
  Dispatcher.AttachScreen(Screen);
  Dispatcher.Memo = &Memo;
  Dispatcher.BackColor = DefaultBackColor;
}

void TScreenBase::RepaintAll() {
  Screen.InvalidateAll();
  Screen.Update();
}

// The result runs parallel to Spec.Items; RestoreConnectors relies on equal indices when it casts
// an object by its item's kind.
std::vector<TDrawAbstract*> BuildDrawing(const RDrawingSpec& Spec, TScreenDrawing& Drawing) {
  std::vector<TDrawAbstract*> Objects;
  Objects.reserve(Spec.Items.size());
  for (const RItemSpec& Item : Spec.Items) {
    TDrawAbstract* Object = MakeObject(Item, Drawing.Dispatcher);
    Drawing.Dispatcher.AddObject(Object);
    Objects.push_back(Object);
  }
  return Objects;
}

std::unique_ptr<QGraphicsScene> NewScene(int32_t Side) {
  auto Scene = std::make_unique<QGraphicsScene>(0, 0, Side, Side);
  Scene->setBackgroundBrush(ToQColor(DefaultBackColor));
  return Scene;
}

void AddToScene(QGraphicsScene& Scene, const RItemSpec& Item) { Scene.addItem(MakeItem(Item)); }

// The labels are rendered with the font a screen canvas has.
QGraphicsItem* NewLabelItem(const std::string& Text, TColor Color, TColor BackColor, TPoint At) {
  static const TFont Font;
  TBitmap Label;
  TextToBitmap(Text, &Label, Color, BackColor, Font);
  auto* Pixmap = new QGraphicsPixmapItem(QPixmap::fromImage(Label.Image()));
  // The whole rectangle takes a hit, where the default shape would follow the pixmap's mask.
  Pixmap->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
  Pixmap->setPos(At.X, At.Y);
  return Pixmap;
}

QGraphicsItem* NewConnectorItem(const std::vector<TPoint>& Points) {
  // Points must not be empty, as the path starts at the first one.
  QPainterPath Path(QPointF(Points.front().X, Points.front().Y));
  for (size_t I = 1; I < Points.size(); ++I)
    Path.lineTo(Points[I].X, Points[I].Y);
  auto* Connector = new TConnectorItem(Path);
  QPen Pen(ToQColor(LineColor), 1);
  // A pen's default square cap would lengthen the line by half its width at both ends.
  Pen.setCapStyle(Qt::FlatCap);
  Connector->setPen(Pen);
  return Connector;
}

std::unique_ptr<QGraphicsScene> BuildScene(const RDrawingSpec& Spec) {
  auto Scene = NewScene();
  for (const RItemSpec& Item : Spec.Items)
    AddToScene(*Scene, Item);
  return Scene;
}

// Source is both the target and the source rectangle, so nothing is scaled or shifted: scene point
// 100, 100 lands on pixel 100, 100.
void RenderScene(QGraphicsScene& Scene, QImage& Image, const QRectF& Source) {
  QPainter Painter(&Image);
  Painter.setClipRect(Source);
  Scene.render(&Painter, Source, Source);
}

QImage NewScreenImage() {
  QImage Image(ScreenSide, ScreenSide, QImage::Format_RGB32);
  // A new QImage holds undefined pixels until it is filled.
  Image.fill(Qt::white);
  return Image;
}

// Scene stays null here. The subclass sets it and then calls WarmUp, which cannot run in this
// constructor because Drawing() is still pure virtual.
TFixture::TFixture(TSet DrawingSet, int32_t ObjectCount)
    : Set(DrawingSet), Count(ObjectCount), SceneImage(NewScreenImage()) {}

TFixture::~TFixture() = default;

void TFixture::WarmUp() {
  Drawing().RepaintAll();
  if (Scene == nullptr)
    return;
  RenderScene(*Scene, SceneImage, QRectF(0, 0, ScreenSide, ScreenSide));
  Scene->itemAt(QPointF(1, 1), QTransform());
}

TBenchFixture::TBenchFixture(int32_t ObjectCount)
    : TFixture(TSet::Plain, ObjectCount), Spec(GenerateDrawing(ObjectCount)) {
  Objects = BuildDrawing(Spec, Screen);
  if (SceneInProcess(ObjectCount))
    Scene = BuildScene(Spec);
  WarmUp();
}

void TBenchFixture::RestoreConnectors() {
  for (size_t I = 0; I < Spec.Items.size(); ++I) {
    const RItemSpec& Item = Spec.Items[I];
    if (Item.Kind != TKind::Connector)
      continue;
    auto* Connector = static_cast<TConnectPro*>(Objects[I]);
    // Only a changed number of points is noticed; a connector whose points were moved but not
    // added to is left as it is.
    if (Connector->PointCount() == static_cast<int32_t>(Item.Points.size()))
      continue;
    // All points are replaced, which the diagram's fixture must not do, as pins and junctions
    // there hold the connectors' ends.
    Connector->ClearPoints();
    for (const TPoint& P : Item.Points)
      Connector->AddPoint(P);
  }
}

} // namespace bench
