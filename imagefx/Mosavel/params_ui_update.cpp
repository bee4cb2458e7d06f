#include "imagefx/Mosavel/params_ui_update.h"

#include <cstring>

#include "imagefx/Mosavel/mosavel_params.h"
#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/suites/suite_handler.h"

namespace {

class UIUpdater {
 public:
  UIUpdater(PF_InData* in_data, PF_ParamDef* params[]) : in_data_(in_data), suites_(in_data->pica_basicP) {
    for (A_long i = 0; i < kMosavelParamCount; ++i) copies_[i] = params[i] != nullptr ? *params[i] : PF_ParamDef{};
  }

  // The host's suite, or null when it has none.
  const PF_ParamUtilsSuite1* Suite() {
    if (!looked_up_) {
      looked_up_ = true;
      try {
        suite_ = suites_.ParamUtilsSuite();
      } catch (const SuiteNotFound&) {
        suite_ = nullptr;
      }
    }
    return suite_;
  }

  PF_ParamDef& Copy(A_long i) { return copies_[i]; }
  A_long Value(A_long i) const { return copies_[i].u.pd.value; }

  PF_Err SetEnabled(A_long i, bool enabled) {
    if (enabled)
      copies_[i].ui_flags &= ~PF_PUI_DISABLED;
    else
      copies_[i].ui_flags |= PF_PUI_DISABLED;
    return Update(i);
  }
  void SetName(A_long i, const char* name) {
    std::strncpy(copies_[i].name, name, sizeof copies_[i].name - 1);
    copies_[i].name[sizeof copies_[i].name - 1] = '\0';
  }
  PF_Err Update(A_long i) {
    const PF_ParamUtilsSuite1* s = Suite();
    if (s == nullptr || s->PF_UpdateParamUI == nullptr) return PF_Err_NONE;
    return s->PF_UpdateParamUI(in_data_->effect_ref, i, &copies_[i]);
  }

 private:
  PF_InData* in_data_;
  SuiteHandler suites_;
  PF_ParamDef copies_[kMosavelParamCount];
  const PF_ParamUtilsSuite1* suite_ = nullptr;
  bool looked_up_ = false;
};

// Border Type 1..5 → which of width, height, colour and layer are enabled.
constexpr bool kBorderEnabled[5][4] = {
    {false, false, false, false},  // "No Border"
    {true, true, true, false},     // "Solid Color"
    {true, true, false, false},    // "Edge Pixels"
    {true, true, false, true},     // "Stretched Image"
    {true, true, false, true},     // "Tiled Image"
};

PF_Err Run(UIUpdater& u, A_long c) {
  PF_Err err = PF_Err_NONE;
  if (c == kUseRotate || c == -1) {
    if ((err = u.SetEnabled(kRotation, u.Value(kUseRotate) != 0))) return err;
  }
  if (c == kUseCrop || c == -1) {
    const bool on = u.Value(kUseCrop) != 0;
    for (A_long i : {kTopLeft, kBottomRight, kPreviewMode})
      if ((err = u.SetEnabled(i, on))) return err;
  }
  if (c == kBorderType || c == -1) {
    const A_long type = u.Value(kBorderType);
    if (type >= 1 && type <= 5) {
      const A_long targets[4] = {kBorderWidth, kBorderHeight, kBorderColor, kBorderLayer};
      for (int k = 0; k < 4; ++k)
        if ((err = u.SetEnabled(targets[k], kBorderEnabled[type - 1][k]))) return err;
    }
  }
  if (c == kUniformBlend || c == -1) {
    if (u.Value(kUniformBlend) != 0) {
      u.SetName(kBlendAmount, "Blend Amount");
      if ((err = u.Update(kBlendAmount))) return err;
      u.SetName(kBlendAmountLR, "");
      if ((err = u.SetEnabled(kBlendAmountLR, false))) return err;
    } else {
      u.SetName(kBlendAmount, "Top / Bottom Blend");
      if ((err = u.Update(kBlendAmount))) return err;
      u.SetName(kBlendAmountLR, "Left / Right Blend");
      if ((err = u.SetEnabled(kBlendAmountLR, true))) return err;
    }
  }
  return err;
}

}  // namespace

PF_Err UpdateMosavelParamsUI(PF_InData* in_data, PF_ParamDef* params[], A_long changed) {
  if (in_data == nullptr || params == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  if (in_data->pica_basicP == nullptr) return PF_Err_NONE;  // no suites at all: nothing to update
  UIUpdater updater(in_data, params);
  return Run(updater, changed);
}
