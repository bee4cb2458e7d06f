// Dravix's render: the stream simulation replayed from frame 0 to the rendered frame with the
// parameters of every replayed frame, then every visible character of every stream drawn and
// composited, so that any frame renders alone and always the same.
#pragma once

#include "hostapi/pf_effect.h"

namespace Dravix {

// PF_Cmd_RENDER: 0, the error of the sequence-data step or of the output's preparation, the
// host's abort result, or PF_Err_OUT_OF_MEMORY when the simulation runs out of memory.
PF_Err Render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

// "Auto-point size/spacing": the font size (pixels) that sets streams streams side by side
// across extent pixels, spacing pixels apart; font_size unchanged when there are no streams.
float AutoFontSize(float extent, A_long streams, float spacing, float font_size);

}  // namespace Dravix
