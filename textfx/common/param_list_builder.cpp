/*
 * Builds parameter definitions and passes them to the host in call order. Each typed method starts
 * from Cleared, fills the union member of its kind and ends in Add, the one place that calls the
 * host. Add keeps the first error, so a caller may issue a whole run of adds and test Error() once
 * at the end.
 */
#include "textfx/common/param_list_builder.h"

#include <cstring>

#include "textfx/common/fixed_conversion.h"

namespace Qor {
namespace {

// The whole definition is zeroed, so fields that a kind does not set reach the host as 0. A null
// name stays empty.
PF_ParamDef Cleared(PF_ParamType type, A_long id, const char* name) {
  PF_ParamDef def;
  std::memset(&def, 0, sizeof(def));
  def.param_type = type;
  def.uu.id = id;
  if (name != nullptr) std::strncpy(def.name, name, PF_MAX_EFFECT_PARAM_NAME_LEN);
  // strncpy writes no terminator when the name fills the limit, so the last element is set here.
  def.name[PF_MAX_EFFECT_PARAM_NAME_LEN] = '\0';
  return def;
}

// Converts to 16.16, where one unit is 65536: 1.5 becomes 98304.
PF_Fixed Fixed(double v) { return To16_16(v, 0); }

}  // namespace

bool ParamListBuilder::Add(const PF_ParamDef& def) {
  if (error_ != PF_Err_NONE) return false;
  if (in_data_ == nullptr || in_data_->inter.add_param == nullptr) {
    // Recorded like a refusal by the host, so later adds stop at the first test too.
    error_ = PF_Err_BAD_CALLBACK_PARAM;
    return false;
  }
  // The host copies the definition and its strings at once.
  PF_ParamDef copy = def;
  error_ = in_data_->inter.add_param(in_data_->effect_ref, -1, &copy);
  if (error_ != PF_Err_NONE) return false;
  // Counted after the host has accepted, so a refused parameter is not included.
  ++added_;
  return true;
}

bool ParamListBuilder::AddCheckbox(A_long id, const char* label, bool on) {
  PF_ParamDef def = Cleared(PF_Param_CHECKBOX, id, "");
  def.u.bd.value = on ? 1 : 0;
  def.u.bd.dephault = on ? 1 : 0;
  // Only the pointer is stored; the label has to stay valid until Add returns.
  def.u.bd.u.nameptr = label;
  return Add(def);
}

bool ParamListBuilder::AddSlider(A_long id, const char* name, A_long valid_min, A_long valid_max, A_long slider_min,
                                 A_long slider_max, A_long dflt) {
  PF_ParamDef def = Cleared(PF_Param_SLIDER, id, name);
  def.u.sd.valid_min = valid_min;
  def.u.sd.valid_max = valid_max;
  def.u.sd.slider_min = slider_min;
  def.u.sd.slider_max = slider_max;
  // The starting value and the default are set alike, so a new effect begins at its default; the
  // other kinds with values do the same.
  def.u.sd.value = dflt;
  def.u.sd.dephault = dflt;
  return Add(def);
}

bool ParamListBuilder::AddFixedSlider(A_long id, const char* name, double valid_min, double valid_max,
                                      double slider_min, double slider_max, double dflt, A_short display_flags) {
  PF_ParamDef def = Cleared(PF_Param_FIX_SLIDER, id, name);
  def.u.fd.valid_min = Fixed(valid_min);
  def.u.fd.valid_max = Fixed(valid_max);
  def.u.fd.slider_min = Fixed(slider_min);
  def.u.fd.slider_max = Fixed(slider_max);
  def.u.fd.value = Fixed(dflt);
  def.u.fd.dephault = Fixed(dflt);
  def.u.fd.precision = PF_Precision_TENTHS;
  def.u.fd.display_flags = display_flags;
  return Add(def);
}

bool ParamListBuilder::AddAngle(A_long id, const char* name, double dflt) {
  PF_ParamDef def = Cleared(PF_Param_ANGLE, id, name);
  def.u.ad.value = Fixed(dflt);
  def.u.ad.dephault = Fixed(dflt);
  return Add(def);
}

bool ParamListBuilder::AddColor(A_long id, const char* name, PF_Pixel dflt) {
  PF_ParamDef def = Cleared(PF_Param_COLOR, id, name);
  def.u.cd.value = dflt;
  def.u.cd.dephault = dflt;
  return Add(def);
}

bool ParamListBuilder::AddPoint(A_long id, const char* name, double x_percent, double y_percent) {
  PF_ParamDef def = Cleared(PF_Param_POINT, id, name);
  // 50 per cent is stored as 50 × 65536 = 3276800, not as a fraction of 1.
  def.u.td.x_dephault = Fixed(x_percent);
  def.u.td.y_dephault = Fixed(y_percent);
  def.u.td.x_value = def.u.td.x_dephault;
  def.u.td.y_value = def.u.td.y_dephault;
  return Add(def);
}

bool ParamListBuilder::AddPopup(A_long id, const char* name, A_short num_choices, A_short dflt, const char* names) {
  PF_ParamDef def = Cleared(PF_Param_POPUP, id, name);
  // Has to match the number of items in names: "a|b|c" needs 3, with dflt from 1 to 3.
  def.u.pd.num_choices = num_choices;
  def.u.pd.dephault = dflt;
  def.u.pd.value = dflt;
  def.u.pd.u.namesptr = names;
  return Add(def);
}

bool ParamListBuilder::AddPath(A_long id, const char* name) {
  return Add(Cleared(PF_Param_PATH, id, name));
}

// Parameters added from here up to the matching AddGroupEnd belong to the group, so starts and
// ends must pair up.
bool ParamListBuilder::AddGroupStart(A_long id, const char* name) {
  return Add(Cleared(PF_Param_GROUP_START, id, name));
}

bool ParamListBuilder::AddGroupEnd(A_long id) { return Add(Cleared(PF_Param_GROUP_END, id, "")); }

}  // namespace Qor
