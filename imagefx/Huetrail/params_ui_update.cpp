#include "imagefx/Huetrail/params_ui_update.h"

#include "imagefx/Huetrail/huetrail_params.h"
#include "imagefx/common/host/host_info.h"
#include "imagefx/common/suites/suite_handler.h"
#include "imagefx/common/memory/array1d.h"

namespace {

constexpr A_long kGroupEntries = 5;  // group start, Activate, Point, Handle, group end

// One group g: the five records copied, Point and Handle enabled by Activate and handed to
// the host; the first host failure ends the group.
PF_Err UpdatePointGroup(PF_InData* in_data, SuiteHandler& suites, PF_ParamDef* params[], A_long g) {
  Array1D<PF_ParamDef> copies(kGroupEntries, PF_ParamDef{});
  for (A_long i = 0; i < kGroupEntries; ++i)
    if (params[g + i] != nullptr) copies.At(i) = *params[g + i];
  const bool active = copies.At(kPointActivate).u.bd.value != 0;
  for (A_long i : {kPointPoint, kPointHandle}) {
    if (active)
      copies.At(i).ui_flags &= ~PF_PUI_DISABLED;
    else
      copies.At(i).ui_flags |= PF_PUI_DISABLED;
  }
  const PF_ParamUtilsSuite1* utils = suites.ParamUtilsSuite();
  if (utils->PF_UpdateParamUI == nullptr) return PF_Err_NONE;
  for (A_long i : {kPointPoint, kPointHandle}) {
    if (PF_Err err = utils->PF_UpdateParamUI(in_data->effect_ref, g + i, &copies.At(i))) return err;
  }
  return PF_Err_NONE;
}

}  // namespace

PF_Err UpdateHuetrailParamsUI(PF_InData* in_data, PF_ParamDef* params[], A_long changed) noexcept {
  try {
    if (in_data == nullptr || params == nullptr) return PF_Err_NONE;
    SuiteHandler suites(in_data->pica_basicP);
    if (!HostSupportsPaths()) {
      for (int k = 1; k <= kPointGroups; ++k) {
        const A_long g = PointGroupPosition(k);
        if (changed == g + kPointActivate || changed == -1) UpdatePointGroup(in_data, suites, params, g);
      }
    }
    suites.Close();
  } catch (...) {
    // SuiteNotFound and every other failure leave the controls as they were.
  }
  return PF_Err_NONE;
}
