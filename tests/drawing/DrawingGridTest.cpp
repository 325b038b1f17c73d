#include "drawing/DrawingGrid.h"

#include "tests/drawing/DrawingTestSupport.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(DrawingGridTest, NearestGridPointRoundsHalvesUpFromTheOrigin) {
  const struct {
    TPoint Origin, P, Expected;
  } Cases[] = {
      {{0, 0}, {5, 7}, {0, 0}},         {{0, 0}, {6, 8}, {12, 15}},
      {{0, 0}, {-6, -8}, {0, -15}},     {{0, 0}, {-7, -7}, {-12, 0}},
      {{5, -4}, {5, -4}, {5, -4}},      {{5, -4}, {10, 4}, {5, 11}},
      {{-7, 0}, {121, 0}, {125, 0}},
      {{0, 0}, {2147483647, -2147483647 - 1}, {2147483640, -2147483640}},
  };
  for (const auto& Case : Cases) {
    TDrawingGrid Grid;
    Grid.Origin = Case.Origin;
    EXPECT_EQ(NearestGridPoint(Grid, Case.P), Case.Expected) << Case.P.X << "," << Case.P.Y;
    EXPECT_TRUE(OnGrid(Grid, Case.Expected));
  }
}

QRgb GridRgb(const TDrawingGrid& Grid) {
  return qRgb(Grid.Color & 0xFF, (Grid.Color >> 8) & 0xFF, (Grid.Color >> 16) & 0xFF);
}

// The columns of Row that show the grid's colour.
std::vector<int> GridColumns(const QImage& Image, int Row, QRgb Colour) {
  std::vector<int> Columns;
  for (int X = 0; X < Image.width(); ++X)
    if ((Image.pixel(X, Row) & 0xFFFFFFu) == (Colour & 0xFFFFFFu))
      Columns.push_back(X);
  return Columns;
}

// A repaint of any part paints the grid lines where a full repaint does, at
// every zoom, and lines never crowd closer than the narrowest spacing shown.
TEST(DrawingGridTest, PartialRepaintsPaintTheGridOfAFullOne) {
  TDrawingBench Bench;
  TDrawingGrid& Grid = Bench.Dispatcher.Grid;
  Grid.Snap = true;
  Bench.Screen.InvalidateAll();
  Bench.Screen.Update();
  EXPECT_TRUE(GridColumns(Bench.Screen.Image(), 1, GridRgb(Grid)).empty()) << "a hidden grid shows";
  Grid.Shown = true;
  Grid.Origin = {5, -4};
  for (const double Zoom : {1.0, 0.5, 0.37, 1.6, 3.0}) {
    SCOPED_TRACE(Zoom);
    ZoomFactor = Zoom;
    Bench.Screen.Image().fill(Qt::red);
    for (int32_t Left = 0; Left < 300; Left += 37) {
      Bench.Screen.InvalidateRect({Left, 0, Left + 37, 130});
      Bench.Screen.Update();
    }
    Bench.Screen.InvalidateRect({0, 130, 113, 300});
    Bench.Screen.InvalidateRect({113, 130, 300, 300});
    Bench.Screen.Update();
    EXPECT_EQ(Bench.Screen.Image(), Bench.Screen.RepaintedWhole());
    // A row between two horizontal lines shows only the vertical ones.
    const QImage& Shown = Bench.Screen.Image();
    int Row = 0;
    while (Row < 300 && GridColumns(Shown, Row, GridRgb(Grid)).size() > 100)
      ++Row;
    const std::vector<int> Columns = GridColumns(Shown, Row, GridRgb(Grid));
    ASSERT_GE(Columns.size(), 2u);
    for (size_t I = 1; I < Columns.size(); ++I)
      EXPECT_GE(Columns[I] - Columns[I - 1], TDrawingGrid::NarrowestShownPixels - 1);
    if (Zoom == 1.0) {
      EXPECT_EQ(Columns.front(), 5);
    }
  }
}

} // namespace
