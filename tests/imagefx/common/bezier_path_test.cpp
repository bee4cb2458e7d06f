// BezierPath over a list of vertices (lengths, lookups by length, fractions) and the band of
// ThickPathHelper around it (boxes, caps, junction cells, bounds), open, closed, a single
// point and no vertex at all.
#include "imagefx/common/paths/bezier_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/paths/thick_path_helper.h"

namespace {

// A path object over fixed vertices, counted the host's way.
class VertexPath : public PathObject {
 public:
  VertexPath(std::vector<PF_PathVertex> v, bool open) : v_(std::move(v)), open_(open) {}
  bool CheckOut() override { return true; }
  bool IsOpen() override { return open_; }
  std::int32_t NumSegments() override {
    const auto n = static_cast<std::int32_t>(v_.size());
    return n < 2 ? 0 : (open_ ? n - 1 : n);
  }
  std::int32_t NumPoints() override { return v_.empty() ? 0 : NumSegments() + 1; }
  PF_PathVertex GetVertex(std::int32_t i) override {
    if (i < 0 || i > NumSegments() || v_.empty()) throw std::out_of_range("vertex");
    return v_[static_cast<std::size_t>(i) % v_.size()];
  }

 private:
  std::vector<PF_PathVertex> v_;
  bool open_;
};

PF_PathVertex Corner(double x, double y) { return {x, y, x, y, x, y}; }
// A vertex whose tangent points lie a third of the way to its neighbours on a straight line
// along x (so that every segment is a straight line with t proportional to length).
PF_PathVertex OnLine(double x, double y, double to_prev, double to_next) {
  return {x, y, x - to_prev / 3, y, x + to_next / 3, y};
}

TEST(BezierPathTest, BuildsCurvesFromVerticesAndTangents) {
  VertexPath path({{0, 0, -5, -5, 10, 0}, {30, 20, 20, 20, 40, 20}, {60, 0, 50, 5, 70, 0}}, false);
  BezierPath bp(&path);
  ASSERT_EQ(bp.NumCurves(), 3);  // closed: the third runs back to vertex 0
  const BezierCurve& c0 = bp.Curve(0);
  EXPECT_EQ(c0.P1.x, 10);  // vertex 0's outgoing tangent point
  EXPECT_EQ(c0.P2.x, 20);  // vertex 1's incoming tangent point
  EXPECT_EQ(c0.P3.y, 20);
  const BezierCurve& c2 = bp.Curve(2);
  EXPECT_EQ(c2.P0.x, 60);
  EXPECT_EQ(c2.P1.x, 70);
  EXPECT_EQ(c2.P2.x, -5);
  EXPECT_EQ(c2.P3.x, 0);
  EXPECT_THROW(bp.Curve(3), std::out_of_range);
  EXPECT_NEAR(bp.Length(), bp.Curve(0).Length() + bp.Curve(1).Length() + bp.Curve(2).Length(), 1e-9);

  BezierPath none(nullptr);
  try {
    none.CheckInitialized();
    ADD_FAILURE() << "no exception";
  } catch (const AEException& e) {
    EXPECT_EQ(e.code, 1);
    EXPECT_STREQ(e.message, "BezierPath : Path not initialized");
  }
  EXPECT_THROW(none.Length(), AEException);
}

TEST(BezierPathTest, LookupsByLength) {
  // Straight segments of 100, 50 and 150 pixels along y = 7.
  VertexPath path({OnLine(0, 7, 0, 100), OnLine(100, 7, 100, 50), OnLine(150, 7, 50, 150), OnLine(300, 7, 150, 0)},
                  true);
  BezierPath bp(&path);
  // Each segment's length runs over t in [1e-10, 1 − 1e-10]: 2e-10 of it short.
  ASSERT_NEAR(bp.Length(), 300, 1e-6);

  struct {
    double d;
    std::int32_t segment;
    double remaining;
  } const cases[] = {{0, 0, 0},       {60, 0, 60},     {99.9, 0, 99.9}, {100.5, 1, 0.5},
                     {149, 1, 49},    {225, 2, 75},    {300, 2, 150},  {1e6, 2, 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d);
    const PathLocation at = bp.LocateLength(c.d);
    EXPECT_EQ(at.segment, c.segment);
    EXPECT_NEAR(at.remaining, c.remaining, 1e-6);
  }
  // On straight thirds t follows length exactly, so the point is the point at that length.
  for (double d : {10.0, 130.0, 240.0}) {
    const Vec2d p = bp.PointAtLength(d);
    EXPECT_NEAR(p.x, d, 1e-7);
    EXPECT_NEAR(p.y, 7, 1e-12);
  }
  const PathParameter end = bp.ParameterAtLength(1e6);
  EXPECT_EQ(end.segment, 2);
  EXPECT_EQ(end.t, kBezierTMax);
  EXPECT_EQ(bp.ParameterAtLength(-5).t, kBezierTMin);

  EXPECT_NEAR(bp.FractionAt(0, 0.5), 50.0 / 300, 1e-12);
  EXPECT_NEAR(bp.FractionAt(1, 0.5), 125.0 / 300, 1e-12);
  EXPECT_NEAR(bp.FractionAt(2, 1), 1, 1e-12);
  EXPECT_THROW(bp.FractionAt(3, 0), std::out_of_range);
}

TEST(BezierPathTest, PathsWithoutLength) {
  // Two vertices on one spot: a segment of no length has fraction 0, not NaN.
  VertexPath spot({Corner(4, 4), Corner(4, 4)}, true);
  BezierPath bp(&spot);
  EXPECT_EQ(bp.Length(), 0);
  EXPECT_EQ(bp.FractionAt(0, 0.5), 0);
  EXPECT_EQ(bp.LocateLength(3).segment, 0);  // past the end: the last segment
  EXPECT_EQ(bp.ParameterAtLength(3).t, kBezierTMin);

  VertexPath single({Corner(4, 4)}, true);
  BezierPath one(&single);
  EXPECT_EQ(one.NumCurves(), 0);
  EXPECT_EQ(one.Length(), 0);
  EXPECT_EQ(one.LocateLength(5).segment, -1);
  EXPECT_EQ(one.FractionAt(0, 0.5), 0);
  EXPECT_THROW(one.PointAtLength(5), std::out_of_range);
}

TEST(ThickPathHelperTest, StraightOpenPathWithCaps) {
  // Along row 50 from x = 0 to 200; half-width 10.
  VertexPath path({OnLine(0, 50, 0, 200), OnLine(200, 50, 200, 0)}, true);
  BezierPath bp(&path);
  ThickPathHelper band(bp, 10, true, true);
  EXPECT_EQ(band.RoundedHalfWidth(), 10);
  ASSERT_EQ(band.NumBoxes(), 1);
  // A curve's sampled y can round just below 50, which truncates to 49.
  EXPECT_NEAR(band.Box(0).top, 40, 1);
  EXPECT_EQ(band.Box(0).bottom, 60);
  EXPECT_EQ(band.Box(0).left, -10);
  ASSERT_TRUE(band.HasCaps());
  // The start cap runs across the band at x = 0, from (0, 60) to (0, 40); its box is
  // widened by 2.
  EXPECT_NEAR(band.StartCapA().y, 60, 1e-9);
  EXPECT_NEAR(band.StartCapB().y, 40, 1e-9);
  EXPECT_EQ(band.StartCapBox().top, 38);
  EXPECT_EQ(band.StartCapBox().bottom, 62);
  EXPECT_EQ(band.EndCapBox().left, 198);
  const BBox b = band.Bounds();
  EXPECT_EQ(b.left, -11);
  EXPECT_EQ(b.right, 210);  // segment box 199 + 10, plus one
  EXPECT_EQ(b.top, 37);
  EXPECT_EQ(b.bottom, 63);

  EXPECT_TRUE(band.NearCap(0, 45));     // centre (0.5, 45.5): 0.5 from the start cap
  EXPECT_TRUE(band.NearCap(-2, 50));    // 1.5 away
  EXPECT_FALSE(band.NearCap(-3, 50));   // outside the box
  EXPECT_FALSE(band.NearCap(2, 50));    // 2.5 away
  EXPECT_TRUE(band.NearCap(199, 55));   // the end cap
  EXPECT_FALSE(band.NearCap(100, 50));
  EXPECT_EQ(band.NumConnectSquares(), 0);

  ThickPathHelper plain(bp, 10, false, false);
  EXPECT_FALSE(plain.HasCaps());
  EXPECT_FALSE(plain.NearCap(0, 45));
  EXPECT_NEAR(plain.Bounds().top, 39, 1);
  EXPECT_EQ(plain.Bounds().bottom, 61);
}

TEST(ThickPathHelperTest, JunctionCellsFillTheOuterSideOfABend) {
  // Right along y = 0 to (100, 0), then down to (100, 100); half-width 10.
  VertexPath path({Corner(0, 0), Corner(100, 0), Corner(100, 100)}, true);
  BezierPath bp(&path);
  ThickPathHelper band(bp, 10, true, false);
  ASSERT_EQ(band.NumConnectSquares(), 1);
  const ThickPathHelper::ConnectSquare& sq = band.Square(0);
  ASSERT_TRUE(sq.valid);
  EXPECT_NEAR(sq.position, 0.5, 1e-9);
  EXPECT_NEAR(sq.q0.x, 100, 1e-12);
  EXPECT_NEAR(sq.LA.x, 100, 1e-6);
  EXPECT_NEAR(sq.LA.y, 10, 1e-6);
  EXPECT_NEAR(sq.LB.x, 90, 1e-6);
  EXPECT_NEAR(sq.LB.y, 0, 1e-6);
  EXPECT_NEAR(sq.XL.x, 90, 1e-6);
  EXPECT_NEAR(sq.XL.y, 10, 1e-6);
  EXPECT_NEAR(sq.XR.x, 110, 1e-6);
  EXPECT_NEAR(sq.XR.y, -10, 1e-6);
  EXPECT_NEAR(sq.tangent.x, 1, 1e-9);
  // The two fans cover [90, 100] × [0, 10] and [100, 110] × [−10, 0].
  EXPECT_TRUE(sq.Contains(95, 5));
  EXPECT_TRUE(sq.Contains(105, -5));
  EXPECT_TRUE(sq.Contains(110, -10));  // a corner: boundary inside
  EXPECT_FALSE(sq.Contains(105, 5));
  EXPECT_FALSE(sq.Contains(50, 50));

  // A straight junction is smooth: no cell, only its point.
  VertexPath straight({Corner(0, 0), Corner(50, 0), Corner(100, 0)}, true);
  BezierPath sp(&straight);
  ThickPathHelper sband(sp, 10, true, false);
  ASSERT_EQ(sband.NumConnectSquares(), 1);
  EXPECT_FALSE(sband.Square(0).valid);
  EXPECT_NEAR(sband.Square(0).q0.x, 50, 1e-12);
}

TEST(ThickPathHelperTest, ClosedPathsSinglePointsAndNoVertices) {
  VertexPath square({Corner(10, 10), Corner(50, 10), Corner(50, 50), Corner(10, 50)}, false);
  BezierPath sp(&square);
  ThickPathHelper only_open(sp, 4, true, true);  // caps only on open paths: nothing built
  EXPECT_FALSE(only_open.HasCaps());
  EXPECT_EQ(only_open.NumConnectSquares(), 0);
  EXPECT_EQ(only_open.NumBoxes(), 4);
  ThickPathHelper all(sp, 4, true, false);
  EXPECT_TRUE(all.HasCaps());
  EXPECT_EQ(all.NumConnectSquares(), 3);  // no cell where the last segment meets the first
  const BBox b = all.Bounds();
  EXPECT_EQ(b.left, 10 - 4 - 2 - 1);  // the end cap runs along y = 10 from x = 6 to 14; its box is widened by 2
  EXPECT_EQ(b.bottom, 50 + 4 + 1);

  VertexPath dot({Corner(20.7, 30.2)}, true);
  BezierPath dp(&dot);
  ThickPathHelper d(dp, 5.6, true, false);
  EXPECT_TRUE(d.SinglePoint());
  EXPECT_FALSE(d.HasCaps());
  const BBox db = d.Bounds();  // (20, 30) ± 6, widened by one
  EXPECT_EQ(db.left, 13);
  EXPECT_EQ(db.right, 27);
  EXPECT_EQ(db.top, 23);
  EXPECT_EQ(db.bottom, 37);

  VertexPath empty({}, true);
  BezierPath ep(&empty);
  ThickPathHelper e(ep, 5, true, false);
  EXPECT_FALSE(e.SinglePoint());
  EXPECT_EQ(e.NumBoxes(), 0);
  EXPECT_TRUE(e.Bounds().Empty());
  EXPECT_FALSE(e.NearCap(0, 0));
}

}  // namespace
