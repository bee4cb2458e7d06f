/*
 * Computes the colour of stroke pixels from their distance to a Bezier path. The constructor does
 * the work shared by all pixels: it builds the path, cuts each segment into small boxes and, where
 * a gradient mode needs it, makes the inside/outside classifier. Shade then takes one sample at
 * the pixel centre or sixteen near a flat end. Distance finds the nearest point for each sample,
 * using the boxes to skip segments out of reach, and the result selects both the gradient colour
 * and the blend weight.
 */
#include "imagefx/Huetrail/curve_sampler.h"

#include <algorithm>
#include <cmath>

#include "imagefx/common/pixels/pixel_blend.h"
#include "imagefx/common/pixels/pixel_conversion.h"
#include "imagefx/common/pixels/pixel_traits.h"

namespace {

// Measured in the curve parameter t, not in pixels.
constexpr double kEndTolerance = 1e-10;

// The cubic a..d cut at t = 1/2 (de Casteljau): the halves' control points.
void Halve(const Vec2d* c, Vec2d* left, Vec2d* right) {
  // Both halves share mid, so no gap opens between them. For x values 0, 0, 8, 8 the left half is
  // 0, 0, 2, 4 and the right 4, 6, 8, 8. The outputs must not overlap c, which is still read after
  // the first writes.
  const Vec2d ab = 0.5 * (c[0] + c[1]), bc = 0.5 * (c[1] + c[2]), cd = 0.5 * (c[2] + c[3]);
  const Vec2d abc = 0.5 * (ab + bc), bcd = 0.5 * (bc + cd), mid = 0.5 * (abc + bcd);
  left[0] = c[0];
  left[1] = ab;
  left[2] = abc;
  left[3] = mid;
  right[0] = mid;
  right[1] = bcd;
  right[2] = cd;
  right[3] = c[3];
}

// Returns its argument so that it can run inside the constructor's initialiser list: helper_
// receives a path that is already built. This relies on bezier_ being declared before helper_.
BezierPath& Built(BezierPath& path) {
  path.Build();
  // The lazy caches are filled here, once, before any pixel is asked for.
  for (std::int32_t i = 0; i < path.NumCurves(); ++i) {
    path.Curve(i).Length();
    path.Curve(i).Bounds();
  }
  return path;
}

}  // namespace

template <typename P>
CurveSampler<P>::CurveSampler(const PF_InData* in_data, const RenderSettings& settings, PathObject* path,
                              Gradient* gradient, std::int32_t width, std::int32_t height)
    : settings_(settings),
      bezier_(path),
      helper_(Built(bezier_), settings.halfWidth, settings.endStyle == EndStyle::kFlat, true),
      gradient_(gradient) {
  segments_ = bezier_.NumCurves();
  hasCaps_ = helper_.HasCaps();
  highQuality_ = in_data != nullptr && in_data->quality == PF_Quality_HI;
  helper_.Bounds();
  // Each segment halved four times into kPieces pieces, in parameter order.
  static_assert(kPieces == 16, "four halvings");
  // Piece k of segment i sits at i × kPieces + k; three segments need 48 boxes.
  pieces_.resize(static_cast<size_t>(segments_) * kPieces);
  boxed_.assign(static_cast<size_t>(segments_), false);
  for (std::int32_t i = 0; i < segments_; ++i) {
    const BezierCurve& c = bezier_.Curve(i);
    // Four control points per piece. Each pass doubles the pieces (1, 2, 4, 8, 16) and puts the
    // halves of piece k at 8k and 8k + 4, which keeps them in order along the curve.
    std::vector<Vec2d> level{c.P0, c.P1, c.P2, c.P3};
    for (int halving = 0; halving < 4; ++halving) {
      std::vector<Vec2d> next(level.size() * 2);
      for (size_t k = 0; k < level.size() / 4; ++k) Halve(&level[4 * k], &next[8 * k], &next[8 * k + 4]);
      level.swap(next);
    }
    // One flag for the whole segment. std::min and std::max can pass over a NaN and leave a box
    // that looks ordinary, so a single non-finite control point bars all the segment's boxes from
    // use in SegmentBeyond.
    bool finite = true;
    for (int k = 0; k < kPieces; ++k) {
      PieceBox& b = pieces_[static_cast<size_t>(i) * kPieces + k];
      const Vec2d* q = &level[4 * static_cast<size_t>(k)];
      b = PieceBox{q[0].x, q[0].x, q[0].y, q[0].y};
      for (int j = 0; j < 4; ++j) {
        finite = finite && std::isfinite(q[j].x) && std::isfinite(q[j].y);
        b.min_x = std::min(b.min_x, q[j].x);
        b.max_x = std::max(b.max_x, q[j].x);
        b.min_y = std::min(b.min_y, q[j].y);
        b.max_y = std::max(b.max_y, q[j].y);
      }
    }
    boxed_[static_cast<size_t>(i)] = finite;
  }
  // "Gradient Mode" applies to closed paths of two vertices or more only.
  if (settings_.gradientMode != GradientMode::kNormal && !path->IsOpen() && segments_ >= 2)
    classifier_ = std::make_unique<PathClassifier>(bezier_, width, height);
}

// Gives the smallest squared distance among the candidate parameters, plus both ends when there
// are no caps. With caps there may be no candidate left; then it returns false and leaves *d2
// untouched.
template <typename P>
bool CurveSampler<P>::NearestOnSegment(std::int32_t i, const Vec2d& p, double* d2) {
  BezierCurve& c = bezier_.Curve(i);
  // The ends of a segment count only without end caps: with flat ends the stroke stops
  // square at the ends and the junction cells fill the outer side of the bends.
  const bool ends = !hasCaps_;
  bool found = false;
  double best = 0;
  auto consider = [&](double t) {
    const Vec2d q = c.Evaluate(t) - p;
    const double dd = Dot(q, q);
    if (!found || dd < best) {
      best = dd;
      found = true;
    }
  };
  if (ends) consider(0);
  const NearestCandidateList roots = c.NearestCandidates(p);
  for (int k = 0; k < roots.count; ++k) {
    const double t = roots.t[k];
    // Written as a negation so that a NaN root is dropped as well.
    if (!(t >= 0 && t <= 1)) continue;
    if (!ends && (std::fabs(t) <= kEndTolerance || std::fabs(t - 1) <= kEndTolerance)) continue;
    consider(t);
  }
  if (ends) consider(1);
  if (found) *d2 = best;
  return found;
}

// True only if all boxes of the segment are out of reach; false merely means the segment must be
// searched. With reach 10, a box 12 pixels to the right is beyond (144 > 100), while one 6 across
// and 8 down gives 100 and is not, because the limit is slightly above 10.
template <typename P>
bool CurveSampler<P>::SegmentBeyond(std::int32_t i, const Vec2d& p, double reach) const {
  // The default infinite reach fails this test, as does NaN, so such calls search every segment
  // whose box holds the pixel.
  if (!(reach >= 0 && reach < 1e15) || !boxed_[static_cast<size_t>(i)]) return false;
  // A margin far above the rounding of the pieces' control points and of the points that
  // NearestOnSegment evaluates, so only segments clearly out of reach are passed over.
  const double limit = reach + 1e-6 * (1 + std::fabs(reach) + std::fabs(p.x) + std::fabs(p.y));
  const double limit2 = limit * limit;
  const PieceBox* b = &pieces_[static_cast<size_t>(i) * kPieces];
  for (int k = 0; k < kPieces; ++k) {
    // At most one outer term is positive; a point within the box's span on this axis gives 0.
    const double dx = std::max({b[k].min_x - p.x, 0.0, p.x - b[k].max_x});
    const double dy = std::max({b[k].min_y - p.y, 0.0, p.y - b[k].max_y});
    if (!(dx * dx + dy * dy > limit2)) return false;
  }
  return true;
}

template <typename P>
bool CurveSampler<P>::Distance(std::int32_t ix, std::int32_t iy, double px, double py, double* distance,
                               double reach) {
  const Vec2d p{px, py};
  if (helper_.SinglePoint()) {
    if (helper_.NumBoxes() < 1 || !helper_.Box(0).Contains(ix, iy)) return false;
    *distance = VectorLength(helper_.StartPoint() - p);
    return true;
  }
  // best holds squared distances throughout, and the root is taken once at the end.
  double best = 1e50;
  bool found = false;
  for (std::int32_t i = 0; i < segments_; ++i) {
    if (!helper_.Box(i).Contains(ix, iy)) continue;
    double d2 = 0;
    // Reach spares only the curve search. The junction square of the same segment is still tested
    // below, as it can supply the nearest distance on its own.
    if (!SegmentBeyond(i, p, reach) && NearestOnSegment(i, p, &d2) && d2 < best) {
      best = d2;
      found = true;
    }
    if (hasCaps_ && i < helper_.NumConnectSquares()) {
      const ThickPathHelper::ConnectSquare& sq = helper_.Square(i);
      if (sq.valid && sq.Contains(px, py)) {
        // Anywhere in the square the distance is taken to q0, so equal distances form arcs round
        // that corner and the gradient bends with the joint.
        const Vec2d q = sq.q0 - p;
        const double dd = Dot(q, q);
        if (dd < best) {
          best = dd;
          found = true;
        }
      }
    }
  }
  if (!found) return false;
  *distance = std::sqrt(best);
  return true;
}

template <typename P>
bool CurveSampler<P>::SamplePasses(double x, double y) const {
  if (classifier_ == nullptr) return true;
  const bool inside = classifier_->Inside(x, y);
  return settings_.gradientMode == GradientMode::kInsideOnly ? inside : !inside;
}

template <typename P>
P CurveSampler<P>::Shade(std::int32_t x, std::int32_t y, const P& d) {
  using T = PixelTraits<P>;
  using C = typename T::Channel;
  const double w = settings_.halfWidth;
  double weight = 0;
  P g{};

  if (highQuality_ && hasCaps_ && helper_.NearCap(x, y)) {
    double weights = 0;
    std::uint64_t sums[4] = {0, 0, 0, 0};
    std::uint64_t hits = 0;
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        // Samples are the centres of a 4 × 4 grid of cells, at 0.125, 0.375, 0.625 and 0.875 on
        // each axis.
        const double sx = x + 0.125 + 0.25 * i, sy = y + 0.125 + 0.25 * j;
        if (!SamplePasses(sx, sy)) continue;
        double dist = 0;
        PF_Pixel16 colour{};
        if (!Distance(x, y, sx, sy, &dist, w) || !gradient_->ColorAtDistance(dist, &colour)) continue;
        const P c = ConvertFrom16<P>(colour);
        weights += CoverageWeight(dist, w, settings_.falloff);
        sums[0] += c.alpha;
        sums[1] += c.red;
        sums[2] += c.green;
        sums[3] += c.blue;
        ++hits;
      }
    }
    if (hits == 0) return d;
    // The weight is averaged over all sixteen samples, the colour only over the hits. With four
    // hits of weight 1 the weight is 0.25 and the colour is not darkened by the misses.
    weight = weights / 16;
    g = P{static_cast<C>(sums[0] / hits), static_cast<C>(sums[1] / hits), static_cast<C>(sums[2] / hits),
          static_cast<C>(sums[3] / hits)};
  } else {
    double factor = 1;
    // The raster rejects pixels wholly on the wrong side before any distance is computed. At high
    // quality the remaining ones are scaled by the share of the pixel on the wanted side;
    // otherwise factor stays 1.
    if (classifier_ != nullptr) {
      const std::uint8_t v = classifier_->RasterValue(x, y);
      if (settings_.gradientMode == GradientMode::kInsideOnly) {
        if (v == kRasterOutside) return d;
        if (highQuality_) factor = classifier_->InsideFraction(x, y);
      } else {
        if (v == kRasterInside) return d;
        if (highQuality_) factor = 1 - classifier_->InsideFraction(x, y);
      }
    }
    double dist = 0;
    PF_Pixel16 colour{};
    if (!Distance(x, y, x + 0.5, y + 0.5, &dist, w) || !gradient_->ColorAtDistance(dist, &colour)) return d;
    weight = factor * CoverageWeight(dist, w, settings_.falloff);
    g = ConvertFrom16<P>(colour);
  }

  // The pixel over black (alpha kept), then mixed towards the opaque gradient colour.
  const std::uint64_t da = d.alpha;
  // In 8 bits, a channel of 200 at alpha 128 becomes 200 × 128 / 255 = 100.
  auto pre = [&](C c) { return static_cast<C>(c * da / T::kMax); };
  const P dp{d.alpha, pre(d.red), pre(d.green), pre(d.blue)};
  const double scaled = weight * T::kMax;
  // A NaN weight fails the comparison and counts as 0, and the cap is applied before the cast to
  // keep the value in the channel's range.
  const std::uint64_t wq = scaled > 0 ? static_cast<std::uint64_t>(std::min<double>(scaled, T::kMax)) : 0;
  // The gradient's alpha acts as opacity here and must be read before the next line overwrites it.
  const std::uint64_t amount = (wq * g.alpha) >> T::kOverShift;
  g.alpha = static_cast<C>(T::kMax);
  return BlendPixel(dp, g, static_cast<std::int64_t>(amount));
}

// The member bodies are visible only here, so a further pixel type needs a line here and an extern
// line in the header.
template class CurveSampler<PF_Pixel>;
template class CurveSampler<PF_Pixel16>;
