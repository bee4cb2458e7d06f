/*
 * Enables or greys out the parameters that depend on the type by sending altered copies of their
 * definitions to the host. A change of the type runs that update at once, while other changes only
 * request a refresh. When the suite or its update function is absent, the panel stays as it is and
 * no error is returned.
 */
#include "imagefx/Gradient/gradient_ui.h"

#include "imagefx/Gradient/gradient_params.h"
#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/suites/suite_handler.h"

namespace {

struct Enabled {
  bool center, radius, use_radius, corner;
};

Enabled EnabledFor(GradientType type) {
  switch (type) {
    case kGradLinear: return {false, false, false, true};
    case kGradWrapped: return {true, false, false, false};
    default: return {true, true, true, true};  // Circular, Square
  }
}

}  // namespace

PF_Err GradientUpdateParamsUI(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]) {
  if (in_data->pica_basicP == nullptr) {
    out_data->out_flags |= PF_OutFlag_REFRESH_UI;
    return PF_Err_NONE;
  }
  if (params == nullptr || params[kGradType] == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  SuiteHandler suites(in_data->pica_basicP);
  const PF_ParamUtilsSuite1* utils = nullptr;
  try {
    utils = suites.ParamUtilsSuite();
  } catch (const SuiteNotFound&) {
    return PF_Err_NONE;
  }
  if (utils->PF_UpdateParamUI == nullptr) return PF_Err_NONE;
  // A type value outside 1..4 reads as Linear, which leaves only "Corner to Corner" enabled.
  const Enabled on = EnabledFor(GradientTypeOf(params[kGradType]->u.pd.value));
  const struct {
    A_long index;
    bool enabled;
  } updates[] = {{kGradCenter, on.center}, {kGradRadius, on.radius}, {kGradUseRadius, on.use_radius},
                 {kGradCornerToCorner, on.corner}};
  for (const auto& u : updates) {
    if (params[u.index] == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
    // Working on a copy leaves the caller's definition unchanged, and only the disabled bit
    // differs from it.
    PF_ParamDef def = *params[u.index];
    if (u.enabled)
      def.ui_flags &= ~PF_PUI_DISABLED;
    else
      def.ui_flags |= PF_PUI_DISABLED;
    // The first failure ends the loop, and updates already sent stay in effect.
    if (const PF_Err err = utils->PF_UpdateParamUI(in_data->effect_ref, u.index, &def)) return err;
  }
  return PF_Err_NONE;
}

PF_Err GradientUserChangedParam(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                const PF_UserChangedParamExtra* extra) {
  if (extra != nullptr && extra->param_index == kGradType) return GradientUpdateParamsUI(in_data, out_data, params);
  out_data->out_flags |= PF_OutFlag_REFRESH_UI;
  return PF_Err_NONE;
}
