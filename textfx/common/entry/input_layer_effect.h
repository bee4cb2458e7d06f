// The parameter setup and render of an effect whose own parameters and render are not built
// yet: it declares only the input layer and shows the input unchanged.
#pragma once

#include "hostapi/pf_effect.h"

namespace Qor {

// num_params = 1, the input layer (position 0, supplied by the host).
PF_Err InputLayerOnlyParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                 PF_LayerDef* output);
// Copies the input layer to the output.
PF_Err CopyInputRender(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

}  // namespace Qor
