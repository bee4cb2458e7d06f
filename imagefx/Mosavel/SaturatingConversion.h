// Conversions of Mosavel's doubles to integers and 16.16 values that saturate at the
// 32-bit range and turn NaN into the fallback, so no conversion is ever undefined.
#pragma once

#include <cmath>
#include <cstdint>

#include "hostapi/pf_types.h"

// trunc(v) within INT32_MIN..INT32_MAX; NaN gives fallback.
inline A_long TruncToLong(double v, A_long fallback = 0) {
  if (std::isnan(v)) return fallback;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<A_long>(v);
}
// trunc(v + 0.5), the rounding used for sizes and table entries (v ≥ 0).
inline A_long RoundHalfUp(double v) { return TruncToLong(v + 0.5); }
// Rounded half away from zero.
inline A_long RoundHalfAway(double v) { return TruncToLong(v < 0 ? v - 0.5 : v + 0.5); }
// v pixels as 16.16, rounded half away from zero and saturated.
inline PF_Fixed ToFixedRounded(double v) { return RoundHalfAway(v * 65536.0); }

inline double FixedToDouble(PF_Fixed f) { return f / 65536.0; }
// The whole part of a 16.16 value, truncated toward zero.
inline A_long FixedWholePart(PF_Fixed f) { return f / 65536; }

inline double RationalToDouble(const PF_RationalScale& r) {
  return r.den == 0 ? 1.0 : static_cast<double>(r.num) / static_cast<double>(r.den);
}
