// Huetrail's inside/outside classification of closed paths: the winding test in both
// orientations, a path whose parameter runs very unevenly, the raster's kinds and the
// boundary fractions; and the segment length it flattens by.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "imagefx/Huetrail/path_classifier.h"
#include "imagefx/Huetrail/path_length.h"

namespace {

// A closed polygonal path; each straight segment's control points sit at the fractions a
// and b of its chord (1/3 and 2/3 run evenly).
class PolygonPath : public PathObject {
 public:
  PolygonPath(std::vector<Vec2d> corners, double a, double b) : corners_(std::move(corners)), a_(a), b_(b) {}
  bool CheckOut() override { return true; }
  bool IsOpen() override { return false; }
  std::int32_t NumSegments() override { return static_cast<std::int32_t>(corners_.size()); }
  std::int32_t NumPoints() override { return NumSegments() + 1; }
  PF_PathVertex GetVertex(std::int32_t i) override {
    const std::int32_t n = NumSegments();
    const Vec2d p = corners_[i % n], next = corners_[(i + 1) % n], prev = corners_[(i + n - 1) % n];
    const Vec2d out = p + a_ * (next - p);
    const Vec2d in = prev + b_ * (p - prev);
    return PF_PathVertex{p.x, p.y, in.x, in.y, out.x, out.y};
  }

 private:
  std::vector<Vec2d> corners_;
  double a_, b_;
};

const std::vector<Vec2d> kSquare = {{10.25, 10.25}, {30.75, 10.25}, {30.75, 30.75}, {10.25, 30.75}};

bool InSquare(double x, double y) { return x > 10.25 && x < 30.75 && y > 10.25 && y < 30.75; }

TEST(HuetrailPathClassifier, WindingInsideInBothOrientationsAndUnevenParameters) {
  struct Case {
    bool reversed;
    double a, b;
  } cases[] = {{false, 1.0 / 3, 2.0 / 3}, {true, 1.0 / 3, 2.0 / 3}, {false, 0.0, 0.02}, {true, 0.0, 0.02}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reversed << " " << c.a << " " << c.b);
    std::vector<Vec2d> corners = kSquare;
    if (c.reversed) corners = {corners[0], corners[3], corners[2], corners[1]};
    PolygonPath path(corners, c.a, c.b);
    BezierPath bezier(&path);
    PathClassifier classifier(bezier, 64, 64);
    for (double y = 5.1; y < 36; y += 0.7)
      for (double x = 5.3; x < 36; x += 0.7) {
        if (std::fabs(x - 10.25) < 0.05 || std::fabs(x - 30.75) < 0.05) continue;
        if (std::fabs(y - 10.25) < 0.05 || std::fabs(y - 30.75) < 0.05) continue;
        ASSERT_EQ(classifier.Inside(x, y), InSquare(x, y)) << x << ", " << y;
      }
  }
}

TEST(HuetrailPathClassifier, RasterKindsAndBoundaryFractions) {
  PolygonPath path(kSquare, 1.0 / 3, 2.0 / 3);
  BezierPath bezier(&path);
  PathClassifier classifier(bezier, 64, 64);
  EXPECT_EQ(classifier.RasterValue(20, 20), kRasterInside);
  EXPECT_EQ(classifier.RasterValue(5, 20), kRasterOutside);
  EXPECT_EQ(classifier.RasterValue(10, 20), kRasterBoundary);
  EXPECT_EQ(classifier.RasterValue(30, 30), kRasterBoundary);
  EXPECT_EQ(classifier.RasterValue(31, 20), kRasterOutside);
  EXPECT_EQ(classifier.RasterValue(-1, 20), kRasterOutside);   // outside the raster
  EXPECT_EQ(classifier.RasterValue(100, 20), kRasterOutside);
  EXPECT_DOUBLE_EQ(classifier.InsideFraction(20, 20), 1.0);
  EXPECT_DOUBLE_EQ(classifier.InsideFraction(5, 5), 0.0);
  // The left edge at x 10.25 keeps two of the three sample columns (10.5, 10.83) inside.
  EXPECT_NEAR(classifier.InsideFraction(10, 20), 6.0 / 9, 1e-12);
  // Corner pixel (30, 30): x and y ≤ 30.75 for two columns and two rows.
  EXPECT_NEAR(classifier.InsideFraction(30, 30), 4.0 / 9, 1e-12);
}

TEST(HuetrailPathClassifier, RasterStaysWithinTheLayer) {
  // A path far larger than the layer: the raster covers the layer only.
  PolygonPath path({{-5000, -5000}, {90000, -5000}, {90000, 90000}, {-5000, 90000}}, 1.0 / 3, 2.0 / 3);
  BezierPath bezier(&path);
  PathClassifier classifier(bezier, 50, 40);
  EXPECT_EQ(classifier.RasterValue(0, 0), kRasterInside);
  EXPECT_EQ(classifier.RasterValue(49, 39), kRasterInside);
  EXPECT_EQ(classifier.RasterValue(50, 39), kRasterOutside);
}

TEST(HuetrailPathLength, StraightSegmentMeasuresItsChord) {
  const BezierCurve even({0, 0}, {10, 0}, {20, 0}, {30, 40});
  EXPECT_NEAR(HuetrailSegmentLength(BezierCurve({0, 0}, {10, 0}, {20, 0}, {30, 0})), 30.0, 1e-6);
  // A curved segment agrees with the framework's finer integration.
  BezierCurve curve({0, 0}, {40, -30}, {60, 80}, {100, 20});
  EXPECT_NEAR(HuetrailSegmentLength(curve), curve.Length(), 1e-3 * curve.Length());
  (void)even;
}

}  // namespace
