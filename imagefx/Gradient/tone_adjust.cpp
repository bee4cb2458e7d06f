/*
 * Turns the two slider values into the 16.16 amounts that AdjustChannel applies; a contrast slider
 * of 50 gives k = 0.5, then 1.5³ = 3.375, stored as 221184.
 */
#include "imagefx/Gradient/tone_adjust.h"

#include <cmath>

#include "imagefx/common/geometry/saturate.h"

namespace {

double Slider(double v) {
  if (std::isnan(v)) return 0.0;
  return std::clamp(v, -100.0, 100.0);
}

// 16.16, rounded half away from zero.
std::int32_t Fixed(double v) { return SaturateToInt(std::round(v * 65536.0)); }

}  // namespace

ToneAdjust MakeToneAdjust(double brightness_slider, double contrast_slider) noexcept {
  ToneAdjust t;
  t.brightness = Fixed(Slider(brightness_slider) * 0.01);
  double k = Slider(contrast_slider) * 0.01;
  if (k > 0) k = (3 * k) * (3 * k) * (3 * k);
  t.contrast = Fixed(k);
  return t;
}
