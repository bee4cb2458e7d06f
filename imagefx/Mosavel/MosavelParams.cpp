/*
 * Registers the effect's parameters with the host, one call per parameter, and reports their count
 * at the end. A single reused definition is cleared, filled by a method for its type and handed
 * over, and the first failure stops the chain. The order of the calls fixes the order of the
 * parameters, while the ids are given separately and do not follow that order.
 */
#include "imagefx/Mosavel/MosavelParams.h"

#include <cstdint>
#include <cstring>

#include "imagefx/common/CommonTools/transfer_modes.h"

namespace {

// Marks controls that take no keyframes; here it is used for checkboxes and popups.
constexpr A_long kStatic = PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_CANNOT_INTERP;  // 6
// Asks the host to notify the effect when the user changes the control, so that dependent controls
// can be updated.
constexpr A_long kSupervised = PF_ParamFlag_SUPERVISE;                                  // 0x40
constexpr A_long kCollapsed = PF_ParamFlag_COLLAPSE_TWIRLY;                             // 0x20

// The product is formed in 64 bits so it cannot overflow before the cast; 10000 becomes 655360000,
// and whole values up to 32767 fit the result.
constexpr PF_Fixed Fix(A_long v) { return static_cast<PF_Fixed>(static_cast<std::int64_t>(v) * 65536); }

// Holds the one definition being built. Begin has to come first and Add last, since Add sends
// whatever def_ holds at that moment.
class Registrar {
 public:
  Registrar(PF_InData* in_data) : in_data_(in_data) {}

  // A zeroed definition of type, named through the host's string copy.
  PF_ParamDef& Begin(PF_ParamType type, const char* name, A_long id, A_long flags = 0, A_long ui_flags = 0) {
    // Clearing first keeps the previous parameter's flags and union values from leaking into this
    // one.
    def_ = PF_ParamDef{};
    def_.param_type = type;
    // The host matches saved projects to parameters by this id, so an id in use should not be
    // changed or given to another parameter.
    def_.uu.id = id;
    def_.flags = flags;
    def_.ui_flags = ui_flags;
    // The host's copy has no length limit, so it is used only when the name and its terminator
    // fit. Otherwise the name is cut, and the last byte stays zero from the reset above.
    if (in_data_->utils != nullptr && in_data_->utils->ansi.strcpy != nullptr && std::strlen(name) < sizeof def_.name)
      in_data_->utils->ansi.strcpy(def_.name, name);
    else
      std::strncpy(def_.name, name, sizeof def_.name - 1);
    return def_;
  }
  PF_Err Add() {
    if (in_data_->inter.add_param == nullptr) return PF_Err_INVALID_CALLBACK;
    // Index −1 appends at the end of the list, which is why call order decides position.
    return in_data_->inter.add_param(in_data_->effect_ref, -1, &def_);
  }

  PF_Err Layer(const char* name, A_long id, A_long flags, A_long ui_flags) {
    // The layer control starts out pointing at the layer the effect is applied to.
    Begin(PF_Param_LAYER, name, id, flags, ui_flags).u.ld.dephault = PF_LayerDefault_MYSELF;
    return Add();
  }
  PF_Err Checkbox(const char* name, A_long id, bool on, A_long flags) {
    PF_ParamDef& d = Begin(PF_Param_CHECKBOX, name, id, flags);
    d.u.bd.value = on ? 1 : 0;
    d.u.bd.dephault = on ? 1 : 0;
    d.u.bd.u.nameptr = "";
    return Add();
  }
  // Limits and default are given in whole units, so 50 is stored as 3276800. The valid range
  // bounds what can be entered and the slider range only what can be dragged: "Border Width"
  // accepts 10000 though its slider ends at 255.
  PF_Err Fixed(const char* name, A_long id, A_long valid_min, A_long valid_max, A_long slider_min, A_long slider_max,
               A_long dflt, A_short precision, A_short display, A_long flags, A_long ui_flags = 0) {
    PF_ParamDef& d = Begin(PF_Param_FIX_SLIDER, name, id, flags, ui_flags);
    d.u.fd.valid_min = Fix(valid_min);
    d.u.fd.valid_max = Fix(valid_max);
    d.u.fd.slider_min = Fix(slider_min);
    d.u.fd.slider_max = Fix(slider_max);
    d.u.fd.value = d.u.fd.dephault = Fix(dflt);
    d.u.fd.precision = precision;
    d.u.fd.display_flags = display;
    return Add();
  }
  PF_Err Popup(const char* name, A_long id, A_short count, const char* items, A_short dflt, A_long flags,
               A_long ui_flags = 0) {
    PF_ParamDef& d = Begin(PF_Param_POPUP, name, id, flags, ui_flags);
    // The count has to agree with the number of names separated by bars in items. Choices count
    // from 1, so a default of 3 for "Antialiasing" selects "Bi-Cubic".
    d.u.pd.num_choices = count;
    d.u.pd.dephault = dflt;
    d.u.pd.value = dflt;
    d.u.pd.u.namesptr = items;
    return Add();
  }
  PF_Err Point(const char* name, A_long id, A_long x_percent, A_long y_percent, A_long ui_flags) {
    PF_ParamDef& d = Begin(PF_Param_POINT, name, id, 0, ui_flags);
    // Point defaults are percentages of the layer size, so 100, 100 is the bottom right corner.
    d.u.td.x_dephault = d.u.td.x_value = Fix(x_percent);
    d.u.td.y_dephault = d.u.td.y_value = Fix(y_percent);
    d.u.td.restrict_bounds = 1;
    return Add();
  }
  PF_Err Group(PF_ParamType type, const char* name, A_long id) {
    Begin(type, name, id);
    return Add();
  }

 private:
  PF_InData* in_data_;
  PF_ParamDef def_{};
};

}  // namespace

PF_Err MosavelParamsSetup(PF_InData* in_data, PF_OutData* out_data) {
  Registrar r(in_data);
  const auto modes = static_cast<A_short>(TransferModeCount());
  const char* mode_names = TransferModeNames();
  const A_long disabled = PF_PUI_DISABLED;
  PF_Err err = PF_Err_NONE;
  // Keeps the first error and returns false from then on. The && chain then skips the remaining
  // arguments, so no later parameter is registered.
  auto step = [&](PF_Err e) {
    if (err == PF_Err_NONE) err = e;
    return err == PF_Err_NONE;
  };
  // Each call runs only while every earlier one succeeded.
  step(r.Layer("Tiled Layer", 1, kSupervised, 0)) &&
      step(r.Checkbox("Uniform Blend Amount", 2, true, kSupervised | kStatic)) &&
      step(r.Fixed("Blend Amount", 3, 0, 100, 0, 100, 50, 2, PF_ValueDisplayFlag_PERCENT, kCollapsed)) &&
      step(r.Fixed("", 4, 0, 100, 0, 100, 50, 2, PF_ValueDisplayFlag_PERCENT, kCollapsed, disabled)) &&
      step(r.Popup("Tile Arrangement", 5, 2, "Repeat|Reflect", 1, kStatic)) &&
      step(r.Popup("Tile Blend Transfer", 6, modes, mode_names, 1, kStatic)) &&
      step(r.Popup("Fading Function", 7, 2, "Linear Fade|Smooth Fade", 1, kStatic)) &&
      step(r.Popup("Antialiasing", 8, 5, "None|Bi-Linear|Bi-Cubic|Lanczos|Mitchell", 3, kStatic)) &&
      step(r.Group(PF_Param_GROUP_START, "Cropping Controls", 9)) &&
      step(r.Checkbox("Use Crop?", 11, false, kSupervised | kStatic)) &&
      step(r.Popup("Preview Mode", 10, 2, "Normal Mode|Crop Preview Mode", 1, kStatic, disabled)) &&
      step(r.Point("Top Left Corner", 12, 0, 0, disabled)) &&
      step(r.Point("Bottom Right Corner", 13, 100, 100, disabled)) &&
      step(r.Group(PF_Param_GROUP_END, "", 14)) &&
      step(r.Group(PF_Param_GROUP_START, "Border Controls", 15)) &&
      step(r.Popup("Border Type", 16, 5, "No Border|Solid Color|Edge Pixels|Stretched Image|Tiled Image", 1,
                   kSupervised | kStatic)) &&
      step(r.Fixed("Border Width", 17, 0, 10000, 0, 255, 0, 0, 0, kCollapsed, disabled)) &&
      step(r.Fixed("Border Height", 18, 0, 10000, 0, 255, 0, 0, 0, kCollapsed, disabled)) &&
      step([&] {
        // The lambda is called in place as the argument of step, so it too runs only when the
        // chain gets this far. The pixel is in alpha, red, green, blue order: opaque red.
        PF_ParamDef& d = r.Begin(PF_Param_COLOR, "Border Color", 19, kCollapsed, disabled);
        d.u.cd.value = d.u.cd.dephault = PF_Pixel{255, 255, 0, 0};
        return r.Add();
      }()) &&
      step(r.Layer("Border Layer", 20, 0, disabled)) &&
      step(r.Group(PF_Param_GROUP_END, "", 21)) &&
      step(r.Group(PF_Param_GROUP_START, "Transform Controls", 22)) &&
      step(r.Fixed("X Scale", 23, 1, 10000, 1, 500, 100, 2, 0, kCollapsed)) &&
      step(r.Fixed("Y Scale", 24, 1, 10000, 1, 500, 100, 2, 0, kCollapsed)) &&
      step(r.Fixed("X Offset", 25, -10000, 10000, -255, 255, 0, 0, 0, kCollapsed)) &&
      step(r.Fixed("Y Offset", 26, -10000, 10000, -255, 255, 0, 0, 0, kCollapsed)) &&
      step(r.Checkbox("Use Rotate?", 30, false, kSupervised | kStatic)) &&
      step([&] {
        // Starts disabled to match "Use Rotate?", which starts off.
        PF_ParamDef& d = r.Begin(PF_Param_ANGLE, "Rotation", 31, kCollapsed, disabled);
        d.u.ad.value = d.u.ad.dephault = 0;
        return r.Add();
      }()) &&
      step(r.Group(PF_Param_GROUP_END, "", 27)) &&
      step(r.Popup("Original Blend Transfer", 28, modes, mode_names, 1, kStatic)) &&
      step(r.Fixed("Composite with Original", 29, 0, 100, 0, 100, 0, 2, PF_ValueDisplayFlag_PERCENT, kCollapsed));
  // Set only after every registration succeeded; on failure the count is left untouched.
  if (err == PF_Err_NONE) out_data->num_params = kMosavelParamCount;
  return err;
}
