#include "export/DrawingPages.h"

#include "drawing/Geometry.h"
#include "drawing/Lines.h"
#include "export/DrawingExport.h"
#include "headless/HeadlessDrawing.h"
#include "tests/common/PdfFacts.h"

#include <gtest/gtest.h>

namespace {

// A4 with margins of 10 mm holds 718 x 1046 screen pixels (96 to the inch)
// at the picture's own size.
struct RPagesCase {
  const char* Name;
  int32_t Width;
  int32_t Height;
  DrawingPages::TLayout Layout;
  int Pages;
};

const RPagesCase PagesCases[] = {
    {"SmallFitted", 100, 100, DrawingPages::TLayout::FitToPage, 1},
    {"SmallTiled", 100, 100, DrawingPages::TLayout::Tiled, 1},
    {"LargeFitted", 3000, 3000, DrawingPages::TLayout::FitToPage, 1},
    {"WideTiled", 1500, 100, DrawingPages::TLayout::Tiled, 3},
    {"LargeTiled", 1500, 1500, DrawingPages::TLayout::Tiled, 6},
};

class DrawingPagesTest : public testing::TestWithParam<RPagesCase> {
protected:
  // A bar of Width x Height, painted whole: with the margin, the picture is
  // 20 pixels larger each way.
  void PaintBar(int32_t Width, int32_t Height) {
    auto* Bar = new TSatoLine();
    Bar->SetPosition(0, 0);
    Bar->SetWidth(Width - 2 * DrawingExport::Margin);
    Bar->SetHeight(Height - 2 * DrawingExport::Margin);
    Drawing.Dispatcher().AddObject(Bar);
    ASSERT_TRUE(DrawingExport::PaintWhole(Drawing.Dispatcher(), Drawing.Screen()));
  }

  THeadlessDrawing Drawing;
};

TEST_P(DrawingPagesTest, APictureTakesThePagesItsSizeNeeds) {
  const RPagesCase& Case = GetParam();
  PaintBar(Case.Width, Case.Height);
  const QByteArray Pdf = DrawingPages::PdfPages(Drawing.Screen(), Case.Layout);
  ASSERT_TRUE(Pdf.startsWith("%PDF"));
  EXPECT_EQ(PdfPageCount(Pdf), Case.Pages);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrawingPagesTest, testing::ValuesIn(PagesCases),
                         [](const testing::TestParamInfo<RPagesCase>& Info) {
                           return std::string(Info.param.Name);
                         });

// A reader zooms into lines and bars without steps: they are drawn, not a
// picture of them. (A label paints its prepared picture, and stays one.)
TEST(DrawingPdfTest, LinesAndBarsStayVectors) {
  THeadlessDrawing Drawing;
  auto* Line = new TLine();
  Line->P1 = {10, 10};
  Line->P2 = {200, 120};
  Drawing.Dispatcher().AddObject(Line);
  Drawing.Dispatcher().AddObject(new TSatoLine());
  ASSERT_TRUE(DrawingExport::PaintWhole(Drawing.Dispatcher(), Drawing.Screen()));

  for (const QByteArray& Pdf :
       {DrawingPages::PdfPicture(Drawing.Screen()),
        DrawingPages::PdfPages(Drawing.Screen(), DrawingPages::TLayout::FitToPage)}) {
    ASSERT_TRUE(Pdf.startsWith("%PDF"));
    EXPECT_EQ(PdfPageCount(Pdf), 1);
    EXPECT_FALSE(PdfHoldsImages(Pdf));
  }
}

} // namespace
