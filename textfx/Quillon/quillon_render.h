// Quillon's render: the sequence text typed on. Completion, jittered per frame, says how many
// characters show; lines stack downwards and scroll so that the line being typed sits at
// Position; characters appear in reading order, at random or right-aligned (Lefty); text and
// cursor blink.
#pragma once

#include "hostapi/pf_effect.h"

namespace Quillon {

// PF_Cmd_RENDER.
PF_Err Render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

}  // namespace Quillon
