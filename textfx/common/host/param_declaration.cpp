/*
 * Builds parameter definitions one at a time and hands them to the host in the order of the calls.
 * The typed methods start from a zeroed definition made by Begin, fill in the part of the union
 * that belongs to their type and pass it to Add. Add remembers the first error and ignores what
 * follows, so a caller can declare the whole list and look at the result once. The call order
 * fixes the full-list positions, so it has to agree with the effect's ParamIndexTable.
 */
#include "textfx/common/host/param_declaration.h"

#include <cstring>

#include "textfx/common/render/fixed_conversion.h"

namespace Qor {

PF_ParamDef ParamDeclaration::Begin(PF_ParamType type, const char* name, A_long id) const {
  PF_ParamDef def;
  // Clears the whole union, so fields that a typed method does not set reach the host as 0.
  std::memset(&def, 0, sizeof(def));
  def.param_type = type;
  // Copies at most one byte less than the array holds; the last byte stays 0 from the memset, so a
  // longer name is cut but still terminated.
  if (name != nullptr) std::strncpy(def.name, name, sizeof(def.name) - 1);
  def.uu.id = id;
  return def;
}

void ParamDeclaration::Add(PF_ParamDef& def) {
  // After a failure nothing more is added, which keeps the first error and leaves the count at the
  // parameters the host accepted.
  if (result_ != PF_Err_NONE) return;
  if (in_data_ == nullptr || in_data_->inter.add_param == nullptr) {
    result_ = PF_Err_BAD_CALLBACK_PARAM;
    return;
  }
  // Index -1 appends to the end of the host's list.
  result_ = in_data_->inter.add_param(in_data_->effect_ref, -1, &def);
  if (result_ == PF_Err_NONE) ++added_;
}

void ParamDeclaration::FixSlider(const char* name, A_long id, double valid_min, double valid_max, double slider_min,
                                 double slider_max, double dflt, bool percent) {
  PF_ParamDef def = Begin(PF_Param_FIX_SLIDER, name, id);
  def.u.fd.valid_min = To16_16(valid_min, 0);
  def.u.fd.valid_max = To16_16(valid_max, 0);
  def.u.fd.slider_min = To16_16(slider_min, 0);
  def.u.fd.slider_max = To16_16(slider_max, 0);
  // Value and default are set together, so the parameter starts out at the value a reset returns
  // it to.
  def.u.fd.value = def.u.fd.dephault = To16_16(dflt, 0);
  def.u.fd.precision = 1;
  def.u.fd.display_flags = percent ? PF_ValueDisplayFlag_PERCENT : 0;
  Add(def);
}

void ParamDeclaration::Slider(const char* name, A_long id, A_long valid_min, A_long valid_max, A_long slider_min,
                              A_long slider_max, A_long dflt) {
  PF_ParamDef def = Begin(PF_Param_SLIDER, name, id);
  def.u.sd.valid_min = valid_min;
  def.u.sd.valid_max = valid_max;
  def.u.sd.slider_min = slider_min;
  def.u.sd.slider_max = slider_max;
  def.u.sd.value = def.u.sd.dephault = dflt;
  Add(def);
}

void ParamDeclaration::Checkbox(const char* label, A_long id, bool dflt) {
  PF_ParamDef def = Begin(PF_Param_CHECKBOX, "", id);
  def.u.bd.value = dflt ? 1 : 0;
  def.u.bd.dephault = dflt ? 1 : 0;
  // The label goes in by pointer, not by copy, so the text must stay valid at least until the host
  // has taken the definition; the parameter's own name is empty.
  def.u.bd.u.nameptr = label;
  Add(def);
}

void ParamDeclaration::Color(const char* name, A_long id, A_u_char alpha, A_u_char red, A_u_char green,
                             A_u_char blue) {
  PF_ParamDef def = Begin(PF_Param_COLOR, name, id);
  def.u.cd.value = def.u.cd.dephault = PF_Pixel{alpha, red, green, blue};
  Add(def);
}

void ParamDeclaration::Point(const char* name, A_long id, double x_percent, double y_percent) {
  PF_ParamDef def = Begin(PF_Param_POINT, name, id);
  // Defaults are percentages of the layer size, so 50 and 50 put the point in the centre, whatever
  // the host later returns as its value.
  def.u.td.x_value = def.u.td.x_dephault = To16_16(x_percent, 0);
  def.u.td.y_value = def.u.td.y_dephault = To16_16(y_percent, 0);
  def.u.td.restrict_bounds = 0;
  Add(def);
}

void ParamDeclaration::Angle(const char* name, A_long id, double degrees) {
  PF_ParamDef def = Begin(PF_Param_ANGLE, name, id);
  def.u.ad.value = def.u.ad.dephault = To16_16(degrees, 0);
  Add(def);
}

void ParamDeclaration::Popup(const char* name, A_long id, A_short num_choices, const char* items, A_short dflt) {
  PF_ParamDef def = Begin(PF_Param_POPUP, name, id);
  def.u.pd.num_choices = num_choices;
  // Choices count from 1, so a default of 1 selects the first item.
  def.u.pd.value = def.u.pd.dephault = dflt;
  def.u.pd.u.namesptr = items;
  Add(def);
}

void ParamDeclaration::Path(const char* name, A_long id) {
  PF_ParamDef def = Begin(PF_Param_PATH, name, id);
  def.u.path_d.path_id = 0;
  def.u.path_d.dephault = 0;
  Add(def);
}

void ParamDeclaration::GroupStart(const char* name, A_long id) {
  // Group starts and ends go through Add like other parameters and take up positions of their own,
  // which is why the index table lists them.
  PF_ParamDef def = Begin(PF_Param_GROUP_START, name, id);
  Add(def);
}

void ParamDeclaration::GroupEnd(A_long id) {
  PF_ParamDef def = Begin(PF_Param_GROUP_END, "", id);
  Add(def);
}

}  // namespace Qor
