// Saturating conversions of floating-point values to 32-bit integers, 26.6 and 16.16 fixed
// point: a value past the 32-bit range is held at its end, and a NaN leaves the target as it
// was, so that no conversion is undefined.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Qor {

// v truncated toward zero and held to int32; NaN keeps fallback.
inline int32_t SaturateToInt32(double v, int32_t fallback) {
  if (std::isnan(v)) return fallback;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// Pixels to 26.6 (v × 64), truncated toward zero, saturated; NaN keeps fallback.
inline int32_t PixelsTo26_6(double v, int32_t fallback) { return SaturateToInt32(v * 64.0, fallback); }

// A value to 16.16 (v × 65536), truncated toward zero, saturated; NaN keeps fallback.
inline int32_t To16_16(double v, int32_t fallback) { return SaturateToInt32(v * 65536.0, fallback); }

// A 64-bit sum held to int32 (pen positions accumulate in 64 bits and are stored in 32).
inline int32_t ClampToInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace Qor
