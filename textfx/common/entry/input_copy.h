// Copying the input layer into the output world: through the host's copy callback over the
// input's extent hint when the host has one, else row by row.
#pragma once

#include "hostapi/pf_effect.h"

namespace Qor {

// Copies params[0]'s layer into output. Worlds of different depth, or a missing layer or
// output, give PF_Err_BAD_CALLBACK_PARAM and leave the output as it was.
PF_Err CopyInputToOutput(PF_InData* in_data, PF_LayerDef* input, PF_LayerDef* output);

}  // namespace Qor
