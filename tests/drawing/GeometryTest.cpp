#include "drawing/Geometry.h"

#include "tests/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr int32_t IntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t IntMin = std::numeric_limits<int32_t>::min();

// The step is 3. Truncation takes -4 to -3, where rounding down would give -6, so the cells on
// both sides of zero collapse onto 0.
TEST(GeometryTest, SnapTruncatesTowardZero) {
  const struct {
    int32_t Value, Expected;
  } Cases[] = {{7, 6}, {6, 6}, {2, 0}, {0, 0}, {-1, 0}, {-4, -3}, {-6, -6}, {-7, -6}};
  for (const auto& Case : Cases)
    EXPECT_EQ(Snap(Case.Value, 3), Case.Expected) << Case.Value;
  EXPECT_EQ(SnapPoint({7, -4}), (TPoint{6, -3}));
}

// Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Values beyond int32_t are clamped
// and NaN gives 0, because a plain cast of either is undefined in C++.
TEST(GeometryTest, RoundHalfEvenAndSaturation) {
  const struct {
    double Value;
    int32_t Expected;
  } Cases[] = {{2.5, 2},   {3.5, 4},    {-2.5, -2},  {-3.5, -4},          {2.4999, 2},
               {2.5001, 3}, {-0.5, 0},  {0.5, 0},    {1.5, 2},            {1e12, IntMax},
               {-1e12, IntMin}, {std::nan(""), 0}, {INFINITY, IntMax}};
  for (const auto& Case : Cases)
    EXPECT_EQ(RoundHalfEven(Case.Value), Case.Expected) << Case.Value;
}

// Every product of a coordinate and a zoom the zoom bar or a file can give,
// ties included, rounds as the nearer integer, the even one on a tie.
TEST(GeometryTest, RoundHalfEvenOfZoomedCoordinates) {
  const auto ByFraction = [](double Value) {
    double Whole = std::floor(Value);
    const double Fraction = Value - Whole;
    if (Fraction > 0.5 || (Fraction == 0.5 && std::fmod(Whole, 2.0) != 0.0))
      Whole += 1.0;
    return Whole;
  };
  for (const double Zoom : {0.2, 0.25, 0.37, 0.5, 1.0, 1.5, 2.5, 1.0 / 3.0, 0.7, 2.0 / 0.37})
    for (int64_t Coordinate = -20000; Coordinate <= 20000; Coordinate += 3)
      for (const double Value : {static_cast<double>(Coordinate) * Zoom,
                                 static_cast<double>(Coordinate) / Zoom,
                                 static_cast<double>(Coordinate) + 0.5,
                                 static_cast<double>(Coordinate) * 1e5 * Zoom + 0.5})
        ASSERT_EQ(RoundHalfEven(Value), ClampToInt32(ByFraction(Value))) << Value;
}

TEST(GeometryTest, ZoomConversionsRoundHalfEven) {
  // Restores the global zoom at the end, also when a check fails, so later tests are not affected.
  TZoomGuard Guard;
  ZoomFactor = 2.0;
  // ToModel divides by the zoom: 5 / 2 = 2.5 becomes 2 and 7 / 2 = 3.5 becomes 4.
  TPoint P{5, 7};
  ToModel(P);
  EXPECT_EQ(P, (TPoint{2, 4}));

  ZoomFactor = 0.5;
  // ToWindow multiplies: 5 * 0.5 = 2.5 becomes 2, and -2.5 becomes -2.
  TPoint W{5, -5};
  ToWindow(W);
  EXPECT_EQ(W, (TPoint{2, -2}));

  ZoomFactor = 2.0;
  TRect R{1, 2, 3, 4};
  RectToWindow(R);
  EXPECT_EQ(R, (TRect{2, 4, 6, 8}));
  RectToModel(R);
  EXPECT_EQ(R, (TRect{1, 2, 3, 4}));
  EXPECT_EQ(SegmentToWindow({10, 0, -10, 5}), (TRect{20, 0, -20, 10}));

  // A coordinate read from a damaged file must not overflow.
  ZoomFactor = 4.0;
  TPoint Far{IntMax, IntMin};
  ToWindow(Far);
  EXPECT_EQ(Far, (TPoint{IntMax, IntMin}));
}

TEST(GeometryTest, NearPointIsAnElevenUnitSquare) {
  EXPECT_TRUE(NearPoint({0, 0}, {5, -5}));
  EXPECT_TRUE(NearPoint({0, 0}, {-5, 5}));
  EXPECT_FALSE(NearPoint({0, 0}, {6, 0}));
  EXPECT_FALSE(NearPoint({0, 0}, {0, -6}));
  // The true distance is 4294967295. In 32-bit arithmetic the difference would wrap to 1 or -1 and
  // count as near.
  EXPECT_FALSE(NearPoint({IntMin, 0}, {IntMax, 0}));
}

TEST(GeometryTest, SlopeOffsetAndDistance) {
  // A vertical segment has no finite slope, so a fixed large value replaces the division by zero.
  EXPECT_EQ(Slope({3, 1, 3, 9}), 100000.0F);
  EXPECT_EQ(Slope({0, 0, 2, 1}), 0.5F);
  EXPECT_EQ(Slope({0, 0, -2, 1}), -0.5F);
  // The offset is where the line meets x = 0: 5 - 2 * 0.5 = 4.
  EXPECT_EQ(LineOffset({2, 5}, 0.5F), 4.0F);

  EXPECT_EQ(DistanceToLine({0, 5}, 0.0F, 0.0F), 5);
  EXPECT_EQ(DistanceToLine({0, 5}, 1.0F, 0.0F), 4);  // 3.54
  EXPECT_EQ(DistanceToLine({0, -5}, 1.0F, 0.0F), 4); // made positive after rounding
  // On the connector segment (0, 0)-(30, 30): 4 / sqrt(2) = 2.83.
  EXPECT_EQ(DistanceToLine({14, 18}, Slope({0, 0, 30, 30}), LineOffset({0, 0}, 1.0F)), 3);
  // The line y = x passes 10 units below the point, so the distance is 10 / sqrt(2) = 7.07.
  EXPECT_EQ(DistanceToLine({10, 20}, 1.0F, 0.0F), 7);
}

TEST(GeometryTest, SegmentLengthRounds) {
  EXPECT_EQ(SegmentLength({0, 0, 70, 70}), 99);
  EXPECT_EQ(SegmentLength({0, 0, 100, 3}), 100);
  EXPECT_EQ(SegmentLength({5, 5, 5, 5}), 0);
  // The exact length is about 6.07e9, so the result is clamped to the largest int32_t.
  EXPECT_EQ(SegmentLength({IntMin, IntMin, IntMax, IntMax}), IntMax);
}

// A segment keeps its direction, so Right may be smaller than Left; sorting the corners would swap
// start and end.
TEST(GeometryTest, SegmentsAreNotNormalized) {
  EXPECT_EQ(MakeSegment(5, 6, 1, 2), (TRect{5, 6, 1, 2}));
  EXPECT_EQ(SegmentFromPoints({5, 6}, {1, 2}), (TRect{5, 6, 1, 2}));
}

// The test is one-sided: only the object's corners are checked against the band, so the order of
// the arguments matters.
TEST(GeometryTest, RectCornerInTestsEveryCornerWithEdges) {
  const TRect Band{10, 10, 20, 20};
  const struct {
    TRect Object;
    bool Expected;
  } Cases[] = {
      {{0, 0, 10, 10}, true},   // bottom-right on the band's corner
      {{15, 15, 40, 40}, true}, // top-left inside
      {{0, 15, 12, 40}, true},  // right-top (12, 15) inside
      {{0, 0, 5, 5}, false},
      {{0, 0, 30, 30}, false}, // the band inside the object: no corner of the object in it
      {{18, 0, 40, 12}, true}, // left-bottom (18, 12)
  };
  for (size_t I = 0; I < std::size(Cases); ++I)
    EXPECT_EQ(RectCornerIn(Cases[I].Object, Band), Cases[I].Expected) << I;
}

TEST(GeometryTest, DrawSegmentDrawsInTheGivenColour) {
  TScreenBuffer Screen(20, 20);
  DrawSegment(Screen.Canvas(), {2, 5, 10, 5}, clRed);
  EXPECT_EQ(Screen.Canvas().Pen.Color, clRed);
  EXPECT_EQ(Screen.Canvas().Pixels(2, 5), clRed);
  EXPECT_EQ(Screen.Canvas().Pixels(9, 5), clRed);
  EXPECT_EQ(Screen.Canvas().Pixels(10, 5), clWhite); // the end pixel is left out
}

} // namespace
