/*
 * Warps the source along the path by inverse mapping: for each output pixel in the band's bounds a
 * WarpSampler finds the source point, or reports that the pixel is off the band. RenderLow copies
 * one source pixel per output pixel, while RenderHigh averages an area inside the band and
 * supersamples along its edges. Wireframe works the other way round, placing points of the curve
 * and its offsets straight into the output. All three leave pixels they don't hit unchanged, so
 * the caller clears the output first.
 */
#include "imagefx/Bendwick/bezier_warp_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "imagefx/Bendwick/warp_sampler.h"
#include "imagefx/common/pixels/pixel_traits.h"
#include "imagefx/common/geometry/saturate.h"
#include "imagefx/common/raster/scan_conversion.h"
#include "imagefx/common/host/ui_ping.h"
#include "imagefx/common/memory/array2d.h"

namespace {

// The band's pixel bounds cut to the output: pixels outside it could never be written.
PixelRect RenderArea(WarpSampler& sampler, const OffsetWorld& output) {
  // Right and bottom are inclusive here. If band and output don't overlap, the cut leaves left
  // beyond right or top beyond bottom, which the callers test with Empty before they size
  // anything.
  PixelRect r = sampler.Band().Bounds();
  const PixelRect out = output.Extent();
  if (r.Empty() || out.Empty()) return PixelRect{};
  r.left = std::max(r.left, out.left);
  r.right = std::min(r.right, out.right);
  r.top = std::max(r.top, out.top);
  r.bottom = std::min(r.bottom, out.bottom);
  return r;
}

// These specializations and the SetAs overloads let Supersample be written once for both pixel
// depths.
template <typename P>
P SampleAs(WorldWrapper& w, double x, double y);
template <>
PF_Pixel SampleAs<PF_Pixel>(WorldWrapper& w, double x, double y) { return w.Sample8(x, y); }
template <>
PF_Pixel16 SampleAs<PF_Pixel16>(WorldWrapper& w, double x, double y) { return w.Sample16(x, y); }

inline void SetAs(WorldWrapper& w, const PF_Pixel& p, A_long x, A_long y) { w.SetPixel8(p, x, y); }
inline void SetAs(WorldWrapper& w, const PF_Pixel16& p, A_long x, A_long y) { w.SetPixel16(p, x, y); }

// The mean of 16 point samples over pixel (x, y) at (x + 0.125 + 0.25 a, y + 0.125 + 0.25 b);
// points off the band add nothing, and each sum is divided by 16.
template <typename P>
void Supersample(WarpSampler& sampler, RotateWorld& source, OffsetWorld& output, A_long x, A_long y) {
  // Sixteen samples of at most 32768 sum to 524288, far inside the range of the sums.
  std::uint64_t a_sum = 0, r_sum = 0, g_sum = 0, b_sum = 0;
  for (int a = 0; a < 4; ++a) {
    for (int b = 0; b < 4; ++b) {
      double sx = 0, sy = 0;
      if (!sampler.Map(x + 0.125 + 0.25 * a, y + 0.125 + 0.25 * b, &sx, &sy)) continue;
      const P p = SampleAs<P>(source, sx, sy);
      a_sum += p.alpha;
      r_sum += p.red;
      g_sum += p.green;
      b_sum += p.blue;
    }
  }
  using C = typename PixelTraits<P>::Channel;
  P out{};
  // The divisor stays 16 even when points missed the band, which is what softens the edge: 8 hits
  // of alpha 255 sum to 2040 and give 127, the fraction being dropped.
  out.alpha = static_cast<C>(a_sum / 16);
  out.red = static_cast<C>(r_sum / 16);
  out.green = static_cast<C>(g_sum / 16);
  out.blue = static_cast<C>(b_sum / 16);
  SetAs(output, out, x, y);
}

HQ_Sample MapSample(WarpSampler& sampler, double x, double y) {
  double sx = 0, sy = 0;
  HQ_Sample s;
  if (sampler.Map(x, y, &sx, &sy)) {
    s.valid = true;
    s.sx = static_cast<float>(sx);
    s.sy = static_cast<float>(sy);
  }
  return s;
}

// The band point at parameter t of curve, at fraction f across (0: the + normal side).
Vec2d BandPoint(const BezierCurve& curve, double t, double h, double f, bool* ok) {
  const Vec2d P = curve.Evaluate(t);
  const Vec2d T = curve.Derivative(t);
  const double len = VectorLength(T);
  *ok = len > 0 && std::isfinite(len);
  // Without a usable tangent there is no normal, so the curve point itself is returned and callers
  // must look at ok before drawing to it.
  if (!*ok) return P;
  // Scales the tangent to length h and turns it by a quarter. With T = (3, 4) and h = 10, k is 2
  // and n is (8, -6); for P = (10, 20), f = 0 gives (18, 14), f = 0.5 gives P, and f = 1 gives (2,
  // 26).
  const double k = h / len;
  const Vec2d n{k * T.y, -k * T.x};
  return (P + n) * (1 - f) + (P - n) * f;
}

void Line(OffsetWorld& output, const Vec2d& a, const Vec2d& b, const AEColor& colour) {
  output.DrawLine(SaturateToInt(a.x), SaturateToInt(a.y), SaturateToInt(b.x), SaturateToInt(b.y), colour);
}

// The offset curve from ta to tb in chords whose squared length is at most 4 pixels²; an
// interval is never halved below (tb − ta) / 65536, which bounds the chords of a curve.
void DrawOffsetCurve(OffsetWorld& output, const BezierCurve& curve, double ta, double tb, double h, double f,
                     const AEColor& colour) {
  // Written as a negation so that a NaN bound also returns.
  if (!(tb > ta)) return;
  const double smallest = (tb - ta) / 65536.0;
  bool ok = false;
  double a = ta;
  Vec2d pa = BandPoint(curve, a, h, f, &ok);
  while (a < tb) {
    // Each chord first tries the whole rest of the interval and halves it until the chord is short
    // enough. On a straight run of 8 pixels over t = 0..1 the tries are 8, 4 and 2 pixels long, so
    // the first chord ends at t = 0.25.
    double m = tb;
    Vec2d pm = BandPoint(curve, m, h, f, &ok);
    for (;;) {
      const Vec2d d = pm - pa;
      // A NaN distance fails the comparison and ends the halving too, so the loop cannot hang on
      // it.
      if (!(Dot(d, d) > 4.0) || m - a <= smallest) break;
      m = a + (m - a) * 0.5;
      pm = BandPoint(curve, m, h, f, &ok);
    }
    if (ok) Line(output, pa, pm, colour);
    // Advances even when the chord was not drawn, so a point without a tangent cannot stall the
    // loop.
    a = m;
    pa = pm;
  }
}

}  // namespace

// start and end are fractions of the path's length, and h is the distance in pixels from the path
// to either edge of the band.
BezierWarpEngine::BezierWarpEngine(PF_InData* in_data, BezierPath& path, int flag, double start, double end,
                                   double h)
    : in_data_(in_data), path_(path), flag_(flag), start_(start), end_(end), h_(h) {}

void BezierWarpEngine::RenderLow(PF_InData* in_data, RotateWorld& source, OffsetWorld& output) {
  WarpSampler sampler(in_data, path_, h_, start_, end_, source.Width(), source.Height());
  const PixelRect area = RenderArea(sampler, output);
  if (area.Empty()) return;
  const A_long columns = area.right - area.left + 1;
  for (A_long x = area.left; x <= area.right; ++x) {
    for (A_long y = area.top; y <= area.bottom; ++y) {
      double sx = 0, sy = 0;
      // The source pixel that holds the mapped point (pixel i spans [i, i + 1]), so that the
      // low-quality render lines up with the high-quality one.
      if (sampler.Map(x + 0.5, y + 0.5, &sx, &sy))
        source.CopyPixel(SaturateFloorToInt(sx), SaturateFloorToInt(sy), output, x, y);
    }
    UIPing(in_data, x - area.left, columns);
  }
}

// Works in two passes: the first maps all corners and centres, the second chooses a method for
// each pixel from how many of its five points lie on the band.
void BezierWarpEngine::RenderHigh(PF_InData* in_data, RotateWorld& source, OffsetWorld& output) {
  WarpSampler sampler(in_data, path_, h_, start_, end_, source.Width(), source.Height());
  const PixelRect area = RenderArea(sampler, output);
  if (area.Empty()) return;
  const A_long nx = area.right - area.left + 1, ny = area.bottom - area.top + 1;

  // Each corner is mapped once and shared by the four pixels that meet there.
  Array2D<HQ_Sample> corners(nx + 1, ny + 1, HQ_Sample{});
  // For an area of 100 by 50 pixels this makes 5151 corner and 5000 centre mappings, instead of
  // the 25000 that five separate points a pixel would take.
  Array2D<HQ_Sample> centres(nx, ny, HQ_Sample{});
  for (A_long i = 0; i <= nx; ++i) {
    for (A_long j = 0; j <= ny; ++j) {
      const double x = static_cast<double>(area.left) + i, y = static_cast<double>(area.top) + j;
      corners.At(i, j) = MapSample(sampler, x, y);
      // Corners have one more column and row than pixels, so the last of each has no centre to
      // store.
      if (i < nx && j < ny) centres.At(i, j) = MapSample(sampler, x + 0.5, y + 0.5);
    }
    UIAbortCheck(in_data);
  }

  const bool deep = source.IsDeep();
  for (A_long i = 0; i < nx; ++i) {
    const A_long x = area.left + i;
    for (A_long j = 0; j < ny; ++j) {
      const A_long y = area.top + j;
      const HQ_Sample* four[4] = {&corners.At(i, j), &corners.At(i + 1, j), &corners.At(i, j + 1),
                                  &corners.At(i + 1, j + 1)};
      const HQ_Sample& centre = centres.At(i, j);
      int count = centre.valid ? 1 : 0;
      for (const HQ_Sample* s : four) count += s->valid ? 1 : 0;
      // Counts of 1 to 4 are supersampled anyway, so the cap test is needed just for 0 and 5. Near
      // an end of the band all five points can miss, or all can hit, while the edge still cuts
      // through the pixel. Away from the ends a count of 0 leaves the pixel unwritten.
      const bool near_end = (count == 0 || count == 5) && sampler.Band().NearCap(x, y);
      if ((count >= 1 && count <= 4) || near_end) {
        if (deep)
          Supersample<PF_Pixel16>(sampler, source, output, x, y);
        else
          Supersample<PF_Pixel>(sampler, source, output, x, y);
      } else if (count == 5) {
        double min_x = four[0]->sx, max_x = min_x, min_y = four[0]->sy, max_y = min_y;
        for (const HQ_Sample* s : four) {
          min_x = std::min<double>(min_x, s->sx);
          max_x = std::max<double>(max_x, s->sx);
          min_y = std::min<double>(min_y, s->sy);
          max_y = std::max<double>(max_y, s->sy);
        }
        const double cx = centre.sx, cy = centre.sy;
        // When the centre lies between the extremes this is half their spread: corners from 10 to
        // 14 around a centre at 11 give (3 + 1) / 2 = 2. The floor of 0.1 keeps the averaged area
        // from collapsing where the corners map to almost the same point.
        const double rx = std::max(0.1, (std::fabs(cx - max_x) + std::fabs(cx - min_x)) * 0.5);
        const double ry = std::max(0.1, (std::fabs(cy - max_y) + std::fabs(cy - min_y)) * 0.5);
        source.CopyArea(cx, cy, rx, ry, output, x, y);
      }
    }
    UIAbortCheck(in_data);
  }
}

void BezierWarpEngine::Wireframe(PF_InData* /*in_data*/, RotateWorld& /*source*/, OffsetWorld& output,
                                 const AEColor& colour, A_long columns, A_long rows) {
  path_.CheckInitialized();
  const double L = path_.Length();
  // An empty path or section has no lines to draw, and the negated tests also stop NaN values.
  if (!(L > 0) || !(end_ > start_) || path_.NumCurves() < 1) return;
  // Lines denser than the pixels they cross draw the same picture.
  const A_long c = std::max<A_long>(std::min(columns, SubdivisionWithinPixels(columns, L * (end_ - start_))), 1);
  // Both counts are held to at least 1 because the loops below divide by them.
  const A_long r = std::max<A_long>(std::min(rows, SubdivisionWithinPixels(rows, 2 * h_)), 1);

  // Lines across the band, evenly spaced along the section's length.
  for (A_long i = 0; i <= c; ++i) {
    // With L = 200, a section of 0.25..0.75 and c = 4, the lines stand at lengths 50, 75, 100, 125
    // and 150. Spacing by length rather than by t keeps them even where the curve's speed varies.
    const double s = L * start_ + static_cast<double>(i) * (end_ - start_) * L / c;
    const PathParameter at = path_.ParameterAtLength(s);
    const BezierCurve& curve = path_.Curve(at.segment);
    bool ok0 = false, ok1 = false;
    const Vec2d p0 = BandPoint(curve, at.t, h_, 0, &ok0), p1 = BandPoint(curve, at.t, h_, 1, &ok1);
    if (ok0 && ok1) Line(output, p0, p1, colour);
  }

  // Curves along the band from the section's start to its end; at each joint the curves on
  // the outer side of the bend are closed by an arc around the joint.
  const PathParameter first = path_.ParameterAtLength(L * start_);
  const PathParameter last = path_.ParameterAtLength(L * end_);
  ThickPathHelper joints(path_, h_, true, false);
  for (A_long q = 0; q <= r; ++q) {
    const double f = static_cast<double>(q) / r;
    for (std::int32_t k = first.segment; k <= last.segment; ++k) {
      const BezierCurve& curve = path_.Curve(k);
      // Just the first and last curves of the section are cut at its ends; those between run over
      // their full parameter range.
      const double ta = k == first.segment ? first.t : kBezierTMin;
      const double tb = k == last.segment ? last.t : kBezierTMax;
      DrawOffsetCurve(output, curve, ta, tb, h_, f, colour);
      // The middle curve (f = 0.5) is the path itself and passes through the joint, so it has no
      // gap to close. The section's last curve has no following curve to join.
      if (k == last.segment || k >= joints.NumConnectSquares() || f == 0.5) continue;
      const BezierCurve& next = path_.Curve(k + 1);
      const Vec2d tA = curve.Derivative(kBezierTMax), tB = next.Derivative(kBezierTMin);
      // The sign of the cross product tells which way the path bends. From tangent (1, 0) to (0,
      // 1) it is 1, and the normals go from (0, -h) to (h, 0), so the gap opens on the + side,
      // where f < 0.5.
      const double turn = tA.x * tB.y - tA.y * tB.x;
      const bool outer = (turn < 0 && f > 0.5) || (turn > 0 && f < 0.5);
      if (!outer) continue;
      bool ok_a = false, ok_b = false;
      const Vec2d from = BandPoint(curve, kBezierTMax, h_, f, &ok_a), to = BandPoint(next, kBezierTMin, h_, f, &ok_b);
      if (!ok_a || !ok_b) continue;
      const Vec2d J = joints.Square(k).q0;
      constexpr double kDegrees = 57.29577951308232;
      const double a0 = std::atan2(from.y - J.y, from.x - J.x) * kDegrees;
      // The difference of two angles can exceed half a turn, so it is brought into -180..180 to
      // make the arc take the short way round: from 170 to -170 degrees, -340 becomes 20.
      double sweep = std::atan2(to.y - J.y, to.x - J.x) * kDegrees - a0;
      while (sweep > 180) sweep -= 360;
      while (sweep < -180) sweep += 360;
      CircleScanCallBack<OffsetWorld> plot(output, colour);
      // The radius equals BandPoint's distance from the path, so the arc meets both curve ends: f
      // = 0 gives h and f = 0.25 gives h / 2.
      DrawArc(static_cast<float>(J.x), static_cast<float>(J.y), static_cast<float>(std::fabs(0.5 - f) * 2 * h_),
              static_cast<float>(a0), static_cast<float>(sweep), plot);
    }
  }
}
