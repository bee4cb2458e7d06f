/*
 * Converts between RGB and HSL by sextants of the hue circle; the gradient blends in HSL between
 * the two calls.
 */
#include "imagefx/Huetrail/hsl_conversion.h"

#include <algorithm>

Hsl RgbToHsl(const Rgb& c) {
  const double max = std::max({c.r, c.g, c.b});
  const double min = std::min({c.r, c.g, c.b});
  Hsl out;
  out.l = (max + min) / 2;
  if (out.l <= 0) return out;
  const double d = max - min;
  // Greys, like black above, return with hue and saturation 0, which also avoids dividing by d =
  // 0.
  if (!(d > 0)) return out;
  out.s = out.l <= 0.5 ? d / (max + min) : d / (2 - max - min);
  const double r = (max - c.r) / d, g = (max - c.g) / d, b = (max - c.b) / d;
  double h;
  // Pure red takes 5 + b with b = 1, hence hue 6 / 6 = 1.
  if (c.r == max)
    h = c.g == min ? 5 + b : 1 - g;
  else if (c.g == max)
    h = c.b == min ? 1 + r : 3 - b;
  else
    h = c.r == min ? 3 + g : 5 - r;
  out.h = h / 6;
  return out;
}

Rgb HslToRgb(const Hsl& c) {
  const double v = c.l <= 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
  if (v <= 0) return {};
  const double m = 2 * c.l - v;
  const double sv = (v - m) / v;
  const double h6 = c.h * 6;
  // Hues lie in 0..1; anything else (NaN too) is read as sextant 0.
  int sextant = h6 >= 0 && h6 < 7 ? static_cast<int>(h6) : 0;
  double f = h6 >= 0 && h6 < 7 ? h6 - sextant : 0;
  // Hue 1 arrives as sextant 6 with f = 0 and is read as sextant 0, red again.
  if (sextant >= 6) {
    sextant = 0;
    f = h6 - 6;
  }
  const double vsf = v * sv * f;
  const double mid1 = m + vsf, mid2 = v - vsf;
  switch (sextant) {
    case 0: return {v, mid1, m};
    case 1: return {mid2, v, m};
    case 2: return {m, v, mid1};
    case 3: return {m, mid2, v};
    case 4: return {mid1, m, v};
    default: return {v, m, mid2};
  }
}
