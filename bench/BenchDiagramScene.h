#pragma once

#include "bench/BenchDiagram.h"
#include "bench/BenchDrawing.h"
#include "diagram/CADDispatcher.h"

#include <string>
#include <vector>

class TConnectPoint;

namespace bench {

// A diagram's dispatcher on the screen.
using TScreenDiagram = TScreenOf<TCADDrawDispecher>;

enum class TDiagramKind : uint8_t { Label, Block, Junction, Connector };

// One object of a diagram as plain data, from which the scene's item is made.
struct RDiagramItem {
  TDiagramKind Kind = TDiagramKind::Label;
  // Label, block, junction: the object's rectangle, drawing units.
  TRect Box;
  // Connector: its points. Block: three corners of each pin's triangle.
  std::vector<TPoint> Points;
  std::vector<TColor> PinColors;
  TColor Color = clBlack;     // label font, block pen, junction fill
  TColor BackColor = clWhite; // label background, block fill
  std::string Text;           // label, Windows-1251
};

// The objects of List, in list order, appended to Items.
void DescribeDiagram(const TDrawDispecherPro& List, std::vector<RDiagramItem>& Items);

// The scene's items for the diagram's objects, in the same stacking order:
// a pixmap item per label (rendered as the plain drawing's labels are), an
// item per block that paints its frame and pin triangles, a rect item per
// junction and a path item per connector.
void AddToScene(QGraphicsScene& Scene, const RDiagramItem& Item);
std::unique_ptr<QGraphicsScene> BuildDiagramScene(const std::vector<RDiagramItem>& Items,
                                                  int32_t Side = DrawingSide);
// The scene of the diagram of Count objects, built one unit at a time, so that
// neither the diagram nor its description is ever held whole.
std::unique_ptr<QGraphicsScene> BuildDiagramSceneByUnits(int32_t Count);

// Both sides of the generated diagram, warmed up as the plain fixture is;
// Set is the dense diagram or the spread one.
class TDiagramFixture final : public TFixture {
public:
  TDiagramFixture(TSet Set, int32_t Count);
  TScreenBase& Drawing() override { return Screen; }
  // Removes the points that hit tests inserted; the ends, which pins and
  // junctions hold, are never replaced.
  void RestoreConnectors() override;

  TScreenDiagram Screen;
  RDiagramHandles Handles;
  std::vector<RDiagramItem> Items;

private:
  struct RGenerated {
    TCADConnect* Connect;
    std::vector<const TConnectPoint*> Points;
  };
  std::vector<RGenerated> Generated;
};

} // namespace bench
