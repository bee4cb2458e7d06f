// Matrix routines of the grid generators.
#include "gridfx/common/matrix.h"

#include <cmath>

#include "gridfx/common/host_math.h"
#include "gridfx/common/saturate.h"

namespace gridfx {

namespace {

// Truncates toward zero into 32 bits, saturating; NaN keeps the old value.
void StoreTruncated(double v, PF_Fixed* out) {
  if (!std::isnan(v)) *out = saturate_to<PF_Fixed>(v);
}

template <class Point>
void MapInPlace(const matrix3& m, Point& p) {
  // Both coordinates are read before either is written, because the new y depends on the old x.
  const double x = p.x, y = p.y;
  p.x = static_cast<decltype(p.x)>(x * m.m[0] + y * m.m[3] + m.m[6]);
  p.y = static_cast<decltype(p.y)>(x * m.m[1] + y * m.m[4] + m.m[7]);
}

}  // namespace

void matrix_multiply(const matrix3& a, matrix3& m) {
  // The product is built apart from m, which is both an operand and the result. Writing into m
  // directly would spoil entries still to be read, and a may even be m itself.
  matrix3 r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r.m[i * 3 + j] = m.m[i * 3] * a.m[j] + m.m[i * 3 + 1] * a.m[3 + j] + m.m[i * 3 + 2] * a.m[6 + j];
    }
  }
  m = r;
}

void matrix_identity(matrix3& m) { m = matrix3{{1, 0, 0, 0, 1, 0, 0, 0, 1}}; }

void matrix_scale(matrix3& m, double sx, double sy, double cx, double cy) {
  if (sx == 1.0 && sy == 1.0) return;
  // The translation terms keep the centre fixed: with sx = 2 and cx = 10 the term is -10, so x =
  // 10 maps to 20 - 10 = 10.
  matrix_multiply(matrix3{{sx, 0, 0, 0, sy, 0, (1 - sx) * cx, (1 - sy) * cy, 1}}, m);
}

void matrix_rotate(matrix3& m, const PF_InData* in_data, double degrees, double cx, double cy) {
  if (degrees == 0.0) return;
  // The factor is pi / 180, as sin and cos take radians.
  const double a = degrees * 0.017453292519943295;
  const double c = host_cos(in_data, a);
  const double s = host_sin(in_data, a);
  // With row vectors, 90 degrees about the origin takes (1, 0) to (0, 1). The last row again holds
  // the centre in place.
  matrix_multiply(matrix3{{c, s, 0, -s, c, 0, (1 - c) * cx + s * cy, (1 - c) * cy - s * cx, 1}}, m);
}

void matrix_translate(matrix3& m, double tx, double ty) {
  matrix_multiply(matrix3{{1, 0, 0, 0, 1, 0, tx, ty, 1}}, m);
}

void transform_fixed_points(const matrix3& m, int n, fixed_point* points) {
  for (int i = 0; i < n; ++i) {
    // The originals are copied first, since storing x would otherwise change the input of y.
    const double x = points[i].x, y = points[i].y;
    // Only the translation needs scaling, because the points already carry the factor 65536. With
    // m0 = 1, m3 = 0 and m6 = 2.5, x = 65536 (1.0) becomes 65536 + 163840 = 229376 (3.5).
    StoreTruncated(x * m.m[0] + y * m.m[3] + m.m[6] * 65536.0, &points[i].x);
    StoreTruncated(x * m.m[1] + y * m.m[4] + m.m[7] * 65536.0, &points[i].y);
  }
}

void transform_float_points(const matrix3& m, int n, float_point* points) {
  for (int i = 0; i < n; ++i) MapInPlace(m, points[i]);
}

void transform_double_points(const matrix3& m, int n, double_point* points) {
  for (int i = 0; i < n; ++i) MapInPlace(m, points[i]);
}

void transform_double_points(const matrix3& m, int n, double_point3* points) {
  for (int i = 0; i < n; ++i) MapInPlace(m, points[i]);
}

}  // namespace gridfx
