#pragma once

#include "bench/BenchSummary.h"
#include "drawing/Dispatcher.h"
#include "platform/Controls.h"
#include "platform/ScreenBuffer.h"
#include "platform/Types.h"

#include <QGraphicsScene>
#include <QImage>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QGraphicsItem;

namespace bench {

// Side of the drawing area the objects are spread over, drawing units.
inline constexpr int32_t DrawingSide = 2000;
// Side of the screen (window units; the zoom factor stays 1).
inline constexpr int32_t ScreenSide = 1000;

enum class TKind : uint8_t { Text, Connector, Bar };

// One object of a generated drawing, as plain data: both the dispatcher's
// drawing and the scene are built from it.
struct RItemSpec {
  TKind Kind = TKind::Text;
  TPoint Origin;                // text and bar: top-left corner
  std::vector<TPoint> Points;   // connector: its three points
  int32_t Width = 0;            // bar
  int32_t Height = 0;           // bar
  TColor Color = clBlack;       // bar colour, text font colour
  TColor BackColor = clWhite;   // text background
  std::string Text;             // Windows-1251
};

// A deterministic drawing of Count objects (about a third of each kind, in
// turn), spread with overlaps over the drawing area. The last two objects are
// the bar and the label that the drag cases take: nothing lies above them.
struct RDrawingSpec {
  std::vector<RItemSpec> Items;
  size_t DragBar = 0;
  size_t DragText = 0;
};
RDrawingSpec GenerateDrawing(int32_t Count);

// The same items one at a time, for building without holding the whole spec.
class TDrawingGenerator {
public:
  explicit TDrawingGenerator(int32_t Count);
  // False after the last item.
  bool Next(RItemSpec& Item);
  // Index of the item that Next gives next.
  size_t Position() const { return Index; }
  size_t DragBarIndex() const { return Free; }
  size_t DragTextIndex() const { return Free + 1; }

private:
  uint64_t State;
  size_t Total;
  size_t Free;
  size_t Index = 0;
};

// Deterministic pseudo-random points inside the square of Side from the origin.
std::vector<TPoint> RandomPoints(int32_t Count, uint64_t Seed, int32_t Side = DrawingSide);

// The scene's side of the repaints and hit tests is measured in the process
// up to this many objects; beyond, the fixture holds our side only (the
// scene of 100,000 objects takes 700 MB), and the scene is built in the
// load and memory cases' children alone.
inline constexpr int32_t SceneInProcessLimit = 100000;
inline bool SceneInProcess(int32_t Count) { return Count <= SceneInProcessLimit; }

// A log memo that keeps nothing.
class TDiscardMemo final : public TMemo {
public:
  void AddLine(const std::string&) override {}
};

// A 1000 x 1000 screen buffer and the log memo of a dispatcher; the
// dispatcher itself lives in the subclass, so it goes before the screen.
class TScreenBase {
public:
  TScreenBase();
  virtual ~TScreenBase();
  TScreenBase(const TScreenBase&) = delete;
  TScreenBase& operator=(const TScreenBase&) = delete;

  virtual TDrawDispecherPro& List() = 0;
  void RepaintAll();

  TDiscardMemo Memo;
  TScreenBuffer Screen;

protected:
  // Wires Dispatcher to this screen as the windows wire theirs
  // (AttachScreen), with the memo and the background colour.
  void Wire(TDrawDispecherPro& Dispatcher);
};

template <class TDispatcher> class TScreenOf final : public TScreenBase {
public:
  TScreenOf() { Wire(Dispatcher); }
  TDrawDispecherPro& List() override { return Dispatcher; }

  TDispatcher Dispatcher;
};

// A plain drawing's dispatcher on the screen.
using TScreenDrawing = TScreenOf<TDrawDispecherPro>;

// The described objects added to the drawing in order. Returns, for each item of
// the description, the object made for it.
std::vector<TDrawAbstract*> BuildDrawing(const RDrawingSpec& Spec, TScreenDrawing& Drawing);

// The same objects as scene items in the same stacking order: pixmap items
// (the label rendered as the drawing renders it), path items, rect items.
// Side: of the square scene rectangle from the origin.
std::unique_ptr<QGraphicsScene> NewScene(int32_t Side = DrawingSide);
void AddToScene(QGraphicsScene& Scene, const RItemSpec& Item);
std::unique_ptr<QGraphicsScene> BuildScene(const RDrawingSpec& Spec);
// A label rendered by TextToBitmap with the screen canvas's font, placed at
// At, hit within its bounding rectangle.
QGraphicsItem* NewLabelItem(const std::string& Text, TColor Color, TColor BackColor, TPoint At);
// A connector's polyline, hit within the connector hit test's reach.
QGraphicsItem* NewConnectorItem(const std::vector<TPoint>& Points);

// Renders Source of the scene onto the same rectangle of Image.
void RenderScene(QGraphicsScene& Scene, QImage& Image, const QRectF& Source);

// A new screen-sized image, as the view's backing store would be.
QImage NewScreenImage();

// Both sides of one generated drawing, warmed up (painted once, hit-tested
// once, the scene's index built), for the steady-state cases.
class TFixture {
public:
  TFixture(TSet Set, int32_t Count);
  virtual ~TFixture();
  TFixture(const TFixture&) = delete;
  TFixture& operator=(const TFixture&) = delete;

  virtual TScreenBase& Drawing() = 0;
  // Gives every connector its generated points again: hit tests insert points.
  virtual void RestoreConnectors() = 0;

  const TSet Set;
  const int32_t Count;
  // Null beyond SceneInProcessLimit objects.
  std::unique_ptr<QGraphicsScene> Scene;
  QImage SceneImage;

protected:
  // Paints both sides once and builds the scene's index.
  void WarmUp();
};

class TBenchFixture final : public TFixture {
public:
  explicit TBenchFixture(int32_t Count);
  TScreenBase& Drawing() override { return Screen; }
  void RestoreConnectors() override;

  RDrawingSpec Spec;
  TScreenDrawing Screen;
  std::vector<TDrawAbstract*> Objects; // per described item
};

} // namespace bench
