/*
 * Reads and writes a host world through the mapping a derived view supplies. Each access first
 * maps its coordinates; pixel copies and stores then check the bounds themselves, while samples go
 * to the host's samplers as 16.16 values. Copies read in the source world's own depth and hand the
 * pixel to the target's setter, which converts it, so the two worlds may differ in depth.
 */
#include "imagefx/Bendwick/world_wrapper.h"

#include <cmath>
#include <type_traits>

#include "imagefx/common/raster/draw_line.h"
#include "imagefx/common/pixels/pixel_conversion.h"
#include "imagefx/common/pixels/pixel_traits.h"
#include "imagefx/common/worlds/sampling.h"
#include "imagefx/common/geometry/saturate.h"

bool DoubleToFixed(double v, PF_Fixed* out) noexcept {
  // NaN has no place in the 16.16 range, so it is refused before rounding; 1.5 becomes 98304.
  if (std::isnan(v)) return false;
  *out = SaturateToInt(std::round(v * 65536.0));  // halves away from zero
  return true;
}

namespace {

bool Inside(const PF_EffectWorld* w, std::int64_t x, std::int64_t y) {
  // The test runs on the 64-bit coordinates, before callers narrow them to A_long; narrowing first
  // could wrap a far-away pixel into the world.
  return w != nullptr && w->data != nullptr && x >= 0 && y >= 0 && x < w->width && y < w->height;
}

// A pixel of either depth in the depth of To.
template <typename To, typename From>
To InDepth(const From& p) {
  // With if constexpr only the matching branch is instantiated, so a pixel already in the wanted
  // depth passes through without a conversion.
  if constexpr (std::is_same_v<To, From>)
    return p;
  else if constexpr (std::is_same_v<To, PF_Pixel>)
    return Convert16To8(p);
  else
    return Convert8To16(p);
}

template <typename P>
P ReadPixel(const PF_EffectWorld* w, A_long x, A_long y) {
  return WorldRow<P>(w, y)[x];
}

// Clips the line to the world widened by one pixel, so that a line across a far-away
// band costs no more than the world it can reach (Liang-Barsky on the end points).
bool ClipLine(const PF_EffectWorld* w, double& x0, double& y0, double& x1, double& y1) {
  const double lo_x = -1, lo_y = -1, hi_x = w->width, hi_y = w->height;
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  // Side i keeps the part of the line where p[i] × t <= q[i], for left, right, top and bottom in
  // turn. A line from x = −11 to 9 has p[0] = −20 and q[0] = −10, so it enters at t = 0.5, where x
  // is −1.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - lo_x, hi_x - x0, y0 - lo_y, hi_y - y0};
  for (int i = 0; i < 4; ++i) {
    // A line parallel to this side never crosses it: it is wholly out or not limited by it, and
    // dividing by zero is avoided.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      if (r > t1) return false;
      if (r > t0) t0 = r;
    } else {
      if (r < t0) return false;
      if (r < t1) t1 = r;
    }
  }
  // All four ends are worked out before any is stored, since the second end is also measured from
  // the old x0 and y0.
  const double ax = x0 + t0 * dx, ay = y0 + t0 * dy, bx = x0 + t1 * dx, by = y0 + t1 * dy;
  x0 = ax;
  y0 = ay;
  x1 = bx;
  y1 = by;
  return true;
}

}  // namespace

bool WorldWrapper::IsDeep() const { return world_ != nullptr && PF_WorldIsDeep(world_); }

bool WorldWrapper::CopyPixel(A_long x, A_long y, WorldWrapper& target, A_long tx, A_long ty) {
  std::int64_t wx = 0, wy = 0;
  MapPixel(x, y, &wx, &wy);
  // A pixel outside leaves the target as it was and still returns true, so the result does not
  // tell whether anything was written.
  if (!Inside(world_, wx, wy)) return true;
  if (IsDeep())
    target.SetPixel16(ReadPixel<PF_Pixel16>(world_, static_cast<A_long>(wx), static_cast<A_long>(wy)), tx, ty);
  else
    target.SetPixel8(ReadPixel<PF_Pixel>(world_, static_cast<A_long>(wx), static_cast<A_long>(wy)), tx, ty);
  return true;
}

bool WorldWrapper::CopyArea(double x, double y, double rx, double ry, WorldWrapper& target, A_long tx,
                            A_long ty) {
  double wx = 0, wy = 0;
  MapPoint(x, y, &wx, &wy);
  // The radii must turn with the point, or a quarter-turned view would stretch its footprint along
  // the wrong axis.
  MapRadii(&rx, &ry);
  PF_Fixed fx = 0, fy = 0, frx = 0, fry = 0;
  // Radii count by size only, so their sign is dropped. One NaN among the four values leaves the
  // target pixel untouched.
  if (!DoubleToFixed(wx, &fx) || !DoubleToFixed(wy, &fy) || !DoubleToFixed(std::fabs(rx), &frx) ||
      !DoubleToFixed(std::fabs(ry), &fry))
    return true;
  PF_SampPB pb{};
  pb.src = world_;
  pb.x_radius = frx;
  pb.y_radius = fry;
  if (IsDeep()) {
    PF_Pixel16 out{};
    AreaSample16(in_data_, fx, fy, &pb, &out);
    target.SetPixel16(out, tx, ty);
  } else {
    PF_Pixel out{};
    AreaSample8(in_data_, fx, fy, &pb, &out);
    target.SetPixel8(out, tx, ty);
  }
  return true;
}

void WorldWrapper::DrawLine(A_long x0, A_long y0, A_long x1, A_long y1, const AEColor& colour) {
  if (world_ == nullptr || world_->data == nullptr) return;
  std::int64_t wx0 = 0, wy0 = 0, wx1 = 0, wy1 = 0;
  MapPixel(x0, y0, &wx0, &wy0);
  MapPixel(x1, y1, &wx1, &wy1);
  double ax = static_cast<double>(wx0), ay = static_cast<double>(wy0);
  double bx = static_cast<double>(wx1), by = static_cast<double>(wy1);
  // Clipping comes after the mapping because its limits are world pixels, not view ones.
  if (!ClipLine(world_, ax, ay, bx, by)) return;
  // Clipped ends can be fractional and are rounded to the nearest pixel; they may still lie one
  // pixel off the world, at −1 or at its width or height.
  const auto i = [](double v) { return static_cast<A_long>(std::lround(v)); };
  if (IsDeep())
    DrawLine16(i(ax), i(ay), i(bx), i(by), world_, colour.Get16());
  else
    DrawLine8(i(ax), i(ay), i(bx), i(by), world_, colour.Get8());
}

template <typename P>
bool WorldWrapper::StorePixel(const P& pixel, A_long x, A_long y) {
  std::int64_t wx = 0, wy = 0;
  MapPixel(x, y, &wx, &wy);
  // This also rejects a null world, which the row access below relies on.
  if (!Inside(world_, wx, wy)) return false;
  if (IsDeep())
    WorldRow<PF_Pixel16>(world_, static_cast<A_long>(wy))[wx] = InDepth<PF_Pixel16>(pixel);
  else
    WorldRow<PF_Pixel>(world_, static_cast<A_long>(wy))[wx] = InDepth<PF_Pixel>(pixel);
  return true;
}

bool WorldWrapper::SetPixel8(const PF_Pixel& pixel, A_long x, A_long y) { return StorePixel(pixel, x, y); }
bool WorldWrapper::SetPixel16(const PF_Pixel16& pixel, A_long x, A_long y) { return StorePixel(pixel, x, y); }

// The host's point sampler of the world's depth, its result converted to P.
template <typename P>
P WorldWrapper::PointSample(double x, double y) {
  double wx = 0, wy = 0;
  MapPoint(x, y, &wx, &wy);
  PF_Fixed fx = 0, fy = 0;
  if (!DoubleToFixed(wx, &fx) || !DoubleToFixed(wy, &fy)) return P{};
  PF_SampPB pb{};
  pb.src = world_;
  if (IsDeep()) {
    PF_Pixel16 out{};
    PointSample16(in_data_, fx, fy, &pb, &out);
    // The host samples in the world's depth; only the finished pixel is converted to the depth the
    // caller asked for.
    return InDepth<P>(out);
  }
  PF_Pixel out{};
  PointSample8(in_data_, fx, fy, &pb, &out);
  return InDepth<P>(out);
}

PF_Pixel WorldWrapper::Sample8(double x, double y) { return PointSample<PF_Pixel>(x, y); }
PF_Pixel16 WorldWrapper::Sample16(double x, double y) { return PointSample<PF_Pixel16>(x, y); }
