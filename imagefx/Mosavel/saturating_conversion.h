// Mosavel's roundings of doubles to integers and 16.16 values, built on the saturating
// SaturateToInt, so no conversion is ever undefined; and its 16.16 and ratio reads.
#pragma once

#include <cmath>
#include <cstdint>

#include "hostapi/pf_types.h"
#include "imagefx/common/geometry/saturate.h"

// trunc(v + 0.5), the rounding used for sizes, table entries and the tile offsets (which
// may be negative: -1.5 gives -1).
inline A_long RoundHalfUp(double v) { return SaturateToInt(v + 0.5); }
// Rounded half away from zero.
inline A_long RoundHalfAway(double v) { return SaturateToInt(v < 0 ? v - 0.5 : v + 0.5); }
// v pixels as 16.16, rounded half away from zero and saturated.
inline PF_Fixed ToFixedRounded(double v) { return RoundHalfAway(v * 65536.0); }

inline double FixedToDouble(PF_Fixed f) { return f / 65536.0; }
// The whole part of a 16.16 value, truncated toward zero.
inline A_long FixedWholePart(PF_Fixed f) { return f / 65536; }

inline double RationalToDouble(const PF_RationalScale& r) {
  return r.den == 0 ? 1.0 : static_cast<double>(r.num) / static_cast<double>(r.den);
}
