// Phosvel's render: a simulated text screen. Lines of the text, or of random characters, are
// written at Display Speed, scroll, are overwritten and change their characters; text and
// cursor blink. The screen is replayed from frame 0 on every render.
#pragma once

#include "hostapi/pf_effect.h"

namespace Phosvel {

// PF_Cmd_RENDER.
PF_Err Render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

}  // namespace Phosvel
