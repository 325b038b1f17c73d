// The paint area kept for a canvas between calls answers as one worked out
// afresh, whatever changed in between.
#include "drawing/PaintArea.h"

#include "platform/Canvas.h"

#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

void ExpectLikeAFreshArea(const TCanvas& Canvas, const std::string& Step) {
  const TPaintArea& Kept = PaintAreaOf(Canvas);
  const TPaintArea Fresh(Canvas);
  ASSERT_EQ(Kept.Empty(), Fresh.Empty()) << Step;
  EXPECT_EQ(Kept.WindowBounds(), Fresh.WindowBounds()) << Step;
  for (int32_t X = -10; X < 130; X += 7)
    for (int32_t Y = -10; Y < 110; Y += 9)
      ASSERT_EQ(Kept.Meets({X, Y, X + 5, Y + 4}), Fresh.Meets({X, Y, X + 5, Y + 4}))
          << Step << " at " << X << "," << Y;
}

TEST(PaintAreaOfTest, FollowsEveryChangeOfTargetSizeAndClip) {
  QImage Screen(100, 80, QImage::Format_RGB32);
  QImage Other(40, 30, QImage::Format_RGB32);
  TCanvas Canvas(&Screen);
  const QRegion Pieces = QRegion(5, 5, 20, 10) + QRegion(60, 40, 30, 30);
  const std::vector<std::pair<std::string, std::function<void()>>> Steps{
      {"no clip", [] {}},
      {"the image grown", [&] { Screen = QImage(120, 100, QImage::Format_RGB32); }},
      {"a region", [&] { Canvas.SetClip(Pieces); }},
      {"a rectangle", [&] { Canvas.SetClip(QRegion(30, 20, 40, 30)); }},
      {"the same rectangle again", [&] { Canvas.SetClip(QRegion(30, 20, 40, 30)); }},
      {"no clip again", [&] { Canvas.ClearClip(); }},
      {"the image shrunk", [&] { Screen = QImage(50, 60, QImage::Format_RGB32); }},
      {"another target", [&] { Canvas.SetTarget(&Other); }},
      {"a region on it", [&] { Canvas.SetClip(Pieces); }},
      {"an empty clip", [&] { Canvas.SetClip(QRegion()); }},
      {"no target", [&] { Canvas.SetTarget(nullptr); }},
  };
  TCanvas Elsewhere(&Other);
  for (const auto& [Name, Change] : Steps) {
    Change();
    ExpectLikeAFreshArea(Canvas, Name);
    // Another canvas asked in between does not make the first one's stale.
    ExpectLikeAFreshArea(Elsewhere, Name + ", the other canvas");
    ExpectLikeAFreshArea(Canvas, Name + ", asked again");
  }
}

} // namespace
