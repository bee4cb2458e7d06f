/*
 * Turns a path's vertices into cubic curves on first use and converts a distance along the whole
 * chain to a segment and a parameter inside it. Lookups run from LocateLength through
 * ParameterAtLength to PointAtLength, all on the curves that Build fills. Length also stores the
 * running sums that FractionAt needs for the opposite direction.
 */
#include "imagefx/common/paths/bezier_path.h"

#include <algorithm>
#include <cmath>

#include "imagefx/common/errors/ae_exception.h"

BezierPath::BezierPath(PathObject* path) : path_(path) {}

void BezierPath::CheckInitialized() const {
  if (path_ == nullptr) throw AEException(1, "BezierPath : Path not initialized");
}

PathObject& BezierPath::Path() const {
  CheckInitialized();
  return *path_;
}

void BezierPath::Build() {
  if (built_) return;
  CheckInitialized();
  const std::int32_t n = std::max<std::int32_t>(path_->NumSegments(), 0);
  curves_.Resize(n, BezierCurve());
  for (std::int32_t i = 0; i < n; ++i) {
    const PF_PathVertex v = path_->GetVertex(i);
    const PF_PathVertex w = path_->GetVertex(i + 1);
    BezierCurve& c = curves_.At(i);
    c.P0 = {v.x, v.y};
    c.P1 = {v.tan_out_x, v.tan_out_y};
    c.P2 = {w.tan_in_x, w.tan_in_y};
    c.P3 = {w.x, w.y};
    c.Prepare();
  }
  // Set only after the last vertex was read, so that an exception from GetVertex makes the next
  // call build again.
  built_ = true;
}

std::int32_t BezierPath::NumCurves() {
  Build();
  return curves_.Count();
}

BezierCurve& BezierPath::Curve(std::int32_t i) {
  Build();
  return curves_.At(i);
}

double BezierPath::Length() {
  if (!lengthCached_) {
    Build();
    const std::int32_t n = curves_.Count();
    before_.Resize(n, 0.0);
    double sum = 0;
    for (std::int32_t i = 0; i < n; ++i) {
      before_.At(i) = sum;
      sum += curves_.At(i).Length();
    }
    length_ = sum;
    lengthCached_ = true;
  }
  return length_;
}

PathLocation BezierPath::LocateLength(double d) {
  Build();
  const std::int32_t n = curves_.Count();
  if (n == 0) return {-1, d};
  for (std::int32_t i = 0; i < n; ++i) {
    const double len = curves_.At(i).Length();
    // With lengths 10 and 20, d = 15 passes segment 0 and gives segment 1 with rest 5, while d =
    // 10 stays at the end of segment 0. A NaN d takes segment 0, because the negated comparison is
    // then true.
    if (!(len < d)) return {i, d};
    d -= len;
  }
  return {n - 1, curves_.At(n - 1).Length()};
}

PathParameter BezierPath::ParameterAtLength(double d) {
  const PathLocation at = LocateLength(d);
  if (at.segment < 0) return {};
  BezierCurve& curve = curves_.At(at.segment);
  const double t = curve.Length() > 0 ? curve.ParameterAtArcLength(at.remaining) : kBezierTMin;
  return {at.segment, std::clamp(std::isnan(t) ? kBezierTMin : t, kBezierTMin, kBezierTMax)};
}

Vec2d BezierPath::PointAtLength(double d) {
  const PathParameter at = ParameterAtLength(d);
  return Curve(at.segment).Evaluate(at.t);
}

double BezierPath::FractionAt(std::int32_t i, double t) {
  // Has to come first, since it also fills before_.
  const double total = Length();
  if (!(total > 0)) return 0;
  return (before_.At(i) + curves_.At(i).ArcLengthAt(t)) / total;
}
