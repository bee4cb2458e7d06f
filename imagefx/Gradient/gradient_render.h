// Gradient's render: the gradient drawn into the output's extent, or into a world of its
// own that is then laid over the layer with the chosen transfer mode.
#pragma once

#include "hostapi/pf_effect.h"

// Returns the host's error of any callback unchanged; shows no message of its own.
PF_Err GradientRender(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);
