// Mask paths read through the host's suites: lengths, points and derivatives along straight,
// circular and S-shaped masks, wrapping and extension at the ends, degenerate masks, and
// segment lengths asked once per checkout.
#include "textfx/common/paths/host_path.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/host/path_suites_context.h"
#include "textfx/common/entry/current_call.h"
#include "textfx/common/entry/errors.h"

namespace {

using pathtest::Corner;
using pathtest::kPi;
using pathtest::MakeMask;
using QorSuites::ErrAE;
using QorSuites::HostPath;
using QorSuites::PathSuites;

class HostPathTest : public pathtest::Test {
 protected:
  void SetUp() override {
    pathtest::Test::SetUp();
    inst.masks = {
        MakeMask(1, false, {Corner(10, 10), Corner(40, 50), Corner(40, 70)}),  // 50 + 20
        MakeMask(2, true, pathtest::Circle(100, 100, 50)),
        MakeMask(3, false, pathtest::SCurve()),
        MakeMask(4, true, {Corner(5, 5), Corner(5, 5), Corner(5, 5)}),  // closed, length 0
        MakeMask(5, true, {}),
        MakeMask(6, false, {Corner(3, 4)}),
    };
    scope = std::make_unique<Qor::CurrentCallScope>(&inst.in_, &inst.out_);
    suites.Acquire(false);
  }
  void TearDown() override {
    path.Checkin();
    suites.Release();
    scope.reset();
    pathtest::Test::TearDown();
  }
  void Checkout(PF_PathID id, A_long time = 0) { path.Checkout(suites, id, time, 1, 30); }
  struct Pt {
    float x, y, tx, ty;
  };
  Pt At(double d, bool extend = false) {
    Pt p{};
    path.PointAt(d, p.x, p.y, p.tx, p.ty, extend);
    return p;
  }

  pathtest::Instance inst;
  std::unique_ptr<Qor::CurrentCallScope> scope;
  PathSuites suites;
  HostPath path;
};

TEST_F(HostPathTest, PolylineLengthPointsAndTangents) {
  Checkout(1);
  EXPECT_NEAR(path.Length(), 70.0, 1e-9);
  struct Case {
    double d;
    float x, y, ux, uy;  // point and unit tangent
  } cases[] = {{0, 10, 10, 0.6f, 0.8f},  {25, 25, 30, 0.6f, 0.8f}, {50, 40, 50, 0.6f, 0.8f},
               {60, 40, 60, 0, 1},       {70, 40, 70, 0, 1},       {-10, 10, 10, 0.6f, 0.8f},
               {1000, 40, 70, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    const Pt p = At(c.d);
    EXPECT_NEAR(p.x, c.x, 1e-4);
    EXPECT_NEAR(p.y, c.y, 1e-4);
    const float n = std::hypot(p.tx, p.ty);
    EXPECT_NEAR(p.tx / n, c.ux, 1e-5);
    EXPECT_NEAR(p.ty / n, c.uy, 1e-5);
  }
}

TEST_F(HostPathTest, ExtendContinuesAnOpenPathAlongItsEndTangents) {
  Checkout(1);
  Pt p = At(-10, true);  // 10 pixels back along the start tangent (0.6, 0.8)
  EXPECT_NEAR(p.x, 4, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  p = At(85, true);  // 15 past the end, straight down
  EXPECT_NEAR(p.x, 40, 1e-4);
  EXPECT_NEAR(p.y, 85, 1e-4);
  EXPECT_GT(p.ty, 0);
}

TEST_F(HostPathTest, CircleLengthAndWrapping) {
  Checkout(2);
  const double r = 50, len = path.Length();
  EXPECT_NEAR(len, 2 * kPi * r, 1e-4 * 2 * kPi * r);
  // A distance wraps round a closed path both ways: -0.3 L is 0.7 L, 2.5 L is 0.5 L.
  struct Case {
    double d, same;
  } cases[] = {{-0.3, 0.7}, {2.5, 0.5}, {1.0, 0.0}, {-2.0, 0.0}, {0.25, 0.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    const Pt a = At(c.d * len), b = At(c.same * len);
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(std::hypot(a.x - 100, a.y - 100), r, 2e-4 * r);
    // Clockwise on screen: the angle of the point is the fraction of the way round.
    const double angle = std::atan2(b.y - 100, b.x - 100);
    EXPECT_NEAR(std::remainder(angle - 2 * kPi * c.same, 2 * kPi), 0, 1e-3);
  }
}

TEST_F(HostPathTest, SCurveLengthMatchesIndependentIntegration) {
  Checkout(3);
  const auto v = pathtest::SCurve();
  double expect = 0;
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    expect += pathtest::SimpsonLength(v[i].x, v[i].y, v[i].out_x, v[i].out_y, v[i + 1].in_x, v[i + 1].in_y,
                                      v[i + 1].x, v[i + 1].y);
  }
  EXPECT_NEAR(path.Length(), expect, 1e-6 * expect);
  // The walk starts at the first vertex and ends at the last.
  const Pt start = At(0), end = At(expect);
  EXPECT_NEAR(start.x, 10, 1e-4);
  EXPECT_NEAR(end.x, 90, 1e-3);
  EXPECT_NEAR(end.y, 90, 1e-3);
}

TEST_F(HostPathTest, ClosedPathOfNoLengthGivesItsStart) {
  Checkout(4);
  EXPECT_EQ(path.Length(), 0.0);
  for (double d : {0.0, 50.0, -50.0, 1e300}) {
    const Pt p = At(d);
    EXPECT_FLOAT_EQ(p.x, 5);
    EXPECT_FLOAT_EQ(p.y, 5);
  }
}

TEST_F(HostPathTest, MasksWithoutSegmentsAreNoPath) {
  for (PF_PathID id : {5, 6}) {
    SCOPED_TRACE(id);
    Checkout(id);
    EXPECT_TRUE(path.IsCheckedOut());
    EXPECT_THROW(path.Length(), ErrAE);
    EXPECT_THROW(At(10), ErrAE);
    path.Checkin();
    EXPECT_EQ(host::State().accounting.path_checkouts, 0);
  }
  // An unknown mask is no path either, and nothing stays checked out.
  EXPECT_THROW(Checkout(99), ErrAE);
  EXPECT_FALSE(path.IsCheckedOut());
}

TEST_F(HostPathTest, SegmentLengthsAreAskedOncePerCheckout) {
  // Animated: the polyline doubles in size over one second.
  host::Mask m = MakeMask(7, false, {Corner(0, 0), Corner(30, 40), Corner(30, 60)});
  m.keys.push_back({1.0, {Corner(0, 0), Corner(60, 80), Corner(60, 120)}});
  inst.masks.push_back(m);
  Checkout(7, 0);
  const long before = host::PathSegLengthCalls();
  EXPECT_NEAR(path.Length(), 70, 1e-9);
  for (double d : {5.0, 55.0, 65.0, -3.0, 200.0}) At(d);
  EXPECT_NEAR(path.Length(), 70, 1e-9);
  EXPECT_EQ(host::PathSegLengthCalls() - before, 2);
  // A new checkout measures again: the lengths of another time are not the old ones.
  Checkout(7, 30);
  EXPECT_EQ(host::State().accounting.path_checkouts, 1);
  EXPECT_NEAR(path.Length(), 140, 1e-9);
  EXPECT_NEAR(At(120).y, 100, 1e-4);
  EXPECT_EQ(host::PathSegLengthCalls() - before, 4);
}

TEST_F(HostPathTest, DestructorChecksThePathIn) {
  {
    HostPath local;
    local.Checkout(suites, 1, 0, 1, 30);
    EXPECT_EQ(host::State().accounting.path_checkouts, 1);
  }
  EXPECT_EQ(host::State().accounting.path_checkouts, 0);
}

}  // namespace
