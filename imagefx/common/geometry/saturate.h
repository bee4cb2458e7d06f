// Saturating conversions for the image tools' geometry: a double becomes a 32-bit integer
// truncated toward zero (or floored) with values past the range held at its ends and NaN
// giving a fallback; 32-bit pixel bounds are widened without overflow.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// (int)v, truncated toward zero; NaN gives fallback.
inline std::int32_t SaturateToInt(double v, std::int32_t fallback = 0) {
  if (std::isnan(v)) return fallback;
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v);
}

// floor(v) as a 32-bit integer; NaN gives fallback.
inline std::int32_t SaturateFloorToInt(double v, std::int32_t fallback = 0) {
  return std::isnan(v) ? fallback : SaturateToInt(std::floor(v));
}

// a + b held inside the 32-bit range (pixel bounds widened by a band or a margin).
inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(sum);
}
