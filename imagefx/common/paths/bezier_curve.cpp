#include "imagefx/common/paths/bezier_curve.h"

#include <algorithm>
#include <cmath>

#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/geometry/saturate.h"

namespace {

double ClampParameter(double t) {
  if (!(t > kBezierTMin)) return kBezierTMin;  // NaN too
  if (t >= kBezierTMax) return kBezierTMax;
  return t;
}

}  // namespace

BezierCurve::BezierCurve(const Vec2d& p0, const Vec2d& p1, const Vec2d& p2, const Vec2d& p3)
    : P0(p0), P1(p1), P2(p2), P3(p3) {
  Prepare();
}

void BezierCurve::Prepare() {
  D0 = P1 - P0;
  D1 = P2 - P1;
  D2 = P3 - P2;
  valid = true;
}

Vec2d BezierCurve::Evaluate(double t) const {
  if (!valid) throw AEException(1, "BezierCurve : Data not initialized");
  t = ClampParameter(t);
  const double s = 1 - t;
  return ((s * P0 + 3 * t * P1) * s + 3 * t * t * P2) * s + t * t * t * P3;
}

Vec2d BezierCurve::Derivative(double t) const {
  if (!valid) throw AEException(1, "BezierCurve : Data not initialized");
  t = ClampParameter(t);
  const double s = 1 - t;
  return 3 * ((s * D0 + 2 * t * D1) * s + t * t * D2);
}

Vec2d BezierCurve::EndTangent() {
  if (!endTangentCached_) {
    endTangent_ = Derivative(kBezierTMax);
    endTangentCached_ = true;
  }
  return endTangent_;
}

double BezierCurve::Length() {
  if (!lengthCached_) {
    length_ = LengthBetween(0, 1);
    lengthCached_ = true;
  }
  return length_;
}

double BezierCurve::LengthBetween(double t0, double t1) const {
  // Romberg over ten rows, no early stop: row 0 is the trapezoid on one interval, each
  // further row adds the midpoints of the previous row's intervals.
  constexpr int kRows = 10;
  const double a = ClampParameter(t0), b = ClampParameter(t1);
  auto speed = [this](double t) { return VectorLength(Derivative(t)); };
  double prev[kRows], cur[kRows];
  double h = b - a;
  prev[0] = 0.5 * h * (speed(a) + speed(b));
  for (int row = 1; row < kRows; ++row) {
    double sum = 0;
    const long points = 1L << (row - 1);
    for (long i = 1; i <= points; ++i) sum += speed(a + (static_cast<double>(i) - 0.5) * h);
    cur[0] = 0.5 * (prev[0] + h * sum);
    double factor = 1;
    for (int j = 1; j <= row; ++j) {
      factor *= 4;
      cur[j] = (factor * cur[j - 1] - prev[j - 1]) / (factor - 1);
    }
    std::copy(cur, cur + row + 1, prev);
    h *= 0.5;
  }
  return prev[kRows - 1];
}

namespace {

// Five-point Gauss–Legendre nodes and weights on [-1, 1].
constexpr double kGaussNode[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                  0.9061798459386640};
constexpr double kGaussWeight[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                    0.2369268850561891, 0.2369268850561891};

}  // namespace

// Length of the part of step i from its start to t (pixels, before scaling).
double BezierCurve::ArcLengthInStep(int i, double t) const {
  const double a = static_cast<double>(i) / kArcSteps;
  const double half = 0.5 * (t - a), mid = a + half;
  double sum = 0;
  for (int k = 0; k < 5; ++k) sum += kGaussWeight[k] * VectorLength(Derivative(mid + half * kGaussNode[k]));
  return sum * half;
}

void BezierCurve::BuildArcTable() {
  if (arcTableCached_) return;
  arcTable_[0] = 0;
  for (int i = 0; i < kArcSteps; ++i)
    arcTable_[i + 1] = arcTable_[i] + ArcLengthInStep(i, static_cast<double>(i + 1) / kArcSteps);
  const double total = arcTable_[kArcSteps], length = Length();
  arcScale_ = total > 0 && std::isfinite(total) && std::isfinite(length) ? length / total : 1;
  arcTableCached_ = true;
}

double BezierCurve::ArcLengthAt(double t) {
  BuildArcTable();
  if (!(t > 0)) return 0;
  if (t >= 1) return Length();
  const int i = std::min(static_cast<int>(t * kArcSteps), kArcSteps - 1);
  return (arcTable_[i] + ArcLengthInStep(i, t)) * arcScale_;
}

double BezierCurve::ParameterAtArcLength(double s) {
  BuildArcTable();
  const double total = arcTable_[kArcSteps];
  if (!(total > 0) || !std::isfinite(total) || !(s > 0)) return kBezierTMin;
  const double target = s / arcScale_;  // in the table's own units
  if (target >= total) return kBezierTMax;
  // The step that holds the target, then a Newton iteration kept inside the step's bracket
  // (bisection where the step would leave it or the curve stands still).
  const double* upper = std::upper_bound(arcTable_, arcTable_ + kArcSteps + 1, target);
  const int i = std::clamp(static_cast<int>(upper - arcTable_) - 1, 0, kArcSteps - 1);
  double lo = static_cast<double>(i) / kArcSteps, hi = static_cast<double>(i + 1) / kArcSteps;
  const double rest = target - arcTable_[i], span = arcTable_[i + 1] - arcTable_[i];
  double t = span > 0 ? lo + (hi - lo) * rest / span : lo;
  for (int n = 0; n < 60; ++n) {
    const double error = ArcLengthInStep(i, t) - rest;
    if (std::fabs(error) < 1e-12 * (1 + total)) break;
    if (error > 0)
      hi = t;
    else
      lo = t;
    const double speed = VectorLength(Derivative(t));
    double next = speed > 0 ? t - error / speed : lo - 1;
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (next == t) break;
    t = next;
  }
  return std::clamp(t, kBezierTMin, kBezierTMax);
}

namespace {

// Parameters in (lo, hi) where one coordinate of the cubic (control values c0..c3) turns.
int Extremes(double c0, double c1, double c2, double c3, double out[2]) {
  // Derivative / 3: a t² + b t + c.
  const double a = -c0 + 3 * c1 - 3 * c2 + c3, b = 2 * (c0 - 2 * c1 + c2), c = c1 - c0;
  int n = 0;
  if (std::fabs(a) < 1e-12 * (std::fabs(b) + std::fabs(c) + 1e-300)) {
    if (b != 0) out[n++] = -c / b;
    return n;
  }
  const double disc = b * b - 4 * a * c;
  if (disc < 0) return 0;
  const double r = std::sqrt(disc);
  out[n++] = (-b + r) / (2 * a);
  out[n++] = (-b - r) / (2 * a);
  return n;
}

struct BoundsBuilder {
  bool any = false;
  double min_x = 0, max_x = 0, min_y = 0, max_y = 0;
  void Add(const Vec2d& p) {
    if (std::isnan(p.x) || std::isnan(p.y)) return;
    if (!any) {
      min_x = max_x = p.x;
      min_y = max_y = p.y;
      any = true;
      return;
    }
    min_x = std::min(min_x, p.x);
    max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y);
    max_y = std::max(max_y, p.y);
  }
  BBox Box() const {
    if (!any) return BBox{};
    return BBox{SaturateToInt(min_x), SaturateToInt(max_x), SaturateToInt(min_y), SaturateToInt(max_y)};
  }
};

}  // namespace

BBox BezierCurve::Bounds() {
  if (boundsCached_) return bounds_;
  constexpr double kMaxSampledLength = 1 << 20;  // pixels
  BoundsBuilder box;
  const double len = Length();
  if (std::isfinite(len) && len <= kMaxSampledLength) {
    if (len > 0) {
      const double step = 1 / (4 * len);
      for (double t = 0; t <= 1; t += step) box.Add(Evaluate(t));
    } else {
      box.Add(Evaluate(0));
    }
  } else {
    box.Add(Evaluate(kBezierTMin));
    box.Add(Evaluate(kBezierTMax));
    double t[2];
    for (int n = Extremes(P0.x, P1.x, P2.x, P3.x, t), i = 0; i < n; ++i)
      if (t[i] > kBezierTMin && t[i] < kBezierTMax) box.Add(Evaluate(t[i]));
    for (int n = Extremes(P0.y, P1.y, P2.y, P3.y, t), i = 0; i < n; ++i)
      if (t[i] > kBezierTMin && t[i] < kBezierTMax) box.Add(Evaluate(t[i]));
  }
  bounds_ = box.Box();
  boundsCached_ = true;
  return bounds_;
}

// ---- nearest point: Schneider's method (Graphics Gems, 1990) ----

namespace {

constexpr int kDegree = 5;       // of (B(t) − p)·B′(t)
constexpr int kMaxDepth = 64;    // subdivision depth
const double kFlatness = std::ldexp(1.0, -kMaxDepth - 1);

// A control point of the quintic. No member initialisers: the subdivision's arrays are
// written whole before they are read, and zeroing them first cost more than the rest.
struct ControlPoint {
  double x, y;
};

// Sign changes along the control values, a value of -0 counting as positive.
int CrossingCount(const ControlPoint* w) {
  unsigned negative = 0;
  for (int i = 0; i <= kDegree; ++i) negative |= static_cast<unsigned>(w[i].y < 0) << i;
  return __builtin_popcount((negative ^ (negative >> 1)) & ((1u << kDegree) - 1));
}

// The control polygon lies within kFlatness (in t) of its chord.
bool ControlPolygonFlatEnough(const ControlPoint* w) {
  const double a = w[0].y - w[kDegree].y;
  const double b = w[kDegree].x - w[0].x;
  const double c = w[0].x * w[kDegree].y - w[kDegree].x * w[0].y;
  double above = 0, below = 0;
  for (int i = 1; i < kDegree; ++i) {
    const double value = a * w[i].x + b * w[i].y + c;
    if (value > above) {
      above = value;
    } else if (value < below) {
      below = value;
    }
  }
  // Where the lines parallel to the chord through the extreme points meet y = 0; a
  // horizontal chord never meets it and is not flat.
  if (a == 0) return false;
  const double intercept_1 = (c - above) / a;
  const double intercept_2 = (c - below) / a;
  const double error = std::fabs(intercept_1 - intercept_2);
  return error < kFlatness;
}

// Where the chord of the control polygon crosses y = 0.
double XIntercept(const ControlPoint* w) {
  const double dx = w[kDegree].x - w[0].x, dy = w[kDegree].y - w[0].y;
  if (dy == 0) return 0.5 * (w[0].x + w[kDegree].x);
  return w[0].x - w[0].y * dx / dy;
}

// de Casteljau at t = 1/2: level i holds 0.5 × (a + b) of neighbours of level i − 1; the
// left half takes the first point of each level, the right half the last.
void Subdivide(const ControlPoint* w, ControlPoint* left, ControlPoint* right) {
  ControlPoint level[kDegree + 1];
  for (int j = 0; j <= kDegree; ++j) level[j] = w[j];
  left[0] = level[0];
  right[kDegree] = level[kDegree];
  for (int i = 1; i <= kDegree; ++i) {
    for (int j = 0; j <= kDegree - i; ++j)
      level[j] = ControlPoint{0.5 * (level[j].x + level[j + 1].x), 0.5 * (level[j].y + level[j + 1].y)};
    left[i] = level[0];
    right[kDegree - i] = level[kDegree - i];
  }
}

// The roots of the quintic w, which crosses y = 0 `crossings` (> 0) times, in ascending
// order. A branch ends at the depth limit (also one with several crossings, which would
// otherwise subdivide forever where roots lie closer than the limit can tell apart) or where
// one crossing remains and the polygon is flat; otherwise both halves are searched, the left
// first, skipping a half that does not cross.
void FindRoots(const ControlPoint* w, int crossings, int depth, NearestCandidateList& out) {
  ControlPoint left[kDegree + 1], right[kDegree + 1];
  for (;; ++depth) {
    double root = 0;
    bool found = false;
    if (depth >= kMaxDepth) {
      root = 0.5 * (w[0].x + w[kDegree].x);
      found = true;
    } else if (crossings == 1 && ControlPolygonFlatEnough(w)) {
      root = XIntercept(w);
      found = true;
    }
    if (found) {
      if (root >= 0 && root <= 1 && out.count < 5) out.t[out.count++] = root;
      return;
    }
    Subdivide(w, left, right);
    const int left_crossings = CrossingCount(left);
    if (left_crossings > 0) FindRoots(left, left_crossings, depth + 1, out);
    crossings = CrossingCount(right);
    if (crossings == 0) return;
    w = right;  // the right half in place: Subdivide reads w whole before it writes
  }
}

}  // namespace

NearestCandidateList BezierCurve::NearestCandidates(const Vec2d& p) const {
  if (!valid) throw AEException(1, "BezierCurve : Data not initialized");
  static const double z[3][4] = {{1.0, 0.6, 0.3, 0.1}, {0.4, 0.6, 0.6, 0.4}, {0.1, 0.3, 0.6, 1.0}};
  const Vec2d v[4] = {P0, P1, P2, P3};
  Vec2d c[4], d[3];
  for (int i = 0; i <= 3; ++i) c[i] = v[i] - p;
  for (int i = 0; i <= 2; ++i) d[i] = 3.0 * (v[i + 1] - v[i]);
  double cd[3][4];
  for (int row = 0; row <= 2; ++row)
    for (int col = 0; col <= 3; ++col) cd[row][col] = Dot(d[row], c[col]);
  // The quintic in Bézier form: x = i / 5, y its control values.
  ControlPoint w[kDegree + 1];
  for (int i = 0; i <= kDegree; ++i) w[i] = {static_cast<double>(i) / kDegree, 0.0};
  for (int k = 0; k <= kDegree; ++k) {
    const int lb = std::max(0, k - 2), ub = std::min(k, 3);
    for (int i = lb; i <= ub; ++i) {
      const int j = k - i;
      w[i + j].y += cd[j][i] * z[j][i];
    }
  }
  NearestCandidateList out;
  if (const int crossings = CrossingCount(w)) FindRoots(w, crossings, 0, out);
  return out;
}
