// Geometry routines: rectangle intersection, holding between bounds, angles into 0..360.
#include "gridfx/common/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The result takes the larger of the two starting edges and the smaller of the two ending ones,
// and it is written even when nothing overlaps. Boxes 0..10 and 10..20 on one axis therefore give
// 10..10, and the disjoint pair gives the inverted 20..5, so only the return value tells whether
// the rectangle is usable.
TEST(GeometryTest, IntersectRect) {
  using gridfx::short_rect;
  struct {
    short_rect a, b, expected;
    bool overlaps;
  } const cases[] = {
      {{0, 0, 10, 10}, {5, 2, 20, 8}, {5, 2, 10, 8}, true},
      {{0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0, 10, 10}, true},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}, false},  // touching edges share nothing
      {{-5, -5, 5, 5}, {20, 20, 30, 30}, {20, 20, 5, 5}, false},
  };
  for (const auto& c : cases) {
    short_rect out{};
    EXPECT_EQ(gridfx::intersect_rect(c.a, c.b, &out), c.overlaps);
    EXPECT_EQ(out.top, c.expected.top);
    EXPECT_EQ(out.left, c.expected.left);
    EXPECT_EQ(out.bottom, c.expected.bottom);
    EXPECT_EQ(out.right, c.expected.right);
  }
  PF_Rect r{};
  // The PF_Rect overload, with a different bound winning on each side: left max(0, -10), top
  // max(0, 20), right min(100, 30), bottom min(50, 90).
  EXPECT_TRUE(gridfx::intersect_rect(PF_Rect{0, 0, 100, 50}, PF_Rect{-10, 20, 30, 90}, &r));
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 30);
  EXPECT_EQ(r.bottom, 50);
}

TEST(GeometryTest, ClampBetweenTakesBoundsInEitherOrder) {
  EXPECT_EQ(gridfx::clamp_between(5.0, 0.0, 10.0), 5.0);
  EXPECT_EQ(gridfx::clamp_between(-1.0, 10.0, 0.0), 0.0);
  EXPECT_EQ(gridfx::clamp_between(11.0, 10.0, 0.0), 10.0);
  EXPECT_EQ(gridfx::clamp_between(2.5f, 3.0f, -3.0f), 2.5f);
  EXPECT_EQ(gridfx::clamp_between(-4.0f, 3.0f, -3.0f), -3.0f);
}

// Both ends of 0..360 are possible results: whole positive turns end at 360 (720 gives 360), while
// zero and whole negative turns end at 0.
TEST(GeometryTest, NormalizeDegrees) {
  const double inf = std::numeric_limits<double>::infinity();
  struct {
    double in, out;
  } const cases[] = {{-10, 350}, {0, 0}, {360, 360}, {361, 1}, {720, 360}, {-360, 0}, {-720, 0},
                     {1e300, std::fmod(1e300, 360.0)}, {inf, 0}, {-inf, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(gridfx::normalize_degrees(c.in), c.out) << c.in;
  EXPECT_EQ(gridfx::normalize_degrees(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
