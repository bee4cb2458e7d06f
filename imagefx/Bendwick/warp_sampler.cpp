#include "imagefx/Bendwick/warp_sampler.h"

#include <cmath>

#include "imagefx/common/geometry/saturate.h"

WarpSampler::WarpSampler(PF_InData* /*in_data*/, BezierPath& path, double h, double start, double end, double W,
                         double H)
    : path_(path),
      h_(h),
      h2_(h * h),
      segments_(path.NumCurves()),
      band_(path, h, true, false),
      start_(start),
      end_(end),
      w_(W),
      h_src_(H),
      half_h_src_(H * 0.5) {}

// f: the path fraction of the point on the path nearest to p; on_path and tangent there.
bool WarpSampler::AcceptAt(double f, const Vec2d& p, const Vec2d& on_path, const Vec2d& tangent, double* sx,
                           double* sy) const {
  const Vec2d d = p - on_path;
  const double d2 = Dot(d, d);
  if (!(d2 <= h2_)) return false;
  *sx = (f - start_) / (end_ - start_) * w_;
  const double c = tangent.y * d.x - d.y * tangent.x;
  const double n = std::sqrt(d2) / h_;
  *sy = c < 0 ? half_h_src_ * (1 + n) : half_h_src_ * (1 - n);
  return true;
}

bool WarpSampler::Map(double x, double y, double* sx, double* sy) {
  if (!(end_ > start_) || !(h_ > 0)) return false;
  const Vec2d p{x, y};
  const std::int32_t ix = SaturateToInt(x), iy = SaturateToInt(y);
  for (std::int32_t k = 0; k < segments_ && k < band_.NumBoxes(); ++k) {
    if (!band_.Box(k).Contains(ix, iy)) continue;
    BezierCurve& curve = path_.Curve(k);
    const NearestCandidateList candidates = curve.NearestCandidates(p);
    for (int i = 0; i < candidates.count; ++i) {
      const double t = candidates.t[i];
      // A foot at the very end counts only when p lies on the end's normal: a point beyond the
      // end belongs to the next segment or to the joint.
      if (std::fabs(t - 1) < 1e-10 && !(std::fabs(Dot(p - curve.P3, curve.EndTangent())) < 1e-10)) continue;
      // The same at the very start. A segment whose start has no handle stands still there, so
      // t = 0 solves the nearest-point equation for every p ahead of it; taken as it comes,
      // it would paint the source's first column over a disc around the start.
      if (std::fabs(t) < 1e-10 && !(std::fabs(Dot(p - curve.P0, curve.Derivative(kBezierTMin))) < 1e-10)) continue;
      const double f = path_.FractionAt(k, t);
      if (!(f >= start_ && f <= end_)) continue;
      if (AcceptAt(f, p, curve.Evaluate(t), curve.Derivative(t), sx, sy)) return true;
    }
    if (k < band_.NumConnectSquares()) {
      const ThickPathHelper::ConnectSquare& joint = band_.Square(k);
      if (joint.valid && joint.position >= start_ && joint.position < end_ && joint.Contains(x, y) &&
          AcceptAt(joint.position, p, joint.q0, joint.tangent, sx, sy))
        return true;
    }
  }
  return false;
}
