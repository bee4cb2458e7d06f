// The values of the parameters the host passed with the call in progress (the current time),
// read by full-list position through the effect's index table, in the units the renders use.
#pragma once

#include "hostapi/pf_effect.h"
#include "textfx/common/host/host_adaptation.h"

namespace Qor {

// The host's parameter at a full-list position, or null when the array has no such entry.
const PF_ParamDef* ParamAt(const PF_InData* in_data, ParamIndexTable table, PF_ParamDef* params[], A_long position);

// A fixed slider: the 16.16 value × 2^-16 (0 without the parameter).
float FixedParam(const PF_InData* in_data, ParamIndexTable table, PF_ParamDef* params[], A_long position);
// A slider or popup: the 32-bit value (0 without the parameter).
A_long IntParam(const PF_InData* in_data, ParamIndexTable table, PF_ParamDef* params[], A_long position);
// An angle in radians (16.16 degrees × π / 180).
float AngleParamRadians(const PF_InData* in_data, ParamIndexTable table, PF_ParamDef* params[], A_long position);
// An angle in degrees.
float AngleParamDegrees(const PF_InData* in_data, ParamIndexTable table, PF_ParamDef* params[], A_long position);
// A colour (transparent black without the parameter).
PF_Pixel ColorParam(const PF_InData* in_data, ParamIndexTable table, PF_ParamDef* params[], A_long position);
// A point in layer pixels (the host's, downsampled), on every host: those that give points as
// fractions of the layer have them scaled by the input layer's size, as CheckoutPointAt does.
void PointParam(const PF_InData* in_data, ParamIndexTable table, PF_ParamDef* params[], A_long position, float* x,
                float* y);
// A path parameter's mask id (0: no mask chosen, or no parameter).
PF_PathID PathIdParam(const PF_InData* in_data, ParamIndexTable table, PF_ParamDef* params[], A_long position);

}  // namespace Qor
