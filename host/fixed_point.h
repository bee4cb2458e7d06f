// Saturating conversions from floating point to the API's integer forms (16.16, 32-bit).
// NaN converts to 0.
#pragma once

#include <cmath>
#include <cstdint>

#include "hostapi/pf_types.h"

namespace host {

inline A_long SaturateLong(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<A_long>(std::lround(v));
}

// 16.16 from a real number.
inline PF_Fixed FixedFromDouble(double v) { return SaturateLong(v * 65536.0); }
inline double DoubleFromFixed(PF_Fixed f) { return f / 65536.0; }

}  // namespace host
