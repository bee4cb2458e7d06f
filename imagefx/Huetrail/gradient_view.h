// The gradient views of "Output View": a strip of the gradient, framed in white, with a
// marker above it for each active dot, drawn across the world ("hoz") or into a scratch
// world turned a quarter turn onto the output ("vert").
#pragma once

#include "hostapi/pf_effect.h"
#include "imagefx/Huetrail/gradient.h"

// Strip, frame and markers within a world of width W and height H (pixels, inclusive).
struct GradientViewLayout {
  A_long stripLeft, stripRight, stripTop, stripBottom;
  A_long frameLeft, frameRight, frameTop, frameBottom;
  A_long markerSize;
};
GradientViewLayout LayoutGradientView(A_long width, A_long height);

// Draws the view into world (8 or 16 bits).
void DrawGradientView(PF_EffectWorld* world, Gradient& gradient);
// Draws the view into a scratch world of the output's size turned a quarter turn and copies
// it onto output, so that the gradient runs from top to bottom.
void DrawVerticalGradientView(PF_InData* in_data, PF_EffectWorld* output, Gradient& gradient);
