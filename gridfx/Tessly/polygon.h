// Tessly's polygons: float points (output or drawing-world pixels, y downwards), the
// triangulation of an outline into a list of polygons, and the clip to a rectangle.
#pragma once

#include <initializer_list>
#include <vector>

#include "gridfx/common/matrix.h"

namespace gridfx::tessly {

using fpoint = float_point;

struct polygon {
  std::vector<fpoint> points;

  polygon() = default;
  polygon(std::initializer_list<fpoint> list) : points(list) {}
  size_t size() const { return points.size(); }
  bool empty() const { return points.empty(); }
  fpoint& operator[](size_t i) { return points[i]; }
  const fpoint& operator[](size_t i) const { return points[i]; }
  auto begin() { return points.begin(); }
  auto end() { return points.end(); }
  auto begin() const { return points.begin(); }
  auto end() const { return points.end(); }

  // Appends triangles covering the polygon to list: −1 (nothing appended) for fewer than 3
  // points; the polygon itself for 3; a fan from vertex 0 when it is convex (after dropping
  // collinear vertices); else ear clipping. Returns the number of triangles appended.
  // Both windings are accepted.
  int triangulate(std::vector<polygon>& list) const;
};

using polygon_list = std::vector<polygon>;

// Orientation of P, Q, R: 1 when (R − P) turns from (Q − P) by more than 0.01 the way a
// square listed (0,0), (1,0), (1,1), (0,1) turns (y downwards), −1 the other way, 0 when
// nearly collinear.
int orientation(const fpoint& p, const fpoint& q, const fpoint& r);

// Signed shoelace area (positive for the winding orientation() calls 1).
double signed_area(const polygon& poly);

// Sutherland-Hodgman against y ≥ top, y ≤ bottom, x ≥ left, x ≤ right (all bounds
// inclusive), in place. False (and the polygon emptied) when fewer than 2 points remain
// after a side or fewer than 3 at the end.
bool clip_to_rect(polygon& poly, double top, double left, double bottom, double right);

}  // namespace gridfx::tessly
