// The bordered tile: Mosavel's tile framed by a border of one of five kinds, built pixel by
// pixel inside an iteration over the bordered world (tile size plus the four border sizes).
#pragma once

#include "hostapi/pf_effect.h"
#include "imagefx/common/pixels/ae_color.h"

enum BorderKind : int { kNoBorder = 0, kSolidColor = 1, kEdgePixels = 2, kStretchedImage = 3, kTiledImage = 4 };

struct BorderRequest {
  const PF_EffectWorld* tile = nullptr;       // scaled and cropped tile, with pixels
  const PF_EffectWorld* stretched = nullptr;  // "Stretched Image": the border layer at the bordered size
  int kind = kNoBorder;
  AEColor colour;                             // "Border Color"
  A_long left = 0, right = 0, top = 0, bottom = 0;  // border sizes, pixels
  A_long width = 0, height = 0;                     // the bordered world
};

// Iteration functions (refcon: a BorderRequest); they never stop the iteration.
PF_Err BorderedTilePixel8(void* refcon, A_long x, A_long y, PF_Pixel* in, PF_Pixel* out);
PF_Err BorderedTilePixel16(void* refcon, A_long x, A_long y, PF_Pixel16* in, PF_Pixel16* out);
