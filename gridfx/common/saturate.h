// Saturating conversions of doubles to the grid generators' integer fields (int, 16-bit
// rectangle coordinates, 64-bit pixel loops): truncated toward zero unless named floor, a
// value past the range held at its end, a NaN giving the fallback, so that no conversion is
// undefined.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace gridfx {

template <class Int>
Int saturate_to(double v, Int fallback = 0) {
  if (std::isnan(v)) return fallback;
  constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
  if (v <= lo) return std::numeric_limits<Int>::min();
  if (v >= hi) return std::numeric_limits<Int>::max();
  return static_cast<Int>(v);
}

inline int saturate_int(double v, int fallback = 0) { return saturate_to<int32_t>(v, fallback); }
inline int16_t saturate_short(double v, int16_t fallback = 0) { return saturate_to<int16_t>(v, fallback); }
// Rounded toward minus infinity, saturated to int64 (pixel and sub-sample coordinates).
inline int64_t saturate_floor(double v, int64_t fallback = 0) {
  return std::isnan(v) ? fallback : saturate_to<int64_t>(std::floor(v), fallback);
}

}  // namespace gridfx
