#include "drawing/Occlusion.h"

#include "CullingTestSupport.h"
#include "ShapeTestSupport.h"
#include "drawing/Connect.h"
#include "drawing/Lines.h"
#include "drawing/NotResizeRect.h"
#include "drawing/PaintArea.h"
#include "drawing/ResizeBitmap.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "tests/common/TestServices.h"

#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// The mask against a plain grid of flags, with rectangles that start and end
// on either side of word boundaries, run over any number of rows and reach
// past the bounds.
TEST(CoverMaskTest, AnswersAsAGridOfPixels) {
  const QRect Bounds(-70, 13, 203, 37);
  std::mt19937 Random(7);
  auto Coordinate = [&](int32_t Low, int32_t High) {
    return std::uniform_int_distribution<int32_t>(Low, High)(Random);
  };
  auto AnyRect = [&] {
    const int32_t Left = Coordinate(-90, 150);
    const int32_t Top = Coordinate(8, 55);
    return TRect{Left, Top, Left + Coordinate(0, 140), Top + Coordinate(0, Coordinate(0, 1) == 0 ? 5 : 30)};
  };
  // One mask for every round: a reset clears what the round before set.
  TCoverMask Mask;
  for (int Round = 0; Round < 40; ++Round) {
    std::vector<uint8_t> Grid(static_cast<size_t>(Bounds.width() * Bounds.height()), 0);
    auto Flag = [&](int32_t X, int32_t Y) -> uint8_t& {
      return Grid[static_cast<size_t>((Y - Bounds.top()) * Bounds.width() + X - Bounds.left())];
    };
    if (Round % 3 != 2) {
      Mask.Reset(Bounds);
    } else {
      // Only the pixels of a region are open to cover.
      const std::vector<QRect> Open = {QRect(-64, 14, 70, 3), QRect(30, 15, 63, 30)};
      Mask.ResetTo(Bounds, Open);
      std::fill(Grid.begin(), Grid.end(), 1);
      for (const QRect& Part : Open)
        for (int32_t Y = Part.top(); Y <= Part.bottom(); ++Y)
          for (int32_t X = Part.left(); X <= Part.right(); ++X)
            Flag(X, Y) = 0;
    }
    for (int Step = 0; Step < 30; ++Step) {
      const TRect Cover = AnyRect();
      Mask.Cover(Cover);
      for (int32_t Y = std::max(Cover.Top, Bounds.top()); Y < std::min(Cover.Bottom, Bounds.bottom() + 1); ++Y)
        for (int32_t X = std::max(Cover.Left, Bounds.left());
             X < std::min(Cover.Right, Bounds.right() + 1); ++X)
          Flag(X, Y) = 1;
      for (int Ask = 0; Ask < 20; ++Ask) {
        const TRect R = AnyRect();
        bool Expected = true;
        for (int32_t Y = std::max(R.Top, Bounds.top()); Y < std::min(R.Bottom, Bounds.bottom() + 1); ++Y)
          for (int32_t X = std::max(R.Left, Bounds.left()); X < std::min(R.Right, Bounds.right() + 1);
               ++X)
            Expected = Expected && Flag(X, Y) != 0;
        ASSERT_EQ(Mask.Covers(R), Expected)
            << "round " << Round << " rect " << R.Left << "," << R.Top << "," << R.Right << ","
            << R.Bottom;
      }
    }
  }
}

// Every pixel but one covered, by the four rectangles around it: the one
// left shows to every rectangle that holds it, wherever it lies among the rows
// and its word.
TEST(CoverMaskTest, ASinglePixelLeftOpenShowsWhereverItLies) {
  const QRect Bounds(5, -3, 150, 40);
  const TRect Whole{Bounds.left(), Bounds.top(), Bounds.right() + 1, Bounds.bottom() + 1};
  for (const int32_t Y : {-3, 0, 4, 5, 12, 20, 36})
    for (const int32_t X : {5, 6, 68, 69, 70, 132, 154}) {
      TCoverMask Mask;
      Mask.Reset(Bounds);
      Mask.Cover({Whole.Left, Whole.Top, Whole.Right, Y});
      Mask.Cover({Whole.Left, Y + 1, Whole.Right, Whole.Bottom});
      Mask.Cover({Whole.Left, Y, X, Y + 1});
      Mask.Cover({X + 1, Y, Whole.Right, Y + 1});
      EXPECT_FALSE(Mask.Covers(Whole)) << X << "," << Y;
      EXPECT_FALSE(Mask.Covers({X, Y, X + 1, Y + 1})) << X << "," << Y;
      EXPECT_FALSE(Mask.Covers({X - 9, Bounds.top(), X + 1, Y + 17})) << X << "," << Y;
      EXPECT_TRUE(Mask.Covers({Whole.Left, Y + 1, Whole.Right, Whole.Bottom})) << X << "," << Y;
      Mask.Cover({X, Y, X + 1, Y + 1});
      EXPECT_TRUE(Mask.Covers(Whole)) << X << "," << Y;
    }
}

QImage Solid(int Width, int Height, QRgb Color) {
  QImage Image(Width, Height, QImage::Format_RGB32);
  Image.fill(Color);
  return Image;
}

// White, the see-through colour, in every third pixel.
TResizeBitMapObj* AddPicture(TDrawingBench& Bench, TPoint At, TPoint Size, uint8_t DrawMode) {
  QImage Image = Solid(Size.X + 1, Size.Y + 1, 0xFF3070C0);
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = Y % 3; X < Image.width(); X += 3)
      Image.setPixel(X, Y, 0xFFFFFFFF);
  return AddPictureOf(Bench, At, Image, Size, DrawMode);
}

// A red bar at (100, 100), 40 x 20, first in the list, and enough small
// bars elsewhere (one for every 100 pixels of the screen) that a repaint of
// the whole screen runs the pass over the objects.
void AddBarAndOthers(TDrawingBench& Bench) {
  AddBar(Bench, {100, 100}, 40, 20, clRed);
  for (int32_t I = 0; I < 900; ++I)
    AddBar(Bench, {I % 150 * 2, 230 + I / 150 * 10}, 1, 1, clBlue);
}

// The objects the repaint of the whole screen paints, by their place in the
// list.
std::vector<int32_t> ShownOnTheWholeScreen(TDrawingBench& Bench) {
  TCanvas& Canvas = Bench.Screen.Canvas();
  Canvas.ClearClip();
  const TPaintArea Area(Canvas);
  const std::vector<TDrawAbstract*> Candidates(Bench.Dispatcher.Objects().begin(),
                                               Bench.Dispatcher.Objects().end());
  std::vector<TDrawAbstract*> Shown;
  CollectShown(Canvas, Area, Candidates, Shown);
  std::vector<int32_t> Places;
  for (TDrawAbstract* Object : Shown)
    Places.push_back(static_cast<int32_t>(
        std::find(Candidates.begin(), Candidates.end(), Object) - Candidates.begin()));
  return Places;
}

struct RCoverCase {
  const char* What;
  // What lies on top of the bar at (100, 100), 40 x 20.
  std::function<void(TDrawingBench&)> Above;
  bool BarShown;
  friend void PrintTo(const RCoverCase& Case, std::ostream* Out) { *Out << Case.What; }
};

class LeftOutBeneathTest : public ::testing::TestWithParam<RCoverCase> {};

// The bar at place 0 is left out only where what lies above sets all its
// pixels.
TEST_P(LeftOutBeneathTest, OnlyWhatIsWhollyHiddenByOpaqueObjectsAbove) {
  TMessageRecorder Messages;
  TDrawingBench Bench;
  AddBarAndOthers(Bench);
  GetParam().Above(Bench);
  const std::vector<int32_t> Shown = ShownOnTheWholeScreen(Bench);
  EXPECT_EQ(!Shown.empty() && Shown.front() == 0, GetParam().BarShown) << GetParam().What;
  // Nothing covers the small bars.
  EXPECT_EQ(std::count_if(Shown.begin(), Shown.end(), [](int32_t At) { return At >= 1 && At <= 900; }),
            900);
}

INSTANTIATE_TEST_SUITE_P(
    Covers, LeftOutBeneathTest,
    ::testing::Values(
        RCoverCase{"a bar over it exactly",
                   [](TDrawingBench& B) { AddBar(B, {100, 100}, 40, 20, clGreen); }, false},
        RCoverCase{"two bars over its halves",
                   [](TDrawingBench& B) {
                     AddBar(B, {95, 100}, 25, 20, clGreen);
                     AddBar(B, {120, 90}, 30, 40, clBlack);
                   },
                   false},
        RCoverCase{"a bar a pixel short",
                   [](TDrawingBench& B) { AddBar(B, {100, 100}, 39, 20, clGreen); }, true},
        RCoverCase{"a hidden bar",
                   [](TDrawingBench& B) { AddBar(B, {90, 90}, 60, 40, clGreen)->Hidden = true; },
                   true},
        RCoverCase{"an opaque picture",
                   [](TDrawingBench& B) { AddPicture(B, {90, 95}, {60, 30}, 0); }, false},
        RCoverCase{"an opaque picture drawn with an outline",
                   [](TDrawingBench& B) { AddPicture(B, {90, 95}, {60, 30}, 3)->Select(); }, false},
        RCoverCase{"a see-through picture",
                   [](TDrawingBench& B) { AddPicture(B, {90, 95}, {60, 30}, 2); }, true},
        RCoverCase{"a picture that is not drawn",
                   [](TDrawingBench& B) { AddPicture(B, {90, 95}, {60, 30}, 1); }, true},
        RCoverCase{"a connector across it",
                   [](TDrawingBench& B) { AddConnector(B, {{80, 110}, {160, 110}}); }, true}));

// An object that leaves the canvas's brush not filling: the bars after it
// fill nothing, so what they were counted on to cover shows after all.
class TBrushClearing final : public TDrawAbstract {
public:
  void Paint() override {
    if (Canvas != nullptr)
      Canvas->Brush.Style = bsClear;
  }
  bool GetPaintBounds(TRect& R) override {
    R = {0, 0, 1, 1};
    return true;
  }
};

TEST(LeftOutBeneathTest, WhatABrushThatStopsFillingWouldHaveCoveredIsPaintedAfterAll) {
  TMessageRecorder Messages;
  TDrawingBench Bench;
  AddBarAndOthers(Bench);
  Bench.Add(new TBrushClearing);
  AddBar(Bench, {90, 90}, 60, 40, clGreen);
  const QRegion Whole(ScreenRect(Bench.Screen));
  const QImage Occluded = CulledRepaint(Bench.Screen, Whole, 1);
  EXPECT_TRUE(Occluded == PlainRepaint(Bench.Screen, Bench.Dispatcher, Whole, 1));
  EXPECT_EQ(Occluded.pixel(120, 110), 0xFFFF0000u) << "the red bar beneath shows";
}

// Labels of every mode, pictures, bars with and without handles, connectors
// and lines piled on a small screen (more than one for every 100 pixels),
// repainted whole and in parts at several zooms, against painting every
// object.
void BuildPile(TDrawingBench& Bench) {
  std::mt19937 Random(20270104);
  auto Between = [&](int32_t Low, int32_t High) {
    return std::uniform_int_distribution<int32_t>(Low, High)(Random);
  };
  auto Anywhere = [&] { return TPoint{Between(-20, 290), Between(-20, 290)}; };
  for (int32_t I = 0; I < 1000; ++I) {
    switch (I % 6) {
    case 0:
      AddText<TNotResizeText>(Bench, "pile " + std::to_string(I), Anywhere(),
                              I % 4 == 0 ? 0xC0FFC0 : clWhite)
          ->DrawMode = static_cast<uint8_t>(I % 5 == 0 ? 2 : I % 7 == 0 ? 3 : 0);
      break;
    case 1:
      AddBar(Bench, Anywhere(), Between(3, 60), Between(2, 30), I % 3 == 0 ? clBlack : clBlue);
      break;
    case 2:
      AddPicture(Bench, Anywhere(), {Between(2, 60), Between(2, 40)},
                 static_cast<uint8_t>(I % 4));
      break;
    case 3:
      AddConnector(Bench, {Anywhere(), Anywhere(), Anywhere()});
      break;
    case 4:
      AddLine(Bench, Anywhere(), Anywhere());
      break;
    default:
      AddText<TResizeText>(Bench, "r" + std::to_string(I), Anywhere());
      break;
    }
  }
  auto* Picture = AddPicture(Bench, {60, 60}, {50, 30}, 3);
  Picture->Select();
  AddBar(Bench, {150, 150}, 70, 40, 0x808080)->Select();
  AddBar(Bench, {30, 200}, 50, 30, clGreen)->Hidden = true;
}

class OccludedRepaintTest : public ::testing::TestWithParam<double> {};

TEST_P(OccludedRepaintTest, GivesThePixelsOfPaintingEveryObject) {
  TMessageRecorder Messages;
  TDrawingBench Bench;
  BuildPile(Bench);
  ZoomFactor = GetParam();
  std::vector<QRegion> Areas = {QRegion(ScreenRect(Bench.Screen)), QRegion(40, 40, 130, 90),
                                QRegion(95, 40, 4, 200) + QRegion(40, 180, 200, 3)};
  QRegion Scattered;
  for (int I = 0; I < 30; ++I)
    Scattered += QRect(I * 71 % 280, I * 113 % 280, 9 + I % 5 * 7, 6 + I % 4 * 9);
  Areas.push_back(Scattered);
  int32_t At = 0;
  for (TDrawAbstract* Object : Bench.Dispatcher.Objects())
    if (++At % 9 == 0)
      Areas.push_back(EdgesOf(*Object));
  for (size_t A = 0; A < Areas.size(); ++A) {
    const QImage Occluded = CulledRepaint(Bench.Screen, Areas[A], 1);
    const QImage Plain = PlainRepaint(Bench.Screen, Bench.Dispatcher, Areas[A], 1);
    ASSERT_TRUE(Occluded == Plain) << "area " << A << " at zoom " << GetParam();
  }
  EXPECT_LT(ShownOnTheWholeScreen(Bench).size(), Bench.Dispatcher.Objects().size())
      << "nothing was left out: the test shows nothing";
}

INSTANTIATE_TEST_SUITE_P(Zooms, OccludedRepaintTest, ::testing::Values(1.0, 0.5, 0.2, 2.0));

} // namespace
