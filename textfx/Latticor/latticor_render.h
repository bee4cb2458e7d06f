// Latticor's render: the grid replayed to the frame, then every row placed (flow, spacing,
// jitter, magnifiers) and drawn through the affine glyph drawing, and the output finished.
#pragma once

#include "hostapi/pf_effect.h"

namespace Latticor {

PF_Err Render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

}  // namespace Latticor
