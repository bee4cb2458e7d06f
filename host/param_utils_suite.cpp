// "PF Param Utils Suite" v1: PF_UpdateParamUI reaches the calling instance.
#include "host/host_state.h"

namespace host {
namespace {

PF_Err UpdateParamUI(PF_ProgPtr ref, PF_ParamIndex index, const PF_ParamDef* def) {
  CallContext* c = ContextOf(ref);
  if (!c) return PF_Err_BAD_CALLBACK_PARAM;
  return c->UpdateParamUI(index, def);
}

// Parameter states are not kept by this host: every state is its own and never identical.
PF_Err GetCurrentState(PF_ProgPtr, PF_ParamIndex, const A_long*, const A_long*, void*) {
  return PF_Err_INVALID_CALLBACK;
}
PF_Err AreStatesIdentical(PF_ProgPtr, const void*, const void*, PF_Boolean* same) {
  if (same) *same = false;
  return PF_Err_INVALID_CALLBACK;
}

}  // namespace

void InstallParamUtilsSuite() {
  static const PF_ParamUtilsSuite1 suite = {UpdateParamUI, GetCurrentState, AreStatesIdentical};
  RegisterSuite(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion1, &suite);
}

}  // namespace host
