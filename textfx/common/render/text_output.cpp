/*
 * Turns the host check and the composite check box into the flags of the compositing functions,
 * with params[0] as the input world. Both calls of one render need the same check box value,
 * because the second relies on how the first prepared the output.
 */
#include "textfx/common/render/text_output.h"

#include "textfx/common/render/world_compositing.h"

namespace Qor {

namespace {

bool IsPremiere(const PF_InData* in_data) { return in_data != nullptr && in_data->appl_id == PF_FourCC("PrMr"); }

PF_EffectWorld* InputWorld(PF_ParamDef* params[]) {
  return params != nullptr && params[0] != nullptr ? &params[0]->u.ld : nullptr;
}

}  // namespace

PF_Err PrepareTextOutput(PF_InData* in_data, PF_ParamDef* params[], PF_LayerDef* output, bool composite_on_original) {
  return CopyInputOrClearOutput(in_data, InputWorld(params), output, IsPremiere(in_data), composite_on_original);
}

void FinishTextOutput(PF_InData* in_data, PF_ParamDef* params[], PF_LayerDef* output, bool composite_on_original) {
  CompositeWorldOver(in_data, InputWorld(params), output, IsPremiere(in_data) && composite_on_original,
                     composite_on_original);
}

}  // namespace Qor
