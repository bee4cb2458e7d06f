// Torvane's render: the random history replayed to the frame, then every line laid out,
// placed (straight, vertical or along a path), turned and drawn through the projective glyph
// drawing, and the output finished over the input.
#pragma once

#include "hostapi/pf_effect.h"

namespace Torvane {

PF_Err Render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

}  // namespace Torvane
