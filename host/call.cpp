// Calls: from an effect_ref back to the effect and instance.
#include "host/call.h"

#include "host/instance.h"

namespace host {

Call* CallOf(PF_ProgPtr effect_ref) { return dynamic_cast<Call*>(ContextOf(effect_ref)); }

const std::vector<Mask>& Call::Masks() const {
  static const std::vector<Mask> kNone;
  return instance ? instance->Masks() : kNone;
}

PF_Err Call::UpdateParamUI(PF_ParamIndex index, const PF_ParamDef* def) {
  if (!instance) return PF_Err_BAD_CALLBACK_PARAM;
  return instance->ApplyUpdateParamUI(*this, index, def);
}

}  // namespace host
