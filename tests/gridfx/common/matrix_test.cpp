// Matrix routines: hand-computed products, operations that must leave M bit for bit alone,
// and the 16.16 mapping's truncation toward zero.
#include "gridfx/common/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using gridfx::matrix3;

// Dyadic values: every product below is exact.
const matrix3 kSample{{1.5, -2.0, 0, 0.25, 3.0, 0, 10.0, -4.5, 1}};

bool SameBits(const matrix3& a, const matrix3& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

TEST(MatrixTest, NeutralOperationsLeaveTheMatrixBitForBit) {
  matrix3 m = kSample;
  m.m[0] = 0.1;  // not exactly representable: any arithmetic could show
  const matrix3 before = m;
  gridfx::matrix_rotate(m, nullptr, 0.0, 12.3, 45.6);
  EXPECT_TRUE(SameBits(m, before));
  gridfx::matrix_rotate(m, nullptr, -0.0, 1, 1);
  EXPECT_TRUE(SameBits(m, before));
  gridfx::matrix_scale(m, 1.0, 1.0, 7.7, 8.8);
  EXPECT_TRUE(SameBits(m, before));
  matrix3 identity;
  gridfx::matrix_identity(identity);
  gridfx::matrix_multiply(identity, m);
  EXPECT_TRUE(SameBits(m, before));
  matrix3 i2;
  gridfx::matrix_identity(i2);
  gridfx::matrix_multiply(before, i2);
  EXPECT_TRUE(SameBits(i2, before));
}

TEST(MatrixTest, OperationsApplyAfterWhatTheMatrixHolds) {
  // M = T(10, -4.5) then scale (2, 0.5) about (4, 8): a point maps through T first.
  matrix3 m;
  gridfx::matrix_identity(m);
  gridfx::matrix_translate(m, 10.0, -4.5);
  gridfx::matrix_scale(m, 2.0, 0.5, 4.0, 8.0);
  const matrix3 expected{{2, 0, 0, 0, 0.5, 0, 10 * 2 + (1 - 2) * 4.0, -4.5 * 0.5 + (1 - 0.5) * 8.0, 1}};
  EXPECT_TRUE(SameBits(m, expected));

  // A general product M × A by hand.
  matrix3 a{{2, 1, 0, -1, 0.5, 0, 3, 4, 1}};
  matrix3 p = kSample;
  gridfx::matrix_multiply(a, p);
  const matrix3 by_hand{{1.5 * 2 + -2.0 * -1, 1.5 * 1 + -2.0 * 0.5, 0, 0.25 * 2 + 3.0 * -1, 0.25 * 1 + 3.0 * 0.5, 0,
                         10.0 * 2 + -4.5 * -1 + 3, 10.0 * 1 + -4.5 * 0.5 + 4, 1}};
  EXPECT_TRUE(SameBits(p, by_hand));
}

TEST(MatrixTest, RotationTurnsAboutItsCentre) {
  matrix3 m;
  gridfx::matrix_identity(m);
  gridfx::matrix_rotate(m, nullptr, 90.0, 5.0, 5.0);
  gridfx::double_point3 pts[] = {{5, 5, 42}, {6, 5, 43}, {5, 7, 44}};
  gridfx::transform_double_points(m, 3, pts);
  // Row vectors: x' = x cos − y sin, y' = x sin + y cos about the centre.
  EXPECT_NEAR(pts[0].x, 5, 1e-12);
  EXPECT_NEAR(pts[0].y, 5, 1e-12);
  EXPECT_NEAR(pts[1].x, 5, 1e-12);
  EXPECT_NEAR(pts[1].y, 6, 1e-12);
  EXPECT_NEAR(pts[2].x, 3, 1e-12);
  EXPECT_NEAR(pts[2].y, 5, 1e-12);
  EXPECT_EQ(pts[2].extra, 44) << "the third value is not a coordinate";
}

TEST(MatrixTest, FixedPointsTruncateTowardZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct {
    double tx, ty;  // translation, pixels
    PF_Fixed x, y;
    PF_Fixed ex, ey;
  } const cases[] = {
      {-0.5 / 65536, 0.5 / 65536, 0, 0, 0, 0},  // −0.5 and +0.5 of a 16.16 unit both become 0
      {0, 0, -3, 7, -3, 7},
      {1.75 / 65536, -1.75 / 65536, 0, 0, 1, -1},
      {-0.5, 0, 0, 0, -32768, 0},  // −0.5 pixel
      {40000.0, -40000.0, 0, 0, INT32_MAX, INT32_MIN},  // saturates
      {nan, 1, 5, 5, 5, 65536 + 5},  // a NaN result leaves the value
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tx << ", " << c.ty);
    matrix3 m;
    gridfx::matrix_identity(m);
    gridfx::matrix_translate(m, c.tx, c.ty);
    gridfx::fixed_point p{c.x, c.y};
    gridfx::transform_fixed_points(m, 1, &p);
    EXPECT_EQ(p.x, c.ex);
    EXPECT_EQ(p.y, c.ey);
  }
  // Scale 0.5 of −3 units is −1.5: truncated to −1, not floored to −2.
  matrix3 half;
  gridfx::matrix_identity(half);
  gridfx::matrix_scale(half, 0.5, 0.5, 0, 0);
  gridfx::fixed_point q{-3, 3};
  gridfx::transform_fixed_points(half, 1, &q);
  EXPECT_EQ(q.x, -1);
  EXPECT_EQ(q.y, 1);
}

TEST(MatrixTest, PolygonsMapAsFloats) {
  matrix3 m;
  gridfx::matrix_identity(m);
  gridfx::matrix_translate(m, 0.5, -1.0);
  std::vector<std::vector<gridfx::float_point>> polygons = {{{0, 0}, {1, 2}}, {{-1, 1}}};
  gridfx::transform_polygons(m, polygons);
  EXPECT_EQ(polygons[0][1].x, 1.5f);
  EXPECT_EQ(polygons[0][1].y, 1.0f);
  EXPECT_EQ(polygons[1][0].x, -0.5f);
  gridfx::double_point d{2, 3};
  gridfx::transform_double_points(m, 1, &d);
  EXPECT_EQ(d.x, 2.5);
  EXPECT_EQ(d.y, 2.0);
}

}  // namespace
