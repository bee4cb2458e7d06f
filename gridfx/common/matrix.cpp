// Matrix routines of the grid generators.
#include "gridfx/common/matrix.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace gridfx {

namespace {

// Truncates toward zero into 32 bits, saturating; NaN keeps the old value.
void StoreTruncated(double v, PF_Fixed* out) {
  if (std::isnan(v)) return;
  if (v >= 2147483647.0) {
    *out = std::numeric_limits<PF_Fixed>::max();
  } else if (v <= -2147483648.0) {
    *out = std::numeric_limits<PF_Fixed>::min();
  } else {
    *out = static_cast<PF_Fixed>(v);
  }
}

template <class Point>
void MapInPlace(const matrix3& m, Point& p) {
  const double x = p.x, y = p.y;
  p.x = static_cast<decltype(p.x)>(x * m.m[0] + y * m.m[3] + m.m[6]);
  p.y = static_cast<decltype(p.y)>(x * m.m[1] + y * m.m[4] + m.m[7]);
}

double Cos(const PF_InData* in_data, double a) {
  if (in_data != nullptr && in_data->utils != nullptr && in_data->utils->ansi.cos != nullptr)
    return in_data->utils->ansi.cos(a);
  return std::cos(a);
}

double Sin(const PF_InData* in_data, double a) {
  if (in_data != nullptr && in_data->utils != nullptr && in_data->utils->ansi.sin != nullptr)
    return in_data->utils->ansi.sin(a);
  return std::sin(a);
}

}  // namespace

void matrix_multiply(const matrix3& a, matrix3& m) {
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
  matrix_multiply(matrix3{{sx, 0, 0, 0, sy, 0, (1 - sx) * cx, (1 - sy) * cy, 1}}, m);
}

void matrix_rotate(matrix3& m, const PF_InData* in_data, double degrees, double cx, double cy) {
  if (degrees == 0.0) return;
  const double a = degrees * 0.017453292519943295;
  const double c = Cos(in_data, a);
  const double s = Sin(in_data, a);
  matrix_multiply(matrix3{{c, s, 0, -s, c, 0, (1 - c) * cx + s * cy, (1 - c) * cy - s * cx, 1}}, m);
}

void matrix_translate(matrix3& m, double tx, double ty) {
  matrix_multiply(matrix3{{1, 0, 0, 0, 1, 0, tx, ty, 1}}, m);
}

void transform_fixed_points(const matrix3& m, int n, fixed_point* points) {
  for (int i = 0; i < n; ++i) {
    const double x = points[i].x, y = points[i].y;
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
