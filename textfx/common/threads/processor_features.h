// The processor features handed to the glyph renderer, read once per drawing pass: a mask
// with bit 0 MMX, 1 Enhanced MMX, 2 CMOV, 3 3DNow!, 4 Enhanced 3DNow!, 5 SSE, 6 SSE2, 7 SSE3.
#pragma once

#include "hostapi/pf_types.h"

namespace Qor {

enum : A_u_long { kCpuFeatureCount = 8 };

// This processor's mask; the SSE bits only when the operating system saves SSE state.
A_u_long CpuFeatures();

// "MMX", "Enhanced MMX", "CMOV", "3DNow!", "Enhanced 3DNow!", "SSE", "SSE2", "SSE3" for bits
// 0 to 7; null for any other bit.
const char* CpuFeatureName(A_u_long bit);

}  // namespace Qor
