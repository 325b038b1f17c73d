#include "platform/PictureCache.h"

#include "DiagramTestSupport.h"

#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <optional>

namespace {

const TPinSpec IntIn{1, "in", true, vtInteger};
const TPinSpec RealIn{2, "x", true, vtReal};
const TPinSpec IntOut{1, "out", false, vtInteger};

// Nothing is shared while it lives.
class TSharingOff {
public:
  TSharingOff() { PictureCache::SetSharing(false); }
  ~TSharingOff() { PictureCache::SetSharing(true); }
  TSharingOff(const TSharingOff&) = delete;
  TSharingOff& operator=(const TSharingOff&) = delete;
};

// Two blocks of one type and one of another, with their labels, a junction
// point and a wire: most pictures have an alike twin.
struct RAlikeDiagram {
  explicit RAlikeDiagram(TDiagramBench& Bench) {
    First = Bench.AddBlock({30, 60}, {IntIn, RealIn, IntOut}, "B", "Sum");
    Second = Bench.AddBlock({150, 60}, {IntIn, RealIn, IntOut}, "B", "Sum");
    Bench.AddBlock({270, 60}, {IntIn}, "C", "Gain");
    Junction = Bench.AddJunction({100, 200});
    Bench.AddJunction({200, 200});
    Bench.Wire(First->Pin(2), Junction);
    Bench.Screen.Update();
  }
  TBlockPro* First;
  TBlockPro* Second;
  TDrawPoint* Junction;
};

using TEdit = std::function<void(TDiagramBench&, RAlikeDiagram&)>;

// Edits that draw on the picture of one of two alike objects.
const std::vector<std::pair<const char*, TEdit>>& Edits() {
  static const std::vector<std::pair<const char*, TEdit>> List = {
      {"select a block", [](TDiagramBench&, RAlikeDiagram& D) { D.First->Select(); }},
      {"highlight a pin",
       [](TDiagramBench&, RAlikeDiagram& D) {
         EXPECT_TRUE(D.Second->HighlightTarget(D.Second->Pin(1)->AttachPlace()));
       }},
      {"unhighlight it", [](TDiagramBench&, RAlikeDiagram& D) { D.Second->UnhighlightTarget(); }},
      {"rename a caption", [](TDiagramBench&, RAlikeDiagram& D) { D.First->SetCaption("Renamed"); }},
      {"select a junction", [](TDiagramBench&, RAlikeDiagram& D) { D.Junction->Select(); }},
      {"mirror a block", [](TDiagramBench&, RAlikeDiagram& D) { D.First->SetMirrored(true); }},
      {"unselect both",
       [](TDiagramBench&, RAlikeDiagram& D) {
         D.First->Unselect();
         D.Junction->Unselect();
       }},
      {"mirror it back", [](TDiagramBench&, RAlikeDiagram& D) { D.First->SetMirrored(false); }},
      {"drag a block", [](TDiagramBench& B, RAlikeDiagram&) { B.Drag({160, 70}, {{180, 90}}); }},
  };
  return List;
}

class PictureSharingTest : public ::testing::TestWithParam<double> {};

// The same diagram built and edited twice, its pictures shared and unshared,
// shows the same pixels after every edit.
TEST_P(PictureSharingTest, SharedPicturesShowWhatUnsharedOnesShow) {
  TDiagramBench Shared;
  TDiagramBench Unshared;
  ZoomFactor = GetParam();
  RAlikeDiagram SharedDiagram(Shared);
  std::optional<RAlikeDiagram> UnsharedDiagram;
  {
    TSharingOff Off;
    UnsharedDiagram.emplace(Unshared);
  }
  EXPECT_EQ(Shared.All<TBlockPro>()[0]->Image->Image().constBits(),
            Shared.All<TBlockPro>()[1]->Image->Image().constBits());
  EXPECT_TRUE(FullRepaint(Shared) == FullRepaint(Unshared));
  for (const auto& [Name, Edit] : Edits()) {
    Edit(Shared, SharedDiagram);
    {
      TSharingOff Off;
      Edit(Unshared, *UnsharedDiagram);
    }
    EXPECT_TRUE(FullRepaint(Shared) == FullRepaint(Unshared)) << Name;
  }
}

INSTANTIATE_TEST_SUITE_P(Zooms, PictureSharingTest, ::testing::Values(1.0, 2.0, 0.5));

// Drawing on one block's picture (selected, a pin highlighted) leaves the
// picture of its alike twin as it was.
TEST(PictureSharing, EditingOneOfTwoAlikeBlocksLeavesTheOther) {
  TDiagramBench Bench;
  RAlikeDiagram Diagram(Bench);
  const QImage Before = Diagram.Second->Image->Image().copy();
  Diagram.First->Select();
  EXPECT_TRUE(Diagram.Second->Image->Image() == Before);
  EXPECT_TRUE(Diagram.First->HighlightTarget(Diagram.First->Pin(0)->AttachPlace()));
  EXPECT_TRUE(Diagram.Second->Image->Image() == Before);
  Diagram.First->UnhighlightTarget();
  Diagram.First->Unselect();
  EXPECT_TRUE(Diagram.First->Image->Image() == Before);
}

// What a block is made of, before its first painting.
struct RBlockSpec {
  TPoint Cells{4, 5};
  TPoint Size{3, 3};
  TColor Brush = clWhite;
  TColor Pen = clBlue;
  bool Mirrored = false;
  bool Selected = false;
  std::vector<TPinSpec> Pins{IntIn, IntOut};
};

std::unique_ptr<TBlockPro> Painted(const RBlockSpec& Spec) {
  auto Block = std::make_unique<TBlockPro>();
  Block->CellSize = Spec.Cells;
  Block->SetBlockSize(Spec.Size);
  Block->BrushColor = Spec.Brush;
  Block->PenColor = Spec.Pen;
  Block->Mirrored = Spec.Mirrored;
  Block->SetSelected(Spec.Selected);
  for (const TPinSpec& Pin : Spec.Pins)
    Block->AddPin(Pin.Position, Pin.Name, Pin.IsInput, Pin.Type);
  Block->Prepare();
  return Block;
}

// A block painted on its blank image takes the picture of a block painted
// before it only when everything its painting reads is the same: each look
// here differs from the first in one thing, and every one is painted after
// all the others were kept.
TEST(PictureSharing, ABlockTakesAKeptPictureOnlyForTheSameLook) {
  using TChange = std::function<void(RBlockSpec&)>;
  const std::pair<const char*, TChange> Looks[] = {
      {"the first", [](RBlockSpec&) {}},
      {"wider cells", [](RBlockSpec& S) { S.Cells.X = 5; }},
      {"another size", [](RBlockSpec& S) { S.Size = {3, 4}; }},
      {"another brush", [](RBlockSpec& S) { S.Brush = clYellow; }},
      {"another pen", [](RBlockSpec& S) { S.Pen = clGreen; }},
      {"mirrored", [](RBlockSpec& S) { S.Mirrored = true; }},
      {"selected", [](RBlockSpec& S) { S.Selected = true; }},
      {"a pin of another type", [](RBlockSpec& S) { S.Pins[0].Type = vtReal; }},
      {"a pin turned round", [](RBlockSpec& S) { S.Pins[0].IsInput = false; }},
      {"a pin further down", [](RBlockSpec& S) { S.Pins[0].Position = 2; }},
      {"one pin more", [](RBlockSpec& S) { S.Pins.push_back(RealIn); }},
      {"no pins", [](RBlockSpec& S) { S.Pins.clear(); }},
  };
  std::vector<std::unique_ptr<TBlockPro>> Kept;
  for (const auto& [Name, Change] : Looks) {
    RBlockSpec Spec;
    Change(Spec);
    Kept.push_back(Painted(Spec));
  }
  for (const auto& [Name, Change] : Looks) {
    RBlockSpec Spec;
    Change(Spec);
    const std::unique_ptr<TBlockPro> Taken = Painted(Spec);
    std::unique_ptr<TBlockPro> Own;
    {
      TSharingOff Off;
      Own = Painted(Spec);
    }
    EXPECT_TRUE(Taken->Image->Image() == Own->Image->Image()) << Name;
    EXPECT_EQ(Taken->Image->Canvas().Pen.Color, Own->Image->Canvas().Pen.Color) << Name;
    EXPECT_EQ(Taken->Image->Canvas().Brush.Color, Own->Image->Canvas().Brush.Color) << Name;
  }
}

} // namespace
