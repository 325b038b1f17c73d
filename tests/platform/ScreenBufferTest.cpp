/*
 * Exercises a screen buffer through invalidation and Update, then inspects its pixels, pending
 * region and notifications. Tests that mark an area by hand call Update first, so that nothing
 * already pending mixes with that area.
 */
#include "platform/ScreenBuffer.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenBufferTest, UpdateRepaintsOnlyThePendingRegionOnce) {
  TScreenBuffer Screen(50, 50);
  Screen.Update();
  int Paints = 0;
  Screen.OnPaint = [&] {
    ++Paints;
    Screen.Canvas().Brush.Color = clRed;
    // The handler fills all 50 x 50 pixels, so only clipping can keep (9, 9) and (20, 20) white.
    // Right and bottom are exclusive: 19 is painted, 20 is not.
    Screen.Canvas().FillRect(TRect{0, 0, 50, 50});
  };
  Screen.InvalidateRect(TRect{10, 10, 20, 20});
  Screen.Update();
  Screen.Update();
  EXPECT_EQ(Paints, 1);
  EXPECT_EQ(Screen.Canvas().Pixels(10, 10), clRed);
  EXPECT_EQ(Screen.Canvas().Pixels(19, 19), clRed);
  EXPECT_EQ(Screen.Canvas().Pixels(20, 20), clWhite);
  EXPECT_EQ(Screen.Canvas().Pixels(9, 9), clWhite);
  EXPECT_FALSE(Screen.Canvas().HasClip());
}

TEST(ScreenBufferTest, ReportsChangedImageAreasAndCursor) {
  TScreenBuffer Screen(20, 20);
  QRect Shown;
  Screen.OnImageChanged = [&](const QRect& Area) { Shown |= Area; };
  Screen.Canvas().SetPixels(3, 4, clBlue);
  EXPECT_EQ(Shown, QRect(3, 4, 1, 1));
  Screen.SetCursor(crHandPoint);
  EXPECT_EQ(Screen.Cursor(), crHandPoint);
}

TEST(ScreenBufferTest, InvalidAreaIsClippedToTheImage) {
  TScreenBuffer Screen(20, 20);
  Screen.Update();
  Screen.InvalidateRect(TRect{-5, -5, 100, 3});
  EXPECT_EQ(Screen.Pending().boundingRect(), QRect(0, 0, 20, 3));
}

} // namespace
