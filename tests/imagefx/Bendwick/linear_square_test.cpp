// LinearSquare: patches of every kind the grid makes (rectangles, trapezoids of a bend,
// general quadrilaterals, a twisted one) map their own points back to the (u, v) they came
// from; a degenerate patch refuses instead of giving NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "imagefx/Bendwick/linear_warp/linear_square.h"

namespace {

GridPoint Corner(double x, double y, double u, double v) {
  GridPoint g;
  g.dstX = x;
  g.dstY = y;
  g.u = u;
  g.v = v;
  return g;
}

struct Quad {
  const char* name;
  Vec2d m, n, k, l;  // M (i, j), N (i+1, j), K (i, j+1), L (i+1, j+1)
};

// The bilinear forward map of (s, t): s across (M→K), t along (M→N).
Vec2d Forward(const Quad& q, double s, double t) {
  return q.m * ((1 - s) * (1 - t)) + q.n * ((1 - s) * t) + q.k * (s * (1 - t)) + q.l * (s * t);
}

TEST(LinearSquare, MapsItsOwnPointsBack) {
  const std::vector<Quad> quads = {
      {"rectangle", {10, 10}, {30, 10}, {10, 50}, {30, 50}},
      {"rotated square", {0, 0}, {7, 7}, {-7, 7}, {0, 14}},
      {"trapezoid of a bend", {10, 10}, {30, 10}, {0, 40}, {40, 40}},
      {"general quadrilateral", {0, 0}, {25, 3}, {-4, 20}, {30, 28}},
      {"thin sliver", {0, 0}, {40, 0.5}, {0, 1}, {40, 1.6}},
  };
  const double u0 = 0.2, u1 = 0.3, v0 = 0.5, v1 = 0.75;
  for (const Quad& q : quads) {
    SCOPED_TRACE(q.name);
    LinearSquare patch(Corner(q.k.x, q.k.y, u0, v1), Corner(q.l.x, q.l.y, u1, v1), Corner(q.m.x, q.m.y, u0, v0),
                       Corner(q.n.x, q.n.y, u1, v0));
    ASSERT_TRUE(patch.valid);
    EXPECT_FALSE(patch.twisted);
    for (double s : {0.0, 0.1, 0.5, 0.9, 1.0}) {
      for (double t : {0.0, 0.25, 0.5, 0.99, 1.0}) {
        const Vec2d p = Forward(q, s, t);
        // Points on the sides may fall a rounding error outside.
        if (s > 0 && s < 1 && t > 0 && t < 1) {
          EXPECT_TRUE(patch.TrianglesContain(p.x, p.y)) << s << " " << t;
        }
        float u = 0, v = 0;
        ASSERT_TRUE(patch.InverseMap(p.x, p.y, &u, &v)) << s << " " << t;
        EXPECT_NEAR(u, u0 + (u1 - u0) * t, 1e-4) << s << " " << t;
        EXPECT_NEAR(v, v0 + (v1 - v0) * s, 1e-4) << s << " " << t;
      }
    }
  }
}

TEST(LinearSquare, TwistedAndDegeneratePatches) {
  // K–L crosses M–N: split at the crossing into two triangles, points of either map back
  // to finite values.
  LinearSquare twisted(Corner(0, 10, 0, 1), Corner(10, 0, 1, 1), Corner(0, 0, 0, 0), Corner(10, 10, 1, 0));
  ASSERT_TRUE(twisted.valid);
  EXPECT_TRUE(twisted.twisted);
  for (const Vec2d& p : {Vec2d{2, 5}, Vec2d{8, 5}}) {
    float u = 0, v = 0;
    EXPECT_TRUE(twisted.TrianglesContain(p.x, p.y));
    ASSERT_TRUE(twisted.InverseMap(p.x, p.y, &u, &v));
    EXPECT_TRUE(std::isfinite(u) && std::isfinite(v));
  }
  // All four corners on one point: nothing to map to.
  LinearSquare point(Corner(5, 5, 0, 1), Corner(5, 5, 1, 1), Corner(5, 5, 0, 0), Corner(5, 5, 1, 0));
  float u = 0, v = 0;
  EXPECT_FALSE(point.InverseMap(5, 5, &u, &v));
  EXPECT_FALSE(LinearSquare().InverseMap(0, 0, &u, &v));
}

}  // namespace
