/*
 * Samples i / n, which starts at 0 and never reaches 1, directly or through a half cosine.
 */
#include "imagefx/Mosavel/fade_table.h"

#include <cmath>
#include <numbers>

Array1D<std::int32_t> MakeFadeTable(std::int32_t n, int fading, std::int32_t full_scale) {
  Array1D<std::int32_t> table;
  if (n < 1) return table;
  table.Resize(n, 0);
  for (std::int32_t i = 0; i < n; ++i) {
    const double f = static_cast<double>(i) / n;
    // n = 4 at 255 gives 0, 64, 128, 191 linear and 0, 37, 128, 218 smooth.
    const double share = fading == kSmoothFade ? (std::cos(f * std::numbers::pi + std::numbers::pi) + 1.0) * 0.5 : f;
    // Both forms stay within 0..full scale, so the conversion cannot overflow.
    table.At(i) = static_cast<std::int32_t>(share * full_scale + 0.5);
  }
  return table;
}
