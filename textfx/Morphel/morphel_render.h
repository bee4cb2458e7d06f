// Morphel's render: the sequence text line by line, each line in a font slot that changes at
// the Font Rate of Change, each character with a size and baseline that change at their own
// rates, replayed from frame 0, drawn through each character's transform.
#pragma once

#include "hostapi/pf_effect.h"

namespace Morphel {

// PF_Cmd_RENDER.
PF_Err Render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

}  // namespace Morphel
