// RenderTextOverOutput: the render of the text effects that draw their text into a prepared
// output (the sequence record refreshed, the output copied or cleared; then, only when the
// first font slot has an open face, the text drawn and the output finished).
#pragma once

#include "hostapi/pf_effect.h"
#include "textfx/common/host/host_adaptation.h"
#include "textfx/common/sequence/sequence_data.h"

namespace Qor {

// Draws the effect's text into output.
using TextDrawing = PF_Err (*)(PF_InData* in_data, PF_ParamDef* params[], PF_LayerDef* output,
                               SequenceData& sequence);

// font_slots and option_flag are the effect's sequence row constants (as SequenceResetup takes
// them); composite_position is the position of its "Composite On Original" check box. The first
// error is returned as it is; std::bad_alloc is PF_Err_OUT_OF_MEMORY.
PF_Err RenderTextOverOutput(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                            int font_slots, int option_flag, ParamIndexTable table, A_long composite_position,
                            TextDrawing draw);

}  // namespace Qor
