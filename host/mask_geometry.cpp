/*
 * Interpolates and scales mask vertices, turns neighbouring pairs into cubic segments, and
 * measures along those segments. Length integrates the speed numerically, and ParamAtLength
 * inverts it by calling Length again at each step, so its total must come from the same segment.
 * Nothing is cached between calls, and the mask passed in is never changed.
 */
#include "host/mask_geometry.h"

#include <cmath>

namespace host {
namespace {

// 8-point Gauss-Legendre nodes and weights on [-1, 1] (symmetric pairs).
constexpr double kNodes[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                              0.9602898564975363};
// Each weight serves both nodes of a pair, so these four sum to 1 and the whole rule to 2, the
// width of [-1, 1].
constexpr double kWeights[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                0.1012285362903763};
constexpr int kMaxDepth = 30;

double Speed(const CubicSegment& s, double t) {
  const Vec2 d = s.Derivative(t);
  return std::hypot(d.x, d.y);
}

double GaussLegendre(const CubicSegment& s, double a, double b) {
  const double half = (b - a) / 2, mid = (a + b) / 2;
  double sum = 0;
  for (int i = 0; i < 4; ++i) {
    sum += kWeights[i] * (Speed(s, mid - half * kNodes[i]) + Speed(s, mid + half * kNodes[i]));
  }
  // Scales from [-1, 1] to [a, b]: a constant speed v sums to 2v, giving v * (b - a).
  return sum * half;
}

// Splits until the two halves agree with the whole within tol; a cusp (speed 0 with a kink)
// only deepens the split around itself.
double Adaptive(const CubicSegment& s, double a, double b, double whole, double tol, int depth) {
  const double m = (a + b) / 2;
  const double left = GaussLegendre(s, a, m), right = GaussLegendre(s, m, b);
  // A non-finite sum (coordinates near the double range) cannot converge: stop at once.
  if (depth >= kMaxDepth || !std::isfinite(left + right) || std::fabs(left + right - whole) <= tol) {
    return left + right;
  }
  // Each half gets half the tolerance, so the leaf errors together stay near the caller's tol;
  // left and right are passed down to avoid integrating them twice.
  return Adaptive(s, a, m, left, tol / 2, depth + 1) + Adaptive(s, m, b, right, tol / 2, depth + 1);
}

double Dist(Vec2 a, Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

Vec2 CubicSegment::At(double t) const {
  const double s = 1 - t;
  const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
  return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

Vec2 CubicSegment::Derivative(double t) const {
  const double s = 1 - t;
  const double a = 3 * s * s, b = 6 * s * t, c = 3 * t * t;
  return {a * (p1.x - p0.x) + b * (p2.x - p1.x) + c * (p3.x - p2.x),
          a * (p1.y - p0.y) + b * (p2.y - p1.y) + c * (p3.y - p2.y)};
}

double CubicSegment::Length(double t0, double t1) const {
  // Written as a negation so that a NaN bound also gives 0.
  if (!(t1 > t0)) return 0;
  // The control polygon bounds the arc length from above: it sets the error scale.
  const double polygon = Dist(p0, p1) + Dist(p1, p2) + Dist(p2, p3);
  // For a single-point segment tol is 0, but both estimates are 0 too, so the first comparison
  // already ends the recursion.
  const double tol = 1e-12 * polygon;
  return Adaptive(*this, t0, t1, GaussLegendre(*this, t0, t1), tol, 0);
}

double CubicSegment::ParamAtLength(double length, double total) const {
  if (!(total > 0) || !(length > 0)) return 0;
  if (length >= total) return 1;
  // Newton on L(t) - length, kept inside a bracket that bisection shrinks when a step
  // leaves it or the speed vanishes.
  double lo = 0, hi = 1, t = length / total;
  for (int i = 0; i < 100; ++i) {
    const double f = Length(0, t) - length;
    if (std::fabs(f) <= 1e-12 * total) break;
    // Arc length never decreases with t, so the sign of f tells which end of the bracket moves.
    if (f > 0) hi = t; else lo = t;
    const double speed = Speed(*this, t);
    // At zero speed, lo - 1 is deliberately outside the bracket, which makes the next line bisect.
    double next = speed > 0 ? t - f / speed : lo - 1;
    if (!(next > lo && next < hi)) next = (lo + hi) / 2;
    if (hi - lo <= 1e-15) break;
    t = next;
  }
  return t;
}

Vec2 CubicSegment::Tangent(double t) const {
  const Vec2 d = Derivative(t);
  const double scale = Dist(p0, p1) + Dist(p1, p2) + Dist(p2, p3);
  if (std::hypot(d.x, d.y) > 1e-9 * scale) return d;
  const double h = 1e-4;
  // The clamp at the ends still leaves a span of at least h, so the division below never meets
  // zero: t = 0 gives the chord from 0 to 0.0001.
  const double a = t - h < 0 ? 0 : t - h, b = t + h > 1 ? 1 : t + h;
  const Vec2 pa = At(a), pb = At(b);
  return {(pb.x - pa.x) / (b - a), (pb.y - pa.y) / (b - a)};
}

int SegmentCount(size_t vertices, bool closed) {
  if (vertices < 2) return 0;
  const size_t n = closed ? vertices : vertices - 1;
  return n > 0x7fffffff ? 0x7fffffff : static_cast<int>(n);
}

CubicSegment SegmentOf(const std::vector<MaskVertex>& vertices, int i) {
  const MaskVertex& v = vertices[static_cast<size_t>(i)];
  // The modulo closes the loop: with 3 vertices, segment 2 runs from vertex 2 to vertex 0. Callers
  // keep i below SegmentCount, which also rules out an empty list.
  const MaskVertex& w = vertices[(static_cast<size_t>(i) + 1) % vertices.size()];
  return {{v.x, v.y}, {v.out_x, v.out_y}, {w.in_x, w.in_y}, {w.x, w.y}};
}

std::vector<MaskVertex> VerticesAt(const Mask& mask, double seconds, double scale_x, double scale_y) {
  const MaskKey* before = nullptr;  // latest key at or before the time
  const MaskKey* after = nullptr;   // earliest key at or after it
  for (const MaskKey& k : mask.keys) {
    // Keys need not be sorted. Among keys with equal times the last one wins here, while the first
    // wins for after.
    if (k.time <= seconds && (!before || k.time >= before->time)) before = &k;
    if (k.time >= seconds && (!after || k.time < after->time)) after = &k;
  }
  if (!before) before = after;
  if (!after) after = before;
  std::vector<MaskVertex> out;
  if (!before) return out;
  out = before->vertices;
  // Two distinct keys at the same time would divide by zero below, so the strict time test holds
  // before instead.
  if (after != before && after->time > before->time && after->vertices.size() == out.size()) {
    // With keys at 1 s and 3 s, 1.5 s gives f = 0.25, and an x going from 10 to 30 becomes 15.
    const double f = (seconds - before->time) / (after->time - before->time);
    auto lerp = [f](double a, double b) { return a + (b - a) * f; };
    for (size_t i = 0; i < out.size(); ++i) {
      const MaskVertex& b = after->vertices[i];
      MaskVertex& v = out[i];
      v = {lerp(v.x, b.x), lerp(v.y, b.y), lerp(v.in_x, b.in_x), lerp(v.in_y, b.in_y),
           lerp(v.out_x, b.out_x), lerp(v.out_y, b.out_y)};
    }
  }
  // Control points are absolute positions, not offsets from their vertex, so they take the same
  // scale.
  for (MaskVertex& v : out) {
    v.x *= scale_x, v.in_x *= scale_x, v.out_x *= scale_x;
    v.y *= scale_y, v.in_y *= scale_y, v.out_y *= scale_y;
  }
  return out;
}

}  // namespace host
