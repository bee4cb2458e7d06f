/*
 * Computes the geometry of a band around a path: pixel boxes, cap lines at both ends and corner
 * cells at the bends. The constructor does all the work that reads the path, in a fixed order: end
 * points, segment boxes, then caps and junctions if asked for. Bounds and NearCap afterwards use
 * only the stored results, and hasCaps_ tells them whether the cap data counts.
 */
#include "imagefx/common/paths/thick_path_helper.h"

#include <algorithm>
#include <cmath>

#include "imagefx/common/geometry/saturate.h"

namespace {

BBox Widen(const BBox& b, std::int32_t by) {
  if (b.Empty()) return b;
  return {SaturatingAdd(b.left, -by), SaturatingAdd(b.right, by), SaturatingAdd(b.top, -by),
          SaturatingAdd(b.bottom, by)};
}

// An empty box is skipped or replaced, so its edges never enter the minimum and maximum.
void Unite(BBox& into, const BBox& b) {
  if (b.Empty()) return;
  if (into.Empty()) {
    into = b;
    return;
  }
  into.left = std::min(into.left, b.left);
  into.right = std::max(into.right, b.right);
  into.top = std::min(into.top, b.top);
  into.bottom = std::max(into.bottom, b.bottom);
}

// The integer bounds of a cap line (coordinates truncated toward zero).
BBox LineBox(const Vec2d& a, const Vec2d& b) {
  return {SaturateToInt(std::min(a.x, b.x)), SaturateToInt(std::max(a.x, b.x)), SaturateToInt(std::min(a.y, b.y)),
          SaturateToInt(std::max(a.y, b.y))};
}

// The unit normal (t.y, −t.x) of the unit tangent of d.
Vec2d UnitNormal(const Vec2d& d) {
  const Vec2d t = Normalize(d);
  return Normalize({t.y, -t.x});
}

}  // namespace

ThickPathHelper::ThickPathHelper(BezierPath& path, double h, bool build, bool capsOnlyOpen)
    : path_(path), h_(h), hr_(SaturateToInt(h + 0.5)) {
  PathObject& source = path.Path();
  path.Build();
  segments_ = path.NumCurves();
  if (source.NumPoints() < 1) return;  // a mask without vertices: nothing to cover

  const PF_PathVertex first = source.GetVertex(0);
  start_ = {first.x, first.y};
  // On a closed path this is vertex 0 again, so the start and end points coincide.
  const PF_PathVertex last = source.GetVertex(segments_);
  end_ = {last.x, last.y};

  if (segments_ == 0) {
    singlePoint_ = true;
    const std::int32_t x = SaturateToInt(start_.x), y = SaturateToInt(start_.y);
    // A point at (10.7, 5.2) with hr_ = 3 gives x 7..13 and y 2..8.
    boxes_.Resize(1, Widen(BBox{x, x, y, y}, hr_));
    return;
  }
  boxes_.Resize(segments_, BBox{});
  for (std::int32_t i = 0; i < segments_; ++i) boxes_.At(i) = Widen(path.Curve(i).Bounds(), hr_);

  if (!build) return;
  if (capsOnlyOpen && !source.IsOpen()) return;
  BuildCaps();
  BuildJunctions();
}

void ThickPathHelper::BuildCaps() {
  hasCaps_ = true;
  const Vec2d ns = UnitNormal(path_.Curve(0).Derivative(kBezierTMin));
  const Vec2d ne = UnitNormal(path_.Curve(segments_ - 1).Derivative(kBezierTMax));
  // For a start at (20, 30) with tangent (1, 0) and h = 5, the normal is (0, −1), so A is (20, 35)
  // and B is (20, 25).
  startCapA_ = start_ - h_ * ns;
  startCapB_ = start_ + h_ * ns;
  endCapA_ = end_ - h_ * ne;
  endCapB_ = end_ + h_ * ne;
  // The margin of 2 matches the distance limit in NearCap, which tests this box first.
  startCapBox_ = Widen(LineBox(startCapA_, startCapB_), 2);
  endCapBox_ = Widen(LineBox(endCapA_, endCapB_), 2);
}

void ThickPathHelper::BuildJunctions() {
  if (segments_ < 2) return;
  squares_.Resize(segments_ - 1, ConnectSquare{});
  const double total = path_.Length();
  double running = 0;
  for (std::int32_t k = 0; k + 1 < segments_; ++k) {
    BezierCurve& a = path_.Curve(k);
    BezierCurve& b = path_.Curve(k + 1);
    running += a.Length();
    ConnectSquare& sq = squares_.At(k);
    sq.q0 = a.P3;

    const Vec2d ta = Normalize(a.Derivative(kBezierTMax));
    const Vec2d na = Normalize({ta.y, -ta.x});
    const Vec2d la = sq.q0 - h_ * na, ra = sq.q0 + h_ * na;
    const Vec2d tb = Normalize(b.Derivative(kBezierTMin));
    const Vec2d nb = Normalize({tb.y, -tb.x});
    const Vec2d lb = b.P0 - h_ * nb, rb = b.P0 + h_ * nb;
    // Equal left corners mean the edges already meet without a gap. The right corners mirror them
    // about the junction, so one side is enough to test; the cell stays invalid.
    if (std::fabs(la.x - lb.x) <= 1e-5 && std::fabs(la.y - lb.y) <= 1e-5) continue;  // smooth

    Vec2d xl, xr;
    // Each edge line runs through its corner along the tangent. For ta = (1, 0), tb = (0, 1), h =
    // 5 and q0 = (0, 0), the left corners (0, 5) and (−5, 0) meet at (−5, 5), the right ones at
    // (5, −5). Both sides are built, so the outer one need not be determined.
    if (!LineIntersect(la.x + ta.x, la.y + ta.y, la.x, la.y, lb.x + tb.x, lb.y + tb.y, lb.x, lb.y, &xl.x, &xl.y))
      continue;
    if (!LineIntersect(ra.x + ta.x, ra.y + ta.y, ra.x, ra.y, rb.x + tb.x, rb.y + tb.y, rb.x, rb.y, &xr.x, &xr.y))
      continue;
    sq.LA = la;
    sq.XL = xl;
    sq.LB = lb;
    sq.RA = ra;
    sq.XR = xr;
    sq.RB = rb;
    // Segment lengths 30, 10 and 60 put the junctions at 0.3 and 0.4.
    sq.position = total > 0 ? running / total : 0;
    sq.tangent = ta;
    sq.valid = true;
  }
}

bool ThickPathHelper::ConnectSquare::Contains(double x, double y) const {
  const Vec2d p{x, y};
  return PointInTriangle(p, q0, LA, XL) || PointInTriangle(p, q0, XL, LB) || PointInTriangle(p, q0, RA, XR) ||
         PointInTriangle(p, q0, XR, RB);
}

BBox ThickPathHelper::Bounds() {
  if (boundsCached_) return bounds_;
  BBox all;
  for (std::int32_t i = 0; i < boxes_.Count(); ++i) Unite(all, boxes_.At(i));
  if (hasCaps_) {
    Unite(all, startCapBox_);
    Unite(all, endCapBox_);
  }
  bounds_ = Widen(all, 1);
  boundsCached_ = true;
  return bounds_;
}

bool ThickPathHelper::NearCap(double x, double y) const {
  if (!hasCaps_) return false;
  const Vec2d centre{x + 0.5, y + 0.5};
  auto near = [&](const BBox& box, const Vec2d& a, const Vec2d& b) {
    return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom && PointLineDistance(centre, a, b) < 2.0;
  };
  return near(startCapBox_, startCapA_, startCapB_) || near(endCapBox_, endCapA_, endCapB_);
}
