// One-pixel lines by integer Bresenham, both end points drawn, clipped pixel by pixel to
// the world; each pixel is stored whole.
#pragma once

#include "hostapi/pf_world.h"

void DrawLine8(A_long x0, A_long y0, A_long x1, A_long y1, PF_EffectWorld* world, const PF_Pixel& pixel);
void DrawLine16(A_long x0, A_long y0, A_long x1, A_long y1, PF_EffectWorld* world, const PF_Pixel16& pixel);
