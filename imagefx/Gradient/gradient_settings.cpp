/*
 * Turns the host's parameter array into one GradientSettings value, scaling the sizes and the
 * radius to the current downsampling. ReadGradientSettings gathers the switched-on stops and sorts
 * them after the last is added, since the lookups need them in position order. It reads params by
 * position without null checks, so the caller must have checked the entries first.
 */
#include "imagefx/Gradient/gradient_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "imagefx/common/geometry/saturate.h"

namespace {

constexpr double kDegree = 0.017453292519943295;  // π / 180

// size × num / den, den 0 (or a non-positive factor) counting as 1.
A_long Downsampled(A_long size, const PF_RationalScale& s) {
  if (s.den == 0 || s.num <= 0) return size;
  // The product is formed in 64 bits so that it cannot overflow before the division; 1001 at 1/2
  // gives 500.
  return SaturateToInt(static_cast<double>(static_cast<std::int64_t>(size) * s.num / static_cast<std::int64_t>(s.den)));
}

// std::clamp would pass a NaN through, as both of its comparisons are false.
double Held(double v, double lo, double hi) { return std::isnan(v) ? lo : std::clamp(v, lo, hi); }

}  // namespace

GradientSettings ReadGradientSettings(const PF_InData* in_data, PF_ParamDef* const params[], bool deep) {
  GradientSettings g;
  g.deep = deep;
  g.width = Downsampled(in_data->width, in_data->downsample_x);
  g.height = Downsampled(in_data->height, in_data->downsample_y);
  for (int s = 0; s < kGradStopCount; ++s) {
    if (params[GradStopUse(s)]->u.bd.value == 0) continue;
    // The use box's position doubles as the stop's order, which settles ties between equal
    // positions.
    g.stops.Add(MakeGradientStop(params[GradStopColor(s)]->u.cd.value, params[GradStopTransparency(s)]->u.fd.value,
                                 params[GradStopPosition(s)]->u.fd.value, GradStopUse(s), deep));
  }
  g.stops.Sort();
  g.blend = params[kGradBlend]->u.bd.value != 0;
  g.type = GradientTypeOf(params[kGradType]->u.pd.value);
  // Whole degrees (the upper 16 bits of the 16.16 angle) modulo 360.
  A_long degrees = (params[kGradDirection]->u.ad.value >> 16) % 360;
  // The remainder keeps the sign of the angle: −90 stays −90 and becomes 270 here.
  if (degrees < 0) degrees += 360;
  g.direction = degrees * kDegree;
  g.cx = params[kGradCenter]->u.td.x_value / 65536.0;
  g.cy = params[kGradCenter]->u.td.y_value / 65536.0;
  g.cycle = std::clamp<A_long>(params[kGradCycle]->u.sd.value, 1, 800);
  g.tone = MakeToneAdjust(params[kGradBrightness]->u.fs_d.value, params[kGradContrast]->u.fs_d.value);
  g.composite = params[kGradComposite]->u.bd.value != 0;
  g.transfer = GradientTransferMode(params[kGradTransferMode]->u.pd.value);
  g.corner_to_corner = params[kGradCornerToCorner]->u.bd.value != 0;
  g.use_radius = params[kGradUseRadius]->u.bd.value != 0;
  // Radius × 2 / (den x + den y): the radius at the current downsampling.
  const double radius = Held(params[kGradRadius]->u.fs_d.value, 0.0, 10000.0);
  // With both denominators 2, a radius of 100 becomes 100 × 2 / 4 = 50.
  const std::int64_t dens = static_cast<std::int64_t>(in_data->downsample_x.den) + in_data->downsample_y.den;
  g.radius = dens > 0 ? radius * 2.0 / static_cast<double>(dens) : radius;
  return g;
}
