// BezierCurve: points and derivatives with the clamped parameter, arc length against an
// independent numerical integration, integer bounds, and the nearest-point candidates
// against a dense search.
#include "imagefx/common/paths/bezier_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "imagefx/common/errors/ae_exception.h"

namespace {

struct CurveCase {
  const char* what;
  Vec2d p0, p1, p2, p3;
};

const CurveCase kCurves[] = {
    {"S-curve", {10, 10}, {60, 10}, {20, 50}, {50, 50}},
    {"arch", {0, 100}, {0, 0}, {200, 0}, {200, 100}},
    {"lopsided", {-30, 5}, {90, -40}, {10, 70}, {120, 33}},
    {"tight turn", {0, 0}, {100, 0}, {100, 10}, {0, 10}},
};

BezierCurve Make(const CurveCase& c) { return BezierCurve(c.p0, c.p1, c.p2, c.p3); }

// |B′| by composite Simpson over 200000 intervals of [0, 1].
double SimpsonLength(const BezierCurve& c) {
  auto speed = [&](double t) {
    const double s = 1 - t;
    const Vec2d d = 3 * s * s * c.D0 + 6 * s * t * c.D1 + 3 * t * t * c.D2;
    return std::hypot(d.x, d.y);
  };
  const int n = 200000;
  double sum = speed(0) + speed(1);
  for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * speed(static_cast<double>(i) / n);
  return sum / (3.0 * n);
}

TEST(BezierCurveTest, ArcLengthAgainstNumericalIntegration) {
  for (const CurveCase& c : kCurves) {
    SCOPED_TRACE(c.what);
    BezierCurve curve = Make(c);
    const double reference = SimpsonLength(curve);
    EXPECT_NEAR(curve.Length(), reference, 1e-7 * reference);
    EXPECT_EQ(curve.Length(), curve.Length());  // cached
    EXPECT_NEAR(curve.LengthBetween(0, 0.3) + curve.LengthBetween(0.3, 1), curve.Length(), 1e-7 * reference);
    EXPECT_NEAR(curve.LengthBetween(0.3, 0.3), 0, 1e-12);
  }
  // A straight segment with its control points at the thirds is as long as its chord.
  BezierCurve line({3, 4}, {3 + 100, 4 + 50}, {3 + 200, 4 + 100}, {303, 154});
  EXPECT_NEAR(line.Length(), std::hypot(300, 150), 1e-9 * std::hypot(300, 150));
}

// The arc length up to t and its inverse agree with each other and with the length between
// parameters, on curved segments and on a straight one without handles (whose parameter runs
// slow at both ends: half its length lies at t = 0.5, a quarter at t ≈ 0.3264).
TEST(BezierCurveTest, ParameterAtArcLengthInvertsTheArcLength) {
  for (const CurveCase& c : kCurves) {
    SCOPED_TRACE(c.what);
    BezierCurve curve = Make(c);
    EXPECT_EQ(curve.ArcLengthAt(0), 0);
    EXPECT_EQ(curve.ArcLengthAt(1), curve.Length());
    for (double t : {0.01, 0.2, 0.5, 0.77, 0.99}) {
      EXPECT_NEAR(curve.ArcLengthAt(t), curve.LengthBetween(0, t), 1e-7 * curve.Length()) << t;
      EXPECT_NEAR(curve.ParameterAtArcLength(curve.ArcLengthAt(t)), t, 1e-9) << t;
    }
  }
  BezierCurve clicked({10, 40}, {10, 40}, {266, 40}, {266, 40});
  EXPECT_NEAR(clicked.Length(), 256, 1e-6);
  for (double s : {1.0, 64.0, 128.0, 192.0, 255.0})
    EXPECT_NEAR(clicked.Evaluate(clicked.ParameterAtArcLength(s)).x, 10 + s, 1e-6) << s;
  EXPECT_NEAR(clicked.ParameterAtArcLength(64), 0.32635182233307, 1e-9);
  EXPECT_EQ(clicked.ParameterAtArcLength(-1), kBezierTMin);
  EXPECT_EQ(clicked.ParameterAtArcLength(1e9), kBezierTMax);
  // With the control points at thirds the parameter is the share of the length.
  BezierCurve thirds({0, 0}, {30, 0}, {60, 0}, {90, 0});
  EXPECT_NEAR(thirds.ParameterAtArcLength(30), 1.0 / 3, 1e-9);
}

TEST(BezierCurveTest, EvaluateClampsTheParameter) {
  BezierCurve c = Make(kCurves[0]);
  const Vec2d at0 = c.Evaluate(0);
  EXPECT_NE(at0.x, 10.0);  // the point at 1e-10, not P0
  EXPECT_NEAR(at0.x, 10, 1e-7);
  const Vec2d tiny = c.Evaluate(1e-10);
  for (double t : {-5.0, 0.0, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(c.Evaluate(t).x, tiny.x) << t;
    EXPECT_EQ(c.Evaluate(t).y, tiny.y) << t;
  }
  EXPECT_EQ(c.Evaluate(7).x, c.Evaluate(0.9999999999).x);
  const Vec2d mid = c.Evaluate(0.5);  // (P0 + 3 P1 + 3 P2 + P3) / 8
  EXPECT_DOUBLE_EQ(mid.x, (10 + 180 + 60 + 50) / 8.0);
  EXPECT_DOUBLE_EQ(mid.y, (10 + 30 + 150 + 50) / 8.0);
  // The derivative agrees with a central difference.
  for (double t : {0.1, 0.5, 0.77}) {
    const Vec2d d = c.Derivative(t), a = c.Evaluate(t - 1e-6), b = c.Evaluate(t + 1e-6);
    EXPECT_NEAR(d.x, (b.x - a.x) / 2e-6, 1e-4);
    EXPECT_NEAR(d.y, (b.y - a.y) / 2e-6, 1e-4);
  }
  EXPECT_EQ(c.EndTangent().x, c.Derivative(1).x);

  BezierCurve unset;
  try {
    unset.Evaluate(0.5);
    ADD_FAILURE() << "no exception";
  } catch (const AEException& e) {
    EXPECT_EQ(e.code, 1);
    EXPECT_STREQ(e.message, "BezierCurve : Data not initialized");
  }
  EXPECT_THROW(unset.Derivative(0.5), AEException);
}

TEST(BezierCurveTest, BoundsHoldTheCurveToAPixel) {
  for (const CurveCase& c : kCurves) {
    SCOPED_TRACE(c.what);
    BezierCurve curve = Make(c);
    const BBox b = curve.Bounds();
    double min_x = 1e9, max_x = -1e9, min_y = 1e9, max_y = -1e9;
    for (int i = 0; i <= 100000; ++i) {
      const Vec2d p = curve.Evaluate(i / 100000.0);
      min_x = std::min(min_x, p.x);
      max_x = std::max(max_x, p.x);
      min_y = std::min(min_y, p.y);
      max_y = std::max(max_y, p.y);
    }
    EXPECT_NEAR(b.left, std::trunc(min_x), 1);
    EXPECT_NEAR(b.right, std::trunc(max_x), 1);
    EXPECT_NEAR(b.top, std::trunc(min_y), 1);
    EXPECT_NEAR(b.bottom, std::trunc(max_y), 1);
  }
  // The arch's top is y = 25 at t = 0.5; its sides are x = 0 and x = 200.
  BezierCurve arch = Make(kCurves[1]);
  const BBox a = arch.Bounds();
  EXPECT_EQ(a.left, 0);
  EXPECT_EQ(a.right, 199);  // 200 − 1e-8 truncated
  EXPECT_EQ(a.top, 25);
  EXPECT_EQ(a.bottom, 99);
}

TEST(BezierCurveTest, BoundsOfLongDegenerateAndNonFiniteCurves) {
  // Too long to sample: the exact bounds of its extremes.
  BezierCurve longer({0, 0}, {0, -4e6}, {8e6, -4e6}, {8e6, 0});
  const BBox l = longer.Bounds();
  EXPECT_EQ(l.left, 0);
  EXPECT_GE(l.right, 7999999);  // 8e6 less a rounding
  EXPECT_LE(l.right, 8000000);
  EXPECT_EQ(l.top, -3000000);
  EXPECT_EQ(l.bottom, 0);  // just above the ends' y = 0, truncated toward zero

  BezierCurve huge({-1e15, 0}, {0, 0}, {0, 0}, {1e15, 1e15});
  const BBox h = huge.Bounds();
  EXPECT_EQ(h.left, INT32_MIN);
  EXPECT_EQ(h.right, INT32_MAX);

  BezierCurve point({5.5, 6.5}, {5.5, 6.5}, {5.5, 6.5}, {5.5, 6.5});
  EXPECT_EQ(point.Length(), 0);
  const BBox p = point.Bounds();
  EXPECT_EQ(p.left, 5);
  EXPECT_EQ(p.right, 5);
  EXPECT_EQ(p.top, 6);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  BezierCurve broken({nan, 0}, {1, 1}, {2, 2}, {3, 3});
  EXPECT_TRUE(broken.Bounds().Empty());
}

TEST(BezierCurveTest, NearestCandidatesFindTheNearestPoint) {
  for (const CurveCase& c : kCurves) {
    SCOPED_TRACE(c.what);
    BezierCurve curve = Make(c);
    for (const Vec2d& p : {Vec2d{30, 30}, Vec2d{0, 0}, Vec2d{100, -20}, Vec2d{55, 48}, Vec2d{-40, 60},
                           Vec2d{150, 150}, curve.Evaluate(0.37)}) {
      SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y);
      // The candidates and the two ends against a dense search.
      double best = std::min(VectorLength(curve.P0 - p), VectorLength(curve.P3 - p));
      const NearestCandidateList list = curve.NearestCandidates(p);
      ASSERT_LE(list.count, 5);
      for (int i = 0; i < list.count; ++i) {
        ASSERT_GE(list.t[i], 0);
        ASSERT_LE(list.t[i], 1);
        best = std::min(best, VectorLength(curve.Evaluate(list.t[i]) - p));
        // Each candidate is a foot: (B − p) ⟂ B′.
        const Vec2d d = curve.Derivative(list.t[i]);
        EXPECT_NEAR(Dot(curve.Evaluate(list.t[i]) - p, d) / (VectorLength(d) * 300), 0, 1e-7);
      }
      double dense = 1e300;
      for (int i = 0; i <= 200000; ++i) dense = std::min(dense, VectorLength(curve.Evaluate(i / 200000.0) - p));
      EXPECT_LE(best, dense + 1e-9);
    }
  }
  // A curve that is one point, and one holding NaN: no crash, no candidate outside [0, 1].
  BezierCurve point({1, 1}, {1, 1}, {1, 1}, {1, 1});
  EXPECT_LE(point.NearestCandidates({5, 5}).count, 5);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  BezierCurve broken({nan, 0}, {1, 1}, {2, 2}, {3, 3});
  const NearestCandidateList n = broken.NearestCandidates({0, 0});
  for (int i = 0; i < n.count; ++i) EXPECT_TRUE(n.t[i] >= 0 && n.t[i] <= 1);
}

}  // namespace
