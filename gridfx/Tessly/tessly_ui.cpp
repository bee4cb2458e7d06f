// Outline parameters by shape, and the dispatch of Tessly's user-interface commands.
#include "gridfx/Tessly/tessly_ui.h"

#include "gridfx/Tessly/gradient_preview.h"
#include "gridfx/Tessly/tessly_params.h"

namespace gridfx::tessly {

namespace {

// "PF Param Utils Suite" version 1, released when the guard goes.
class param_utils_guard {
 public:
  // Leaves suite_ null when the suite cannot be had, so callers test get() rather than an error
  // code.
  explicit param_utils_guard(PF_InData* in_data) : basic_(in_data->pica_basicP) {
    if (basic_ == nullptr || basic_->AcquireSuite == nullptr) return;
    const void* suite = nullptr;
    if (basic_->AcquireSuite(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion1, &suite) == kSPNoError && suite != nullptr) {
      suite_ = static_cast<const PF_ParamUtilsSuite1*>(suite);
    } else if (suite != nullptr) {
      // A pointer delivered together with an error is given back here; suite_ stays null, so the
      // destructor does not release it a second time.
      basic_->ReleaseSuite(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion1);
    }
  }
  // A non-null suite_ implies a non-null basic_, because the constructor returns before acquiring
  // when basic_ is null.
  ~param_utils_guard() {
    if (suite_ != nullptr) basic_->ReleaseSuite(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion1);
  }
  // A copy would release the same acquisition twice.
  param_utils_guard(const param_utils_guard&) = delete;
  param_utils_guard& operator=(const param_utils_guard&) = delete;
  const PF_ParamUtilsSuite1* get() const { return suite_; }

 private:
  SPBasicSuite* basic_;
  const PF_ParamUtilsSuite1* suite_ = nullptr;
};

PF_Err shape_changed(PF_InData* in_data, PF_ParamDef* params[]) {
  param_utils_guard utils(in_data);
  // Without the suite the controls keep their present state, and the command still succeeds.
  if (utils.get() == nullptr || utils.get()->PF_UpdateParamUI == nullptr) return PF_Err_NONE;
  const bool enabled = shape_has_outline(params[kShape]->u.pd.value);
  // Both ends are included, so the outline and jitter rows must stay adjacent in the table.
  for (int index = kOutlines; index <= kJitterRateRandomness; ++index) {
    // Works on a copy, leaving the host's own definition unchanged.
    PF_ParamDef def = *params[index];
    // Only the disabled bit changes; other interface flags pass through.
    def.ui_flags = enabled ? (def.ui_flags & ~PF_PUI_DISABLED) : (def.ui_flags | PF_PUI_DISABLED);
    utils.get()->PF_UpdateParamUI(in_data->effect_ref, index, &def);
  }
  return PF_Err_NONE;
}

}  // namespace

// Values are places in the Shape popup: 3 (Diamond) and 19 (triangle) give true, 18 (A) and 23 (64
// sides) false.
bool shape_has_outline(A_long shape_value) {
  return (shape_value >= 1 && shape_value <= 3) || (shape_value >= 19 && shape_value <= 22);
}

PF_Err ui_command(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef*,
                  void* extra) {
  if (in_data == nullptr || params == nullptr) return PF_Err_NONE;
  switch (cmd) {
    case PF_Cmd_USER_CHANGED_PARAM: {
      const auto* changed = static_cast<const PF_UserChangedParamExtra*>(extra);
      // Missing details are handled like a change of a parameter other than Shape.
      if (changed == nullptr || changed->param_index != kShape) {
        // A gradient position (or anything else supervised): the preview is drawn again.
        if (out_data != nullptr) out_data->out_flags |= PF_OutFlag_REFRESH_UI;
        return PF_Err_NONE;
      }
      return shape_changed(in_data, params);
    }
    case PF_Cmd_UPDATE_PARAMS_UI:
      return shape_changed(in_data, params);
    case PF_Cmd_EVENT:
      return gradient_preview_event(in_data, params, static_cast<PF_EventExtra*>(extra));
    default:
      return PF_Err_NONE;
  }
}

}  // namespace gridfx::tessly
