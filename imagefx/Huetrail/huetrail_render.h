// Huetrail's PF_Cmd_RENDER: the settings and the gradient from the parameters, then by
// "Output View" the stroke along the path composited with the layer, or a view of the
// gradient. Errors are mapped to the host's result and message here.
#pragma once

#include "hostapi/pf_effect.h"

PF_Err HuetrailRender(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) noexcept;
