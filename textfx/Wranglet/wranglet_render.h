// Wranglet's render: the history of targets replayed from frame 0 to the frame rendered,
// then the characters on screen laid out at "Text Position" and drawn in their own colour,
// size, opacity and font.
#pragma once

#include "hostapi/pf_effect.h"

namespace Wranglet {

// PF_Cmd_RENDER. The sequence data's error is returned at once; a missing main font or an
// empty text leaves the output cleared (or the input, on 'PrMr' with "Composite On Original").
PF_Err Render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

}  // namespace Wranglet
