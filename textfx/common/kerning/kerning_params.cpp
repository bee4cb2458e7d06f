/*
 * Declares the kerning parameters by filling one zeroed PF_ParamDef after another and passing each
 * to the host through Append. AddKerningGroup puts the group markers around them through a
 * ParamDeclaration, but the four parameters bypass that object, so its added() does not count them
 * and its result() does not show their errors.
 */
#include "textfx/common/kerning/kerning_params.h"

#include <cstring>

#include "textfx/common/kerning/kerning_data.h"

namespace Qor {

namespace {

constexpr A_long kSupervisedFlags =
    PF_ParamFlag_SUPERVISE | PF_ParamFlag_COLLAPSE_TWIRLY | PF_ParamFlag_CANNOT_TIME_VARY;  // 0x62

PF_Err Append(PF_InData* in_data, PF_ParamDef& def, PF_ParamType type, const char* name, A_long id) {
  def.param_type = type;
  // Copies at most one byte less than the field, so the terminator comes from the caller having
  // zeroed def.
  std::strncpy(def.name, name, sizeof def.name - 1);
  def.uu.id = id;
  if (in_data == nullptr || in_data->inter.add_param == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  return in_data->inter.add_param(in_data->effect_ref, -1, &def);
}

}  // namespace

PF_Err AddKerningParams(PF_InData* in_data, A_long first_id) {
  PF_ParamDef show;
  std::memset(&show, 0, sizeof show);
  show.u.bd.u.nameptr = "Show Kerning Pair";
  if (PF_Err err = Append(in_data, show, PF_Param_CHECKBOX, "", first_id)) return err;

  PF_ParamDef data;
  std::memset(&data, 0, sizeof data);
  data.flags = PF_ParamFlag_COLLAPSE_TWIRLY;
  data.ui_flags = PF_PUI_NO_ECW_UI;
  // Narrowed to A_short here while Append stores the full A_long, so first_id + 1 must fit in 16
  // bits for the two ids to agree.
  data.u.arb_d.id = static_cast<A_short>(first_id + 1);
  data.u.arb_d.refconPV = reinterpret_cast<void*>(kKerningRefcon);
  if (PF_Err err = KerningData::NewDefault(in_data, &data.u.arb_d.dephault)) return err;
  if (PF_Err err = Append(in_data, data, PF_Param_ARBITRARY_DATA, "Kerning Data", first_id + 1)) {
    if (data.u.arb_d.dephault != nullptr && in_data->utils != nullptr)
      in_data->utils->host_dispose_handle(data.u.arb_d.dephault);
    return err;
  }

  PF_ParamDef pair;
  std::memset(&pair, 0, sizeof pair);
  pair.flags = kSupervisedFlags;
  pair.ui_flags = PF_PUI_STD_CONTROL_ONLY;
  pair.u.sd.valid_min = pair.u.sd.slider_min = 1;
  // A starting range: KerningUpdateUI later sets slider_max to the number of pairs, for example 5
  // for a text of 6 characters.
  pair.u.sd.valid_max = pair.u.sd.slider_max = 100;
  pair.u.sd.value = pair.u.sd.dephault = 1;
  if (PF_Err err = Append(in_data, pair, PF_Param_SLIDER, "Kerning Pair", first_id + 2)) return err;

  PF_ParamDef amount;
  std::memset(&amount, 0, sizeof amount);
  amount.flags = kSupervisedFlags;
  amount.ui_flags = PF_PUI_STD_CONTROL_ONLY;
  // Limits are 16.16, so this is -1000 units. The value and default stay 0 from the memset,
  // matching the single 0 float in the default data.
  amount.u.fd.valid_min = -1000 * 65536;
  amount.u.fd.valid_max = 1000 * 65536;
  amount.u.fd.slider_min = -100 * 65536;
  amount.u.fd.slider_max = 100 * 65536;
  amount.u.fd.precision = 1;
  return Append(in_data, amount, PF_Param_FIX_SLIDER, "Kerning Amount", first_id + 3);
}

PF_Err AddKerningGroup(PF_InData* in_data, ParamDeclaration& list, bool groups, A_long start_id, A_long first_id,
                       A_long end_id) {
  if (groups) list.GroupStart("Kerning", start_id);
  // The kerning adds do not consult list, so an earlier error or a refused start marker has to
  // stop them here.
  if (list.result() != PF_Err_NONE) return list.result();
  if (PF_Err err = AddKerningParams(in_data, first_id)) return err;
  if (groups) list.GroupEnd(end_id);
  return list.result();
}

}  // namespace Qor
