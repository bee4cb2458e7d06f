// Plane geometry of the image tools: points and pixel rectangles, segment and line
// intersection, side and triangle tests, distance to a line, winding-number point in polygon,
// polygon against rectangle, clamping, quad-tree splitting and direction angles. Coordinates
// are doubles in pixels with y pointing down; pixel rectangles are 32-bit and inclusive.
#pragma once

#include <cstdint>

#include "imagefx/common/memory/array1d.h"

struct Vec2d {
  double x = 0;
  double y = 0;
};

inline Vec2d operator+(const Vec2d& a, const Vec2d& b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2d operator-(const Vec2d& a, const Vec2d& b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2d operator*(const Vec2d& a, double k) { return {a.x * k, a.y * k}; }
inline Vec2d operator*(double k, const Vec2d& a) { return {a.x * k, a.y * k}; }
inline double Dot(const Vec2d& a, const Vec2d& b) { return a.x * b.x + a.y * b.y; }
double VectorLength(const Vec2d& v);

// Pixels x = left..right, y = top..bottom (all inclusive); in continuous coordinates
// [left, right + 1] × [top, bottom + 1]. Empty when right < left or bottom < top.
struct PixelRect {
  std::int32_t left = 0;
  std::int32_t right = -1;
  std::int32_t top = 0;
  std::int32_t bottom = -1;

  bool Empty() const { return right < left || bottom < top; }
  bool Contains(std::int32_t x, std::int32_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};
// The integer bounds of a curve or band: the same four inclusive 32-bit bounds.
using BBox = PixelRect;

// |cross| at or below this counts as parallel.
constexpr double kParallelTolerance = 1e-10;

enum SegmentIntersection : int { kSegmentsApart = 0, kSegmentsCross = 1, kSegmentsParallel = 2 };

// Segments (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4), end points included; x and y (each may
// be null) receive the crossing on kSegmentsCross.
int SegmentIntersect(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                     double* x, double* y);
// Infinite lines through the two point pairs; false when parallel. t1 and t2 are the
// crossing's parameters along the first and second line. Only the outputs given are written.
bool LineIntersect(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                   double* x = nullptr, double* y = nullptr, double* t1 = nullptr, double* t2 = nullptr);
bool LinesParallel(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);

// p and q on the same side of line a-b; a point on the line counts as on both sides.
bool SameSide(const Vec2d& p, const Vec2d& q, const Vec2d& a, const Vec2d& b);
// Boundary inside.
bool PointInTriangle(const Vec2d& p, const Vec2d& a, const Vec2d& b, const Vec2d& c);

// Distance from p to the infinite line through a and b, and p's foot on it. When a = b the
// line is the point a: the distance to a, and a itself.
double PointLineDistance(const Vec2d& p, const Vec2d& a, const Vec2d& b);
Vec2d ProjectOntoLine(const Vec2d& p, const Vec2d& a, const Vec2d& b);

// Non-zero winding over the edges points[i] → points[i + 1]; no closing edge is added (a
// closed list repeats its first point).
bool PointInPolygon(const Array1D<Vec2d>& points, double x, double y);
// True when segment a-c crosses (kSegmentsCross) a side of the continuous rectangle
// [left, right] × [top, bottom].
bool SegmentCrossesRectSide(const Vec2d& a, const Vec2d& c, double left, double right, double top, double bottom);
// True when a polygon point (the repeated last one aside) lies in the continuous rectangle
// [left, right + 1] × [top, bottom + 1], or an edge crosses one of its sides. A rectangle
// wholly inside the polygon is not touched.
bool PolygonTouchesRect(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom,
                        const Array1D<Vec2d>& points);

// Holds v in [low, high]; true when it had to move.
bool ClampInt(std::int32_t& v, std::int32_t low, std::int32_t high);
void ClampRect(PixelRect& rect, std::int32_t x_low, std::int32_t x_high, std::int32_t y_low, std::int32_t y_high);

// Splits rect (never a single pixel) into four quarters (top-left, top-right, bottom-left,
// bottom-right) or, when only one axis is 2 or more pixels long, into two halves, first half
// first. Returns the count written to parts.
int QuadSplit(const PixelRect& rect, PixelRect parts[4]);

// Unit length unless already within 1e-10 of it; a zero vector stays zero.
Vec2d Normalize(const Vec2d& v);
// Degrees between u and v, 0..180 (90 when either is zero).
double AngleBetween(const Vec2d& u, const Vec2d& v);
// Degrees clockwise from straight up (−y) of the direction from a to b, in [0, 360); 0 when
// a = b.
double DirectionAngle(const Vec2d& a, const Vec2d& b);
