// The fade across a seam: for each of the n pixels of an overlap band, how much of the copy
// itself shows (0 at the band's start, below full scale at its end), linear or smooth
// (a half cosine), in 0..255 or 0..32768.
#pragma once

#include <cstdint>

#include "imagefx/common/memory/array1d.h"

enum FadingFunction : int { kLinearFade = 0, kSmoothFade = 1 };

// n entries (none for n < 1), full scale = 255 or 32768.
Array1D<std::int32_t> MakeFadeTable(std::int32_t n, int fading, std::int32_t full_scale);
