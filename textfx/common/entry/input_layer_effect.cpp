/*
 * Declares a single parameter, the input layer, and renders by passing that layer to
 * CopyInputToOutput, which refuses the null input that results from missing params.
 */
#include "textfx/common/entry/input_layer_effect.h"

#include "textfx/common/entry/input_copy.h"

namespace Qor {

PF_Err InputLayerOnlyParamsSetup(PF_InData*, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  out_data->num_params = 1;
  return PF_Err_NONE;
}

PF_Err CopyInputRender(PF_InData* in_data, PF_OutData*, PF_ParamDef* params[], PF_LayerDef* output) {
  PF_LayerDef* input = params != nullptr && params[0] != nullptr ? &params[0]->u.ld : nullptr;
  return CopyInputToOutput(in_data, input, output);
}

}  // namespace Qor
