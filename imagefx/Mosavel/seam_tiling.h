// The seamless pattern: the output pixel at (x, y) from the tiling record, with the copies
// of the tile repeated (or mirrored) at the periods and cross-faded across their overlaps.
#pragma once

#include "hostapi/pf_effect.h"
#include "imagefx/Mosavel/tiling_data.h"

// The pattern pixel at output position (x, y); the tile must have pixels. Throws what the
// seam blends throw (host transfer failures).
PF_Pixel PatternPixel(TilingData& data, A_long x, A_long y, const PF_Pixel&);
PF_Pixel16 PatternPixel(TilingData& data, A_long x, A_long y, const PF_Pixel16&);

// Iteration functions (refcon: a TilingData). Without a tile they leave the pixel as it is;
// an AEException ends them with its code, anything else with 1.
PF_Err PatternPixel8(void* refcon, A_long x, A_long y, PF_Pixel* in, PF_Pixel* out);
PF_Err PatternPixel16(void* refcon, A_long x, A_long y, PF_Pixel16* in, PF_Pixel16* out);

// The same with the pattern position shifted by a fixed amount (refcon: a ShiftedPattern),
// for the scratch world of a rotated pattern.
struct ShiftedPattern {
  TilingData* data;
  A_long dx, dy;
};
PF_Err ShiftedPatternPixel8(void* refcon, A_long x, A_long y, PF_Pixel* in, PF_Pixel* out);
PF_Err ShiftedPatternPixel16(void* refcon, A_long x, A_long y, PF_Pixel16* in, PF_Pixel16* out);
