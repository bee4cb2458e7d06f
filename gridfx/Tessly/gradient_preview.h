// The preview of Tessly's gradient in its custom control ("Gradient", parameter 79): on a
// draw event in the effect window, vertical lines one pixel wide across the control's frame
// in the colours of the gradient at the current time.
#pragma once

#include "gridfx/Tessly/gradient.h"
#include "hostapi/pf_effect.h"
#include "platform/canvas.h"

namespace gridfx::tessly {

// Handles PF_Cmd_EVENT: only a draw event of the effect window over the control area draws;
// anything else returns 0 untouched.
PF_Err gradient_preview_event(PF_InData* in_data, PF_ParamDef* params[], PF_EventExtra* extra);

// Draws a gradient whose stop positions are pixels from the frame's left: the first stop's
// colour up to its position, the mix of each pair of stops in integer steps between them,
// the last stop's colour to the frame's right. Nothing without stops in use.
void draw_gradient_lines(platform::Canvas canvas, const gradient& g, const PF_Rect& frame);

}  // namespace gridfx::tessly
