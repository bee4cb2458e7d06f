// Gradient's brightness and contrast, applied to the red, green and blue of every pixel
// after the colour lookup (alpha unchanged). Both amounts are 16.16: brightness −1..1,
// contrast −1..27 (positive contrast is (3k)³ of the slider's k).
#pragma once

#include <algorithm>
#include <cstdint>

#include "imagefx/Gradient/stop_table.h"
#include "imagefx/common/pixels/pixel_traits.h"

struct ToneAdjust {
  std::int32_t brightness = 0;  // 16.16
  std::int32_t contrast = 0;    // 16.16
};

// From the sliders (−100..100, held there; NaN counts as 0): b = slider × 0.01 and
// k = slider × 0.01, k = (3k)³ when k > 0, both as 16.16 rounded half away from zero.
ToneAdjust MakeToneAdjust(double brightness_slider, double contrast_slider) noexcept;

template <typename P>
std::int32_t AdjustChannel(const ToneAdjust& t, std::int32_t c) {
  constexpr std::int64_t top = PixelTraits<P>::kMax;  // 255 or 0x8000
  std::int64_t v = c;
  const std::int64_t b = t.brightness, k = t.contrast;
  if (b < 0)
    v = (v * (0x10000 + b)) >> 16;
  else if (b > 0)
    v = v + (((top - v) * b) >> 16);
  if constexpr (PixelTraits<P>::kDeep) {
    const std::int64_t s = (k >> 8) * (v - 0x4000);
    v = v > 16384 ? v + (s >> 8) : v - ((-s) >> 8);
  } else {
    v = v >= 128 ? v + ((k * (v - 127)) >> 16) : v - (((128 - v) * k) >> 16);
  }
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, top));
}

template <typename P>
P AdjustedPixel(const ToneAdjust& t, const GradientColor& c) {
  using C = typename PixelTraits<P>::Channel;
  constexpr std::int32_t top = PixelTraits<P>::kMax;
  return P{static_cast<C>(std::clamp(c.alpha, 0, top)), static_cast<C>(AdjustChannel<P>(t, c.red)),
           static_cast<C>(AdjustChannel<P>(t, c.green)), static_cast<C>(AdjustChannel<P>(t, c.blue))};
}
