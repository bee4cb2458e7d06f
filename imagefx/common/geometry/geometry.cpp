/*
 * Computes the plane geometry without keeping state between calls. Intersections and side tests
 * rest on two-dimensional cross products, whose sign gives a side and whose size near zero means
 * parallel. The larger tests are built from the smaller: PolygonTouchesRect goes through
 * SegmentCrossesRectSide to SegmentIntersect, PointLineDistance measures to the foot from
 * ProjectOntoLine, and DirectionAngle unfolds an angle from AngleBetween.
 */
#include "imagefx/common/geometry/geometry.h"

#include <algorithm>
#include <cmath>

double VectorLength(const Vec2d& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

int SegmentIntersect(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                     double* x, double* y) {
  // Bounding boxes first; touching counts as overlapping.
  if (std::max(x1, x2) < std::min(x3, x4) || std::max(x3, x4) < std::min(x1, x2)) return kSegmentsApart;
  if (std::max(y1, y2) < std::min(y3, y4) || std::max(y3, y4) < std::min(y1, y2)) return kSegmentsApart;
  // The cross product of the two directions grows with both lengths, so the tolerance is not a
  // pure angle.
  const double d = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
  // Reached only when the bounding boxes meet: parallel segments further apart have already
  // returned kSegmentsApart. Overlapping segments on one line also end here, with x and y left
  // unwritten.
  if (std::fabs(d) <= kParallelTolerance) return kSegmentsParallel;
  const double inv = 1.0 / d;
  // ua runs from 0 at (x1, y1) to 1 at (x2, y2), ub likewise along the second segment. For (0,
  // 0)-(4, 0) and (1, -1)-(1, 1), d is 8, ua 0.25 and ub 0.5, so the crossing is (1, 0).
  const double ua = ((y1 - y3) * (x4 - x3) - (x1 - x3) * (y4 - y3)) * inv;
  const double ub = ((y1 - y3) * (x2 - x1) - (x1 - x3) * (y2 - y1)) * inv;
  if (ua >= 0 && ua <= 1 && ub >= 0 && ub <= 1) {
    if (x) *x = x1 + ua * (x2 - x1);
    if (y) *y = y1 + ua * (y2 - y1);
    return kSegmentsCross;
  }
  return kSegmentsApart;
}

// Solves as SegmentIntersect does but without the box and range tests, so t1 and t2 may fall below
// 0 or above 1. On parallel lines no output is written.
bool LineIntersect(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                   double* x, double* y, double* t1, double* t2) {
  const double d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
  if (std::fabs(d) <= kParallelTolerance) return false;
  const double a = ((y1 - y3) * (x4 - x3) - (x1 - x3) * (y4 - y3)) / d;
  const double b = ((y1 - y3) * (x2 - x1) - (x1 - x3) * (y2 - y1)) / d;
  if (x) *x = x1 + a * (x2 - x1);
  if (y) *y = y1 + a * (y2 - y1);
  if (t1) *t1 = a;
  if (t2) *t2 = b;
  return true;
}

bool LinesParallel(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  return std::fabs((x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3)) <= kParallelTolerance;
}

bool SameSide(const Vec2d& p, const Vec2d& q, const Vec2d& a, const Vec2d& b) {
  // sp and sq are positive on one side of the line, negative on the other and 0 on it, so their
  // product is negative only for points on opposite sides.
  const double sp = (p.y - a.y) * (b.x - a.x) - (b.y - a.y) * (p.x - a.x);
  const double sq = (q.y - a.y) * (b.x - a.x) - (b.y - a.y) * (q.x - a.x);
  return sp * sq >= 0;
}

bool PointInTriangle(const Vec2d& p, const Vec2d& a, const Vec2d& b, const Vec2d& c) {
  // For each edge, p has to lie on the same side as the corner opposite that edge.
  return SameSide(p, a, b, c) && SameSide(p, b, a, c) && SameSide(p, c, a, b);
}

namespace {
// Parameter of p's foot along a → b; 0 when a = b.
double FootParameter(const Vec2d& p, const Vec2d& a, const Vec2d& b) {
  const Vec2d ab = b - a;
  const double len2 = Dot(ab, ab);
  // Guards the division; written as a negation so that a NaN length gives 0 too.
  if (!(len2 > 0)) return 0;
  return Dot(p - a, ab) / len2;
}
}  // namespace

double PointLineDistance(const Vec2d& p, const Vec2d& a, const Vec2d& b) {
  return VectorLength(p - ProjectOntoLine(p, a, b));
}

Vec2d ProjectOntoLine(const Vec2d& p, const Vec2d& a, const Vec2d& b) { return a + FootParameter(p, a, b) * (b - a); }

// Counts the edges that pass the height y on one side of the point, +1 for growing y and -1 for
// falling y. An edge owns its end with the smaller y but not the other, so a vertex shared by two
// edges is not counted twice and horizontal edges never count. In the square (0, 0), (4, 0), (4,
// 4), (0, 4), (0, 0), the point (2, 2) counts only the edge at x = 4, so winding is 1.
bool PointInPolygon(const Array1D<Vec2d>& points, double x, double y) {
  const std::int32_t n = points.Count();
  const Vec2d* p = points.Data();
  long winding = 0;
  for (std::int32_t i = 0; i + 1 < n; ++i) {
    const Vec2d& a = p[i];
    const Vec2d& b = p[i + 1];
    const double is_left = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
    if (a.y <= y) {
      if (b.y > y && is_left > 0) ++winding;
    } else if (b.y <= y && is_left < 0) {
      --winding;
    }
  }
  return winding != 0;
}

// A segment along a side is kSegmentsParallel to it and counts only where it reaches a
// perpendicular side. PolygonTouchesRect finds one that stays within the side by its end points.
bool SegmentCrossesRectSide(const Vec2d& a, const Vec2d& c, double l, double r, double t, double b) {
  return SegmentIntersect(a.x, a.y, c.x, c.y, l, t, r, t, nullptr, nullptr) == kSegmentsCross ||
         SegmentIntersect(a.x, a.y, c.x, c.y, r, t, r, b, nullptr, nullptr) == kSegmentsCross ||
         SegmentIntersect(a.x, a.y, c.x, c.y, l, b, r, b, nullptr, nullptr) == kSegmentsCross ||
         SegmentIntersect(a.x, a.y, c.x, c.y, l, t, l, b, nullptr, nullptr) == kSegmentsCross;
}

bool PolygonTouchesRect(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom,
                        const Array1D<Vec2d>& points) {
  // Inclusive pixels 0..9 become the continuous span 0..10; adding 1 as a double keeps a bound at
  // the 32-bit end from overflowing.
  const double l = left, r = static_cast<double>(right) + 1, t = top, b = static_cast<double>(bottom) + 1;
  const std::int32_t n = points.Count();
  const Vec2d* p = points.Data();
  for (std::int32_t i = 0; i + 1 < n; ++i) {
    if (p[i].x >= l && p[i].x <= r && p[i].y >= t && p[i].y <= b) return true;
  }
  // No point lies inside by now, so only an edge passing through the rectangle can still touch it.
  for (std::int32_t i = 0; i + 1 < n; ++i)
    if (SegmentCrossesRectSide(p[i], p[i + 1], l, r, t, b)) return true;
  return false;
}

bool ClampInt(std::int32_t& v, std::int32_t low, std::int32_t high) {
  if (v > high) {
    v = high;
    return true;
  }
  if (v < low) {
    v = low;
    return true;
  }
  return false;
}

// Each bound moves on its own, so a rectangle wholly outside collapses onto the border instead of
// becoming empty: left 20, right 30 held to 0..9 gives 9..9.
void ClampRect(PixelRect& rect, std::int32_t x_low, std::int32_t x_high, std::int32_t y_low, std::int32_t y_high) {
  ClampInt(rect.left, x_low, x_high);
  ClampInt(rect.right, x_low, x_high);
  ClampInt(rect.top, y_low, y_high);
  ClampInt(rect.bottom, y_low, y_high);
}

namespace {
// Halves of lo..hi (two or more pixels): [lo, lo] and [hi, hi] for two, else split at the
// midpoint truncated toward zero. 64-bit so that bounds near the 32-bit ends do not overflow.
void SplitAxis(std::int32_t lo, std::int32_t hi, std::int32_t* a_hi, std::int32_t* b_lo) {
  // Two pixels need their own case because of the truncation: -1..0 would give the midpoint 0,
  // hence a first half of -1..0 and an empty second half 1..0.
  if (static_cast<std::int64_t>(hi) - lo + 1 == 2) {
    *a_hi = lo;
    *b_lo = hi;
    return;
  }
  // An odd length gives the extra pixel to one half: 0..4 splits into 0..2 and 3..4.
  const std::int64_t m = (static_cast<std::int64_t>(lo) + hi) / 2;
  *a_hi = static_cast<std::int32_t>(m);
  *b_lo = static_cast<std::int32_t>(m + 1);
}
}  // namespace

int QuadSplit(const PixelRect& rect, PixelRect parts[4]) {
  const bool split_x = static_cast<std::int64_t>(rect.right) - rect.left + 1 >= 2;
  const bool split_y = static_cast<std::int64_t>(rect.bottom) - rect.top + 1 >= 2;
  std::int32_t xa = rect.right, xb = rect.left, ya = rect.bottom, yb = rect.top;
  if (split_x) SplitAxis(rect.left, rect.right, &xa, &xb);
  if (split_y) SplitAxis(rect.top, rect.bottom, &ya, &yb);
  if (split_x && split_y) {
    parts[0] = {rect.left, xa, rect.top, ya};
    parts[1] = {xb, rect.right, rect.top, ya};
    parts[2] = {rect.left, xa, yb, rect.bottom};
    parts[3] = {xb, rect.right, yb, rect.bottom};
    return 4;
  }
  if (split_x) {
    parts[0] = {rect.left, xa, rect.top, rect.bottom};
    parts[1] = {xb, rect.right, rect.top, rect.bottom};
    return 2;
  }
  if (split_y) {
    parts[0] = {rect.left, rect.right, rect.top, ya};
    parts[1] = {rect.left, rect.right, yb, rect.bottom};
    return 2;
  }
  // A single pixel comes back unchanged, so a recursion must stop there by itself or it would
  // never end.
  parts[0] = rect;
  return 1;
}

Vec2d Normalize(const Vec2d& v) {
  const double len = VectorLength(v);
  // Returns a zero or NaN length before the division, and leaves a nearly unit vector exactly as
  // it is.
  if (!(len > 0) || std::fabs(len - 1.0) <= 1e-10) return v;
  return {v.x / len, v.y / len};
}

double AngleBetween(const Vec2d& u, const Vec2d& v) {
  // Rounding can carry the dot product of two unit vectors just past ±1.
  const double dot = std::clamp(Dot(Normalize(u), Normalize(v)), -1.0, 1.0);
  return std::acos(dot) * 57.29577951308232;
}

double DirectionAngle(const Vec2d& a, const Vec2d& b) {
  const Vec2d d = b - a;
  // Folds the direction into one quadrant, so alpha is its angle from the vertical, 0 to 90; the
  // signs of d then choose the real quadrant. From (0, 0) to (1, 1), down and right, alpha is 45
  // and the result 135; to (-1, -1) it is 315.
  const double alpha = AngleBetween({0, 1}, {std::fabs(d.x), std::fabs(d.y)});
  // d.x = 0 belongs to the first case, so straight up gives 0 and not 360.
  if (d.y < 0) return d.x >= 0 ? alpha : 360 - alpha;
  if (d.y > 0) {
    if (d.x > 0) return 180 - alpha;
    if (d.x < 0) return 180 + alpha;
    return 180;
  }
  if (d.x > 0) return 90;
  if (d.x < 0) return 270;
  return 0;
}
