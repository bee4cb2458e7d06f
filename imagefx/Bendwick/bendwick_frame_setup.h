// Bendwick's FRAME_SETUP: grows the output buffer to hold the whole band (and the input
// layer when combining) and moves the output's origin to match.
#pragma once

#include "hostapi/pf_effect.h"

PF_Err BendwickFrameSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]);
