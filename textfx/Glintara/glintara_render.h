// Glintara's render: the sequence text set line by line and piece by piece, animated by the
// random history and the five effect windows, placed straight, on a preset path or on a mask,
// and drawn by the shared glyph drawing into the output world.
#pragma once

#include "hostapi/pf_effect.h"

namespace Glintara {

// PF_Cmd_RENDER.
PF_Err Render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

}  // namespace Glintara
