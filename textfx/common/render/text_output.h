// The output of a text render before and after its glyph runs: prepared as a copy of the
// input ('PrMr' with Composite On Original) or cleared, and finished by compositing the text
// over the input (Composite On Original) or turning it into straight colour.
#pragma once

#include "hostapi/pf_effect.h"

namespace Qor {

// params[0] is the input layer.
PF_Err PrepareTextOutput(PF_InData* in_data, PF_ParamDef* params[], PF_LayerDef* output, bool composite_on_original);
// On 'PrMr' with Composite On Original the text was drawn over the copied input: nothing more.
void FinishTextOutput(PF_InData* in_data, PF_ParamDef* params[], PF_LayerDef* output, bool composite_on_original);

}  // namespace Qor
