// Plane geometry against hand-computed values: intersections, side and triangle tests,
// distances, winding, polygon against rectangle, clamping, quad splits and angles.
#include "imagefx/common/geometry/geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

Array1D<Vec2d> Points(std::vector<Vec2d> v) {
  Array1D<Vec2d> a(static_cast<std::int32_t>(v.size()), Vec2d{});
  for (std::size_t i = 0; i < v.size(); ++i) a.At(static_cast<std::int32_t>(i)) = v[i];
  return a;
}

struct SegmentCase {
  const char* what;
  double s[8];
  int result;
  double x, y;  // the crossing when result is 1
};

const SegmentCase kSegmentCases[] = {
    {"crossing diagonals", {0, 0, 2, 2, 0, 2, 2, 0}, 1, 1, 1},
    {"shared end point", {0, 0, 2, 0, 2, 0, 3, 5}, 1, 2, 0},
    {"T: end on the other's middle", {0, 0, 4, 0, 2, -3, 2, 0}, 1, 2, 0},
    {"collinear overlapping", {0, 0, 4, 0, 2, 0, 6, 0}, 2, 0, 0},
    {"parallel, boxes overlap", {0, 0, 4, 4, 1, 0, 5, 4}, 2, 0, 0},
    {"boxes apart on x", {0, 0, 1, 1, 2, 0, 3, 1}, 0, 0, 0},
    {"boxes apart on y", {0, 0, 1, 1, 0, 2, 1, 3}, 0, 0, 0},
    {"boxes overlap, lines cross outside", {0, 0, 2, 2, 2, 0, 1.5, 0.9}, 0, 0, 0},
};

TEST(GeometryTest, SegmentIntersect) {
  for (const SegmentCase& c : kSegmentCases) {
    SCOPED_TRACE(c.what);
    const double* s = c.s;
    double x = -99, y = -99;
    EXPECT_EQ(SegmentIntersect(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], &x, &y), c.result);
    if (c.result == 1) {
      EXPECT_DOUBLE_EQ(x, c.x);
      EXPECT_DOUBLE_EQ(y, c.y);
      // Outputs are optional.
      EXPECT_EQ(SegmentIntersect(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], nullptr, nullptr), 1);
    } else {
      EXPECT_EQ(x, -99);
      EXPECT_EQ(y, -99);
    }
  }
}

TEST(GeometryTest, LineIntersectGivesBothParametersAndWritesOnlyWhatIsAsked) {
  // y = 1 (from (0, 1) to (4, 1)) against x = 3 (from (3, 5) to (3, 3)): the point (3, 1),
  // t1 = 3/4 along the first, t2 = 2 along the second (beyond its second point).
  double x = 0, y = 0, t1 = 0, t2 = 0;
  ASSERT_TRUE(LineIntersect(0, 1, 4, 1, 3, 5, 3, 3, &x, &y, &t1, &t2));
  EXPECT_DOUBLE_EQ(x, 3);
  EXPECT_DOUBLE_EQ(y, 1);
  EXPECT_DOUBLE_EQ(t1, 0.75);
  EXPECT_DOUBLE_EQ(t2, 2);

  double only_t2 = -1, untouched = -7;
  ASSERT_TRUE(LineIntersect(0, 1, 4, 1, 3, 5, 3, 3, nullptr, &untouched, nullptr, &only_t2));
  EXPECT_DOUBLE_EQ(only_t2, 2);
  EXPECT_DOUBLE_EQ(untouched, 1);

  EXPECT_FALSE(LineIntersect(0, 0, 1, 1, 5, 0, 6, 1, &x, &y));
  EXPECT_TRUE(LinesParallel(0, 0, 1, 1, 5, 0, 6, 1));
  EXPECT_TRUE(LinesParallel(0, 0, 0, 0, 5, 0, 6, 1));  // a point is parallel to anything
  EXPECT_FALSE(LinesParallel(0, 0, 1, 1, 5, 0, 6, 2));
}

TEST(GeometryTest, SidesAndTriangles) {
  const Vec2d a{0, 0}, b{4, 0}, c{0, 4};
  EXPECT_TRUE(SameSide({1, 1}, {3, 2}, a, b));
  EXPECT_FALSE(SameSide({1, 1}, {1, -1}, a, b));
  EXPECT_TRUE(SameSide({2, 0}, {1, -1}, a, b));  // on the line: on both sides
  EXPECT_TRUE(SameSide({2, 0}, {1, 1}, a, b));

  EXPECT_TRUE(PointInTriangle({1, 1}, a, b, c));
  EXPECT_TRUE(PointInTriangle({2, 2}, a, b, c));  // on the hypotenuse
  EXPECT_TRUE(PointInTriangle({0, 0}, a, b, c));  // a corner
  EXPECT_FALSE(PointInTriangle({2.1, 2}, a, b, c));
  EXPECT_FALSE(PointInTriangle({-0.1, 1}, a, b, c));
}

TEST(GeometryTest, DistanceToTheInfiniteLine) {
  EXPECT_DOUBLE_EQ(PointLineDistance({3, 4}, {0, 0}, {1, 0}), 4);
  EXPECT_DOUBLE_EQ(PointLineDistance({10, -2}, {0, 0}, {1, 0}), 2);  // past b: not clamped
  const Vec2d f = ProjectOntoLine({10, -2}, {0, 0}, {1, 0});
  EXPECT_DOUBLE_EQ(f.x, 10);
  EXPECT_DOUBLE_EQ(f.y, 0);
  const Vec2d g = ProjectOntoLine({0, 2}, {0, 0}, {2, 2});
  EXPECT_DOUBLE_EQ(g.x, 1);
  EXPECT_DOUBLE_EQ(g.y, 1);
  EXPECT_DOUBLE_EQ(PointLineDistance({0, 2}, {0, 0}, {2, 2}), std::sqrt(2.0));
  // A line of no length is its point.
  EXPECT_DOUBLE_EQ(PointLineDistance({4, 5}, {1, 1}, {1, 1}), 5);
  const Vec2d h = ProjectOntoLine({4, 5}, {1, 1}, {1, 1});
  EXPECT_EQ(h.x, 1);
  EXPECT_EQ(h.y, 1);
}

TEST(GeometryTest, PointInPolygonByWinding) {
  const auto square = Points({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}});
  EXPECT_TRUE(PointInPolygon(square, 2, 2));
  EXPECT_FALSE(PointInPolygon(square, 5, 2));
  EXPECT_FALSE(PointInPolygon(square, 2, -1));

  // A U: the notch between the arms is outside.
  const auto u = Points({{0, 0}, {1, 0}, {1, 3}, {2, 3}, {2, 0}, {3, 0}, {3, 4}, {0, 4}, {0, 0}});
  EXPECT_TRUE(PointInPolygon(u, 0.5, 1));
  EXPECT_TRUE(PointInPolygon(u, 2.5, 1));
  EXPECT_FALSE(PointInPolygon(u, 1.5, 1));
  EXPECT_TRUE(PointInPolygon(u, 1.5, 3.5));

  // Wound twice: still inside (non-zero), either direction.
  const auto twice = Points({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}});
  EXPECT_TRUE(PointInPolygon(twice, 2, 2));
  const auto reversed = Points({{0, 0}, {0, 4}, {4, 4}, {4, 0}, {0, 0}});
  EXPECT_TRUE(PointInPolygon(reversed, 2, 2));

  // Without the repeated first point the closing edge is not there: (1, 2) lies above the
  // triangle's hypotenuse, yet the open list counts it in.
  const auto closed = Points({{0, 0}, {4, 0}, {4, 4}, {0, 0}});
  const auto open = Points({{0, 0}, {4, 0}, {4, 4}});
  EXPECT_FALSE(PointInPolygon(closed, 1, 2));
  EXPECT_TRUE(PointInPolygon(open, 1, 2));
  EXPECT_FALSE(PointInPolygon(Points({}), 0, 0));
}

TEST(GeometryTest, PolygonTouchesRect) {
  const auto tri = Points({{0.5, 0.5}, {10.5, 0.5}, {0.5, 10.5}, {0.5, 0.5}});
  EXPECT_TRUE(PolygonTouchesRect(0, 0, 0, 0, tri));    // holds a vertex
  EXPECT_TRUE(PolygonTouchesRect(5, 5, 0, 0, tri));    // an edge crosses it
  EXPECT_TRUE(PolygonTouchesRect(9, 9, 0, 0, tri));    // [9, 10] × [0, 1]: the bottom edge
  EXPECT_FALSE(PolygonTouchesRect(2, 3, 2, 3, tri));   // wholly inside
  EXPECT_FALSE(PolygonTouchesRect(20, 30, 20, 30, tri));
  EXPECT_TRUE(PolygonTouchesRect(-5, 20, -5, 20, tri));  // holds the whole polygon
  // A vertex exactly on the rectangle's far side counts (bounds inclusive).
  const auto corner = Points({{2, 2}, {5, 2}, {5, 5}, {2, 2}});
  EXPECT_TRUE(PolygonTouchesRect(1, 1, 1, 1, corner));  // [1, 2] × [1, 2] holds (2, 2)
}

TEST(GeometryTest, Clamping) {
  std::int32_t v = 5;
  EXPECT_FALSE(ClampInt(v, 0, 10));
  EXPECT_EQ(v, 5);
  EXPECT_TRUE(ClampInt(v, 6, 10));
  EXPECT_EQ(v, 6);
  EXPECT_TRUE(ClampInt(v, 0, 3));
  EXPECT_EQ(v, 3);
  PixelRect r{-5, 50, 3, 400};
  ClampRect(r, 0, 19, 0, 99);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 19);
  EXPECT_EQ(r.top, 3);
  EXPECT_EQ(r.bottom, 99);
}

struct SplitCase {
  const char* what;
  PixelRect rect;
  int count;
  PixelRect parts[4];
};

const SplitCase kSplitCases[] = {
    {"4 x 4", {0, 3, 0, 3}, 4, {{0, 1, 0, 1}, {2, 3, 0, 1}, {0, 1, 2, 3}, {2, 3, 2, 3}}},
    {"2 x 2", {5, 6, 7, 8}, 4, {{5, 5, 7, 7}, {6, 6, 7, 7}, {5, 5, 8, 8}, {6, 6, 8, 8}}},
    {"5 x 3", {0, 4, 0, 2}, 4, {{0, 2, 0, 1}, {3, 4, 0, 1}, {0, 2, 2, 2}, {3, 4, 2, 2}}},
    {"3 wide, 1 high", {10, 12, 4, 4}, 2, {{10, 11, 4, 4}, {12, 12, 4, 4}}},
    {"1 wide, 5 high", {0, 0, 0, 4}, 2, {{0, 0, 0, 2}, {0, 0, 3, 4}}},
    {"negative: midpoint truncated toward zero", {-3, 0, 0, 0}, 2, {{-3, -1, 0, 0}, {0, 0, 0, 0}}},
    {"the whole 32-bit range", {INT_MIN, INT_MAX, 0, 0}, 2, {{INT_MIN, 0, 0, 0}, {1, INT_MAX, 0, 0}}},
};

TEST(GeometryTest, QuadSplit) {
  for (const SplitCase& c : kSplitCases) {
    SCOPED_TRACE(c.what);
    PixelRect parts[4];
    ASSERT_EQ(QuadSplit(c.rect, parts), c.count);
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(parts[i].left, c.parts[i].left) << i;
      EXPECT_EQ(parts[i].right, c.parts[i].right) << i;
      EXPECT_EQ(parts[i].top, c.parts[i].top) << i;
      EXPECT_EQ(parts[i].bottom, c.parts[i].bottom) << i;
    }
  }
}

TEST(GeometryTest, VectorsAndAngles) {
  const Vec2d n = Normalize({3, 4});
  EXPECT_DOUBLE_EQ(n.x, 0.6);
  EXPECT_DOUBLE_EQ(n.y, 0.8);
  const Vec2d z = Normalize({0, 0});
  EXPECT_EQ(z.x, 0);
  EXPECT_EQ(z.y, 0);

  EXPECT_NEAR(AngleBetween({1, 0}, {0, 5}), 90, 1e-12);
  EXPECT_NEAR(AngleBetween({1, 0}, {-2, 0}), 180, 1e-12);
  EXPECT_NEAR(AngleBetween({1, 1}, {1, 0}), 45, 1e-12);
  // Nearly parallel unit vectors whose dot rounds past 1 give 0, not NaN.
  for (double k : {0.1, 0.3, 0.7, 1.1, 3.3}) {
    EXPECT_NEAR(AngleBetween({k, 3 * k}, {0.1, 0.3}), 0, 1e-6) << k;
    EXPECT_NEAR(AngleBetween({-k, -3 * k}, {0.1, 0.3}), 180, 1e-6) << k;
  }

  struct {
    Vec2d to;
    double degrees;
  } const directions[] = {{{0, -5}, 0},   {{5, -5}, 45},  {{5, 0}, 90},    {{5, 5}, 135}, {{0, 5}, 180},
                          {{-5, 5}, 225}, {{-5, 0}, 270}, {{-5, -5}, 315}, {{0, 0}, 0}};
  for (const auto& d : directions) {
    SCOPED_TRACE(::testing::Message() << d.to.x << ", " << d.to.y);
    EXPECT_NEAR(DirectionAngle({0, 0}, d.to), d.degrees, 1e-9);
    EXPECT_NEAR(DirectionAngle({10, 20}, Vec2d{10, 20} + d.to), d.degrees, 1e-9);
  }
}

}  // namespace
