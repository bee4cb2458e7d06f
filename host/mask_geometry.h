// Geometry of a mask as the host serves it: cubic Bézier segments with their true arc
// length (adaptive Gauss-Legendre), the point at an arc length, and a mask's vertices at a
// time, scaled to the downsampled layer's pixels.
#pragma once

#include <vector>

#include "host/host_state.h"

namespace host {

struct Vec2 {
  double x = 0, y = 0;
};

// One segment: p0 = vertex i, p1 = its outgoing control point, p2 = the next vertex's
// incoming control point, p3 = the next vertex. Pixels.
struct CubicSegment {
  Vec2 p0, p1, p2, p3;

  Vec2 At(double t) const;
  // dB/dt, pixels per unit of t.
  Vec2 Derivative(double t) const;
  // Arc length from t0 to t1 (0 <= t0 <= t1 <= 1), pixels, to about 1e-11 relative.
  double Length(double t0 = 0, double t1 = 1) const;
  // The t at which the arc length from t = 0 reaches length; length is clamped into
  // [0, total], total being Length().
  double ParamAtLength(double length, double total) const;
  // The first derivative at t. Where it vanishes (a control point on its vertex) the
  // direction of travel is still defined: then a short chord through t, divided by its
  // parameter span, stands in. (0, 0) only for a segment that is a single point.
  Vec2 Tangent(double t) const;
};

// Open: vertices - 1 segments; closed: vertices. Fewer than two vertices: none.
int SegmentCount(size_t vertices, bool closed);

// Segment i of a vertex list; on a closed list the last segment runs back to vertex 0.
CubicSegment SegmentOf(const std::vector<MaskVertex>& vertices, int i);

// The mask's vertices at a time in seconds: keys are interpolated linearly in time (before
// the first key the first, after the last the last; two keys whose vertex counts differ
// hold the earlier one). Every position is multiplied by (scale_x, scale_y).
std::vector<MaskVertex> VerticesAt(const Mask& mask, double seconds, double scale_x, double scale_y);

}  // namespace host
