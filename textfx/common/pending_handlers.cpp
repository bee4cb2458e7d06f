// Stand-ins for the command handlers that are not written yet, one block per concern. Each
// does the least that is honest: it makes nothing, keeps nothing and reports success. The
// block of a concern goes away when its real handlers land.
#include "textfx/common/handlers.h"

namespace Qor {

// ==== the text and font dialog (not shown yet: nothing is changed, and nothing is cancelled) ====

PF_Err RunTextDialog(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, const TextDialogResource&) {
  return PF_Err_NONE;
}

// ==== kerning pairs (no effect declares the kerning block yet) ====

PF_Err KerningUserChanged(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, PF_UserChangedParamExtra*,
                          A_long, A_long, A_long, bool) {
  return PF_Err_NONE;
}

PF_Err KerningUpdateUI(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, A_long, A_long, A_long, A_long) {
  return PF_Err_NONE;
}

PF_Err KerningArbCallback(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, PF_ArbParamsExtra*) {
  return PF_Err_NONE;
}

}  // namespace Qor
