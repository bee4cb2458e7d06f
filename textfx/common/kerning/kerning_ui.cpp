// The kerning-pair user interface: "Kerning Pair" selects a pair, "Kerning Amount" shows and
// edits its amount in "Kerning Data", and the pair slider's range follows the text length.
// Both sliders are supervised; the amount slider is 16.16.
#include <cmath>
#include <cstdint>

#include "textfx/common/entry/handlers.h"
#include "textfx/common/kerning/kerning_data.h"
#include "textfx/common/host/suite_ref.h"

namespace Qor {
namespace {

// amount × 65536 truncated toward zero and saturated to the 16.16 range; false for NaN,
// which leaves the slider as it is.
bool AmountToFixed(float amount, PF_Fixed* fixed) {
  if (std::isnan(amount)) return false;
  const double v = std::trunc(static_cast<double>(amount) * 65536.0);
  if (v >= 2147483647.0) *fixed = INT32_MAX;
  else if (v <= -2147483648.0) *fixed = INT32_MIN;
  else *fixed = static_cast<PF_Fixed>(v);
  return true;
}

// The host positions must name parameters of the array.
bool HasParams(PF_ParamDef* params[], A_long pair_pos, A_long amount_pos, A_long data_pos) {
  return params != nullptr && pair_pos > 0 && amount_pos > 0 && data_pos > 0 && params[pair_pos] != nullptr &&
         params[amount_pos] != nullptr && params[data_pos] != nullptr;
}

// Pair p (1-based) is float p − 1; pairs below 1 have no float.
std::int64_t PairIndex(A_long pair) { return static_cast<std::int64_t>(pair) - 1; }

PF_Err UpdateUI(const QorSuites::SuiteRef& suite, const PF_InData* in_data, A_long position, const PF_ParamDef& def) {
  return suite.As<PF_ParamUtilsSuite1>()->PF_UpdateParamUI(in_data->effect_ref, position, &def);
}

}  // namespace

PF_Err KerningUserChanged(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef*,
                          PF_UserChangedParamExtra* extra, A_long pair_pos, A_long amount_pos, A_long data_pos,
                          bool show_pair) {
  QorSuites::SuiteRef suite(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion1, false);
  if (extra == nullptr || !HasParams(params, pair_pos, amount_pos, data_pos)) return PF_Err_INTERNAL_STRUCT_DAMAGED;
  const A_long pair = params[pair_pos]->u.sd.value;
  if (extra->param_index == pair_pos) {
    ArbDataLock data(in_data, params[data_pos]);
    PF_ParamDef amount = *params[amount_pos];
    PF_Err err = PF_Err_NONE;
    if (AmountToFixed(data.Data().ValueAt(PairIndex(pair)), &amount.u.fd.value))
      err = UpdateUI(suite, in_data, amount_pos, amount);
    if (show_pair) out_data->out_flags |= PF_OutFlag_FORCE_RERENDER;
    return err;
  }
  if (extra->param_index != amount_pos) return PF_Err_NONE;
  if (pair < 1) return PF_Err_NONE;
  const float amount = static_cast<float>(params[amount_pos]->u.fd.value / 65536.0);
  if (PF_Err err = KerningData::SetValue(in_data, &params[data_pos]->u.arb_d.value, PairIndex(pair), amount))
    return err;
  params[data_pos]->uu.change_flags |= PF_ChangeFlag_CHANGED_VALUE;
  out_data->out_flags |= PF_OutFlag_FORCE_RERENDER;
  return PF_Err_NONE;
}

PF_Err KerningUpdateUI(PF_InData* in_data, PF_OutData*, PF_ParamDef* params[], PF_LayerDef*, A_long char_count,
                       A_long pair_pos, A_long amount_pos, A_long data_pos) {
  QorSuites::SuiteRef suite(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion1, false);
  if (!HasParams(params, pair_pos, amount_pos, data_pos)) return PF_Err_INTERNAL_STRUCT_DAMAGED;
  const A_long pairs = char_count >= 2 ? char_count - 1 : 1;
  PF_Err err = PF_Err_NONE;
  if (params[pair_pos]->u.sd.slider_max != pairs) {
    PF_ParamDef pair = *params[pair_pos];
    pair.u.sd.slider_max = pairs;
    err = UpdateUI(suite, in_data, pair_pos, pair);
  }
  if (err != PF_Err_NONE) return err;
  ArbDataLock data(in_data, params[data_pos]);
  PF_ParamDef amount = *params[amount_pos];
  if (AmountToFixed(data.Data().ValueAt(PairIndex(params[pair_pos]->u.sd.value)), &amount.u.fd.value) &&
      amount.u.fd.value != params[amount_pos]->u.fd.value)
    err = UpdateUI(suite, in_data, amount_pos, amount);
  return err;
}

}  // namespace Qor
