// 3x3 matrices of the rotated grid: nine doubles m0..m8 in row order, points as row vectors
// (x' = x·m0 + y·m3 + m6, y' = x·m1 + y·m4 + m7; m2, m5, m8 stay 0, 0, 1). Every operation
// changes M in place and applies after what M already holds.
#pragma once

#include "hostapi/pf_effect.h"

namespace gridfx {

struct matrix3 {
  double m[9];
};

// A point of two 16.16 fixed-point values.
struct fixed_point {
  PF_Fixed x, y;
};
// Points of two floats (polygon vertices) and of two doubles; the 24-byte form carries a
// third value that the mapping leaves alone.
struct float_point {
  float x, y;
};
struct double_point {
  double x, y;
};
struct double_point3 {
  double x, y, extra;
};

// M = M × A.
void matrix_multiply(const matrix3& a, matrix3& m);
void matrix_identity(matrix3& m);
// Scaling about (cx, cy), pixels; nothing when sx and sy are both exactly 1.
void matrix_scale(matrix3& m, double sx, double sy, double cx, double cy);
// Rotation by degrees about (cx, cy), with the host's ANSI sin and cos (the C library's
// without in_data); nothing when degrees is exactly 0.
void matrix_rotate(matrix3& m, const PF_InData* in_data, double degrees, double cx, double cy);
void matrix_translate(matrix3& m, double tx, double ty);

// The mapping on 16.16 points: the translation is scaled by 65536 and each result is
// truncated toward zero, saturating at the 32-bit range; a NaN result leaves the value.
void transform_fixed_points(const matrix3& m, int n, fixed_point* points);
// The mapping on float and double points, in place.
void transform_float_points(const matrix3& m, int n, float_point* points);
void transform_double_points(const matrix3& m, int n, double_point* points);
void transform_double_points(const matrix3& m, int n, double_point3* points);

// The mapping on a polygon (any range of float_point) and on a list of polygons.
template <class Polygon>
void transform_polygon(const matrix3& m, Polygon& polygon) {
  for (float_point& p : polygon) transform_float_points(m, 1, &p);
}
template <class PolygonList>
void transform_polygons(const matrix3& m, PolygonList& list) {
  for (auto& polygon : list) transform_polygon(m, polygon);
}

}  // namespace gridfx
