#include "platform/PictureCache.h"

#include "DiagramTestSupport.h"

#include <functional>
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

} // namespace
