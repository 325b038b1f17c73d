#pragma once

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

class TConnectPro;
class TNotResizeText;
class TSatoLine;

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

// Deterministic pseudo-random points inside the drawing area.
std::vector<TPoint> RandomPoints(int32_t Count, uint64_t Seed);

// A log memo that keeps nothing.
class TDiscardMemo final : public TMemo {
public:
  void AddLine(const std::string&) override {}
};

// A dispatcher on a 1000 x 1000 screen buffer whose paint handler is PaintAll,
// as the main window wires it.
class TScreenDrawing {
public:
  TScreenDrawing();
  ~TScreenDrawing();
  TScreenDrawing(const TScreenDrawing&) = delete;
  TScreenDrawing& operator=(const TScreenDrawing&) = delete;

  void RepaintAll();

  TDiscardMemo Memo;
  TScreenBuffer Screen;
  // Declared last: destroyed first, while the screen still exists.
  TDrawDispecherPro Dispatcher;
};

// The described objects added to the drawing in order. Returns, for each item of
// the description, the object made for it.
std::vector<TDrawAbstract*> BuildDrawing(const RDrawingSpec& Spec, TScreenDrawing& Drawing);

// The same objects as scene items in the same stacking order: pixmap items
// (the label rendered as the drawing renders it), path items, rect items.
std::unique_ptr<QGraphicsScene> NewScene();
void AddToScene(QGraphicsScene& Scene, const RItemSpec& Item);
std::unique_ptr<QGraphicsScene> BuildScene(const RDrawingSpec& Spec);

// Renders Source of the scene onto the same rectangle of Image.
void RenderScene(QGraphicsScene& Scene, QImage& Image, const QRectF& Source);

// A new screen-sized image, as the view's backing store would be.
QImage NewScreenImage();

// Both sides of one generated drawing, warmed up (painted once, hit-tested
// once, the scene's index built), for the steady-state cases.
class TBenchFixture {
public:
  explicit TBenchFixture(int32_t Count);

  // Gives every connector its generated points again: hit tests insert points.
  void RestoreConnectors();

  int32_t Count;
  RDrawingSpec Spec;
  TScreenDrawing Drawing;
  std::vector<TDrawAbstract*> Objects; // per described item
  std::unique_ptr<QGraphicsScene> Scene;
  QImage SceneImage;
};

// The fixture of Count objects; the previous one is freed when Count changes.
TBenchFixture& Fixture(int32_t Count);
// Frees the fixture; the scene must go before the application object.
void ReleaseFixture();

} // namespace bench
