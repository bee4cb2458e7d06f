/*
 * Turns each parameter request into a PF_ParamDef and passes it to the host's add_param callback.
 * An adder first checks err_, has Begin fill the common fields of the shared def_, writes its
 * type's own part of the union through the returned reference, and calls Add, which stores the
 * outcome in err_. The host therefore receives parameters in call order.
 */
#include "imagefx/common/params/param_registrar.h"

#include <cstring>

PF_ParamDef& ParamRegistrar::Begin(PF_ParamType type, const char* name, A_long id, A_long flags, A_long ui_flags) {
  // The reset clears the previous parameter's union data. It also supplies the final zero byte
  // when strncpy cuts a long name, since that copy leaves the last byte of the field untouched.
  // name must not be null.
  def_ = PF_ParamDef{};
  def_.param_type = type;
  def_.uu.id = id;
  def_.flags = flags;
  def_.ui_flags = ui_flags;
  // Without the host's copy, or for a name too long for it, a plain copy cut to the field.
  if (in_data_->utils != nullptr && in_data_->utils->ansi.strcpy != nullptr && std::strlen(name) < sizeof def_.name)
    in_data_->utils->ansi.strcpy(def_.name, name);
  else
    std::strncpy(def_.name, name, sizeof def_.name - 1);
  return def_;
}

// Overwrites err_ unconditionally, so an earlier failure survives only because the adders return
// before reaching this call. Index -1 appends the parameter to the end of the list.
void ParamRegistrar::Add() {
  if (in_data_->inter.add_param == nullptr)
    err_ = PF_Err_INVALID_CALLBACK;
  else
    err_ = in_data_->inter.add_param(in_data_->effect_ref, -1, &def_);
}

void ParamRegistrar::Layer(const char* name, A_long id, A_long flags, A_long ui_flags) {
  if (err_ != PF_Err_NONE) return;
  Begin(PF_Param_LAYER, name, id, flags, ui_flags).u.ld.dephault = PF_LayerDefault_MYSELF;
  Add();
}

void ParamRegistrar::Path(const char* name, A_long id) {
  if (err_ != PF_Err_NONE) return;
  PF_ParamDef& d = Begin(PF_Param_PATH, name, id);
  d.u.path_d.path_id = 0;
  d.u.path_d.dephault = 0;
  Add();
}

void ParamRegistrar::Checkbox(const char* name, A_long id, bool on, A_long flags) {
  if (err_ != PF_Err_NONE) return;
  PF_ParamDef& d = Begin(PF_Param_CHECKBOX, name, id, flags);
  d.u.bd.value = d.u.bd.dephault = on ? 1 : 0;
  d.u.bd.u.nameptr = "";
  Add();
}

void ParamRegistrar::Popup(const char* name, A_long id, A_short count, const char* items, A_short dflt, A_long flags,
                           A_long ui_flags) {
  if (err_ != PF_Err_NONE) return;
  PF_ParamDef& d = Begin(PF_Param_POPUP, name, id, flags, ui_flags);
  d.u.pd.num_choices = count;
  d.u.pd.value = d.u.pd.dephault = dflt;
  // Only the pointer is stored, so the string must stay alive for as long as the host reads it.
  // Nothing here compares count with the number of items.
  d.u.pd.u.namesptr = items;
  Add();
}

void ParamRegistrar::Fixed(const char* name, A_long id, A_long valid_min, A_long valid_max, A_long slider_min,
                           A_long slider_max, A_long dflt, A_short precision, A_short display, A_long flags,
                           A_long ui_flags) {
  if (err_ != PF_Err_NONE) return;
  PF_ParamDef& d = Begin(PF_Param_FIX_SLIDER, name, id, flags, ui_flags);
  // 16.16 keeps the fraction in the low 16 bits: 100 becomes 100 * 65536 = 6553600.
  d.u.fd.valid_min = WholeToFixed(valid_min);
  d.u.fd.valid_max = WholeToFixed(valid_max);
  d.u.fd.slider_min = WholeToFixed(slider_min);
  d.u.fd.slider_max = WholeToFixed(slider_max);
  d.u.fd.value = d.u.fd.dephault = WholeToFixed(dflt);
  d.u.fd.precision = precision;
  d.u.fd.display_flags = display;
  Add();
}

void ParamRegistrar::Color(const char* name, A_long id, PF_Pixel colour, A_long flags, A_long ui_flags) {
  if (err_ != PF_Err_NONE) return;
  PF_ParamDef& d = Begin(PF_Param_COLOR, name, id, flags, ui_flags);
  d.u.cd.value = d.u.cd.dephault = colour;
  Add();
}

void ParamRegistrar::Angle(const char* name, A_long id, PF_Fixed dflt, A_long flags, A_long ui_flags) {
  if (err_ != PF_Err_NONE) return;
  PF_ParamDef& d = Begin(PF_Param_ANGLE, name, id, flags, ui_flags);
  // Stored unconverted because dflt is already 16.16: 90 degrees arrives as 5898240.
  d.u.ad.value = d.u.ad.dephault = dflt;
  Add();
}

void ParamRegistrar::Point(const char* name, A_long id, A_long x_percent, A_long y_percent, A_long ui_flags,
                           bool restrict_bounds) {
  if (err_ != PF_Err_NONE) return;
  PF_ParamDef& d = Begin(PF_Param_POINT, name, id, 0, ui_flags);
  d.u.td.x_value = d.u.td.x_dephault = WholeToFixed(x_percent);
  d.u.td.y_value = d.u.td.y_dephault = WholeToFixed(y_percent);
  d.u.td.restrict_bounds = restrict_bounds ? 1 : 0;
  Add();
}

void ParamRegistrar::Group(PF_ParamType type, const char* name, A_long id) {
  if (err_ != PF_Err_NONE) return;
  Begin(type, name, id);
  Add();
}
