// Bendwick's RENDER: checks the mask, clears the output, wraps the warped layer in a
// rotating view and the output in an offset view, lets the chosen warp engine draw the
// chosen output view and, when asked, lays the result over the input layer.
#pragma once

#include "hostapi/pf_effect.h"

PF_Err BendwickRender(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);
