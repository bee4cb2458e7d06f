/*
 * Declares the effect's parameters in one constant table and registers them with the host, and
 * turns raw popup values into the gradient type and transfer mode. Setup walks the table in order,
 * expands each row into a host definition and adds it, so a row's place in the table is both its
 * parameter index and its id. Code that reads parameters by index depends on that order.
 */
#include "imagefx/Gradient/gradient_params.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr A_long kCollapsed = PF_ParamFlag_COLLAPSE_TWIRLY;  // 0x20
constexpr A_long kSupervised = PF_ParamFlag_SUPERVISE;       // 0x40
constexpr A_long kNoKeys = PF_ParamFlag_CANNOT_TIME_VARY;     // 2

// One parameter as declared. Numbers are in the parameter's own units: fixed sliders 0..1,
// float sliders as shown, the slider's integers, the point's percent of the layer.
struct ParamRow {
  PF_ParamType type;
  const char* name;
  const char* text;  // check-box label or popup items
  A_long flags;
  // Kinds without a range leave min and max at 0. A check box holds 0 or 1 in dflt, a popup the
  // 1-based number of its item.
  double min, max, dflt;
  A_short choices;
  PF_Pixel colour;  // alpha, red, green, blue
};

constexpr ParamRow Group(PF_ParamType type, const char* name) { return {type, name, nullptr, 0, 0, 0, 0, 0, {}}; }
// The name stays empty and the text goes beside the box as its label. Passing flags replaces the
// collapsed default rather than adding to it, so callers repeat kCollapsed when they want it.
constexpr ParamRow Check(const char* label, bool on, A_long flags = kCollapsed) {
  return {PF_Param_CHECKBOX, "", label, flags, 0, 0, on ? 1.0 : 0.0, 0, {}};
}
// The default is a fraction, not a percentage: 0.5 is stored as 32768 in 16.16 and displayed as 50
// percent.
constexpr ParamRow Percent(const char* name, double dflt) {
  return {PF_Param_FIX_SLIDER, name, nullptr, kCollapsed, 0, 1, dflt, 0, {}};
}
constexpr ParamRow Colour(const char* name, PF_Pixel c) { return {PF_Param_COLOR, name, nullptr, kCollapsed, 0, 0, 0, 0, c}; }
// count must equal the number of items between the bars in items, as 4 does for
// "Linear|Circular|Wrapped|Square".
constexpr ParamRow Popup(const char* name, const char* items, A_short count, A_short dflt, A_long flags) {
  return {PF_Param_POPUP, name, items, flags, 0, 0, static_cast<double>(dflt), count, {}};
}
constexpr ParamRow Float(const char* name, double min, double max, double dflt, A_long flags) {
  return {PF_Param_FLOAT_SLIDER, name, nullptr, flags, min, max, dflt, 0, {}};
}

constexpr PF_Pixel kBlack{255, 0, 0, 0};

// Positions 1..38, in order.
constexpr ParamRow kRows[] = {
    Group(PF_Param_GROUP_START, "Color"),
    Check("Use Color1", true), Percent("Position", 0), Colour("Color1", {255, 255, 0, 0}), Percent("Transparency", 0),
    Check("Use Color2", true), Percent("Position", 0.5), Colour("Color2", {255, 255, 255, 0}), Percent("Transparency", 0),
    Check("Use Color3", true), Percent("Position", 1), Colour("Color3", {255, 0, 0, 255}), Percent("Transparency", 0),
    Check("Use Color4", false), Percent("Position", 0), Colour("Color4", kBlack), Percent("Transparency", 0),
    Check("Use Color5", false), Percent("Position", 0), Colour("Color5", kBlack), Percent("Transparency", 0),
    Check("Use Color6", false), Percent("Position", 0), Colour("Color6", kBlack), Percent("Transparency", 0),
    Group(PF_Param_GROUP_END, ""),
    Check("Blend First and Last Color", true),
    Popup("Type", "Linear|Circular|Wrapped|Square", 4, 1, kCollapsed | kSupervised),
    {PF_Param_ANGLE, "Direction", nullptr, kCollapsed, 0, 0, 0, 0, {}},
    {PF_Param_POINT, "Center", nullptr, kCollapsed, 0, 0, 50, 0, {}},
    {PF_Param_SLIDER, "Cycle", nullptr, kCollapsed, 1, 800, 1, 0, {}},
    Float("Brightness", -100, 100, 0, 0),
    Float("Contrast", -100, 100, 0, 0),
    Check("Composite On Original", false, kCollapsed | kNoKeys),
    Popup("Transfer Mode", kGradTransferModeNames, kGradTransferModeCount, kGradTransferModeDefault, kCollapsed),
    Check("Corner to Corner", false),
    Float("Radius", 0, 10000, 100, kCollapsed),
    Check("Use Radius", false),
};
// The count includes the input layer, which the host keeps at index 0, so 38 rows go with a count
// of 39. Adding or removing a row without changing the count stops the build.
static_assert(sizeof kRows / sizeof kRows[0] == kGradParamCount - 1);

// The cast drops any fraction below 1/65536, and v must stay within the 16.16 range, under 32768
// in size.
constexpr PF_Fixed Fixed(double v) { return static_cast<PF_Fixed>(v * 65536.0); }

PF_ParamDef Definition(const ParamRow& row, A_long position) {
  PF_ParamDef def{};
  def.param_type = row.type;
  // The host matches saved settings by id, so inserting or moving a row renumbers those after it
  // and breaks their link to existing projects.
  def.uu.id = position;
  def.flags = row.flags;
  // def starts zeroed and its last byte is never written, so a name too long for the field is cut
  // but still terminated.
  std::strncpy(def.name, row.name, sizeof def.name - 1);
  switch (row.type) {
    case PF_Param_CHECKBOX:
      def.u.bd.value = row.dflt != 0 ? 1 : 0;
      def.u.bd.dephault = static_cast<PF_Boolean>(def.u.bd.value);
      def.u.bd.u.nameptr = row.text;
      break;
    case PF_Param_FIX_SLIDER:
      // The range that can be typed and the range of the slider are the same here, as they are for
      // the other sliders below.
      def.u.fd.valid_min = def.u.fd.slider_min = Fixed(row.min);
      def.u.fd.valid_max = def.u.fd.slider_max = Fixed(row.max);
      def.u.fd.value = def.u.fd.dephault = Fixed(row.dflt);
      def.u.fd.precision = PF_Precision_TENTHS;
      def.u.fd.display_flags = PF_ValueDisplayFlag_PERCENT;
      break;
    case PF_Param_COLOR:
      def.u.cd.value = def.u.cd.dephault = row.colour;
      break;
    case PF_Param_POPUP:
      def.u.pd.num_choices = row.choices;
      def.u.pd.value = def.u.pd.dephault = static_cast<A_short>(row.dflt);
      def.u.pd.u.namesptr = row.text;
      break;
    case PF_Param_ANGLE:
      def.u.ad.value = def.u.ad.dephault = Fixed(row.dflt);
      break;
    case PF_Param_POINT:  // percent of the layer
      // One default serves both axes: 50 becomes 3276800 in 16.16, the middle of the layer
      // whatever its size.
      def.u.td.x_value = def.u.td.x_dephault = Fixed(row.dflt);
      def.u.td.y_value = def.u.td.y_dephault = Fixed(row.dflt);
      break;
    case PF_Param_SLIDER:
      def.u.sd.valid_min = def.u.sd.slider_min = static_cast<PF_ParamValue>(row.min);
      def.u.sd.valid_max = def.u.sd.slider_max = static_cast<PF_ParamValue>(row.max);
      def.u.sd.value = def.u.sd.dephault = static_cast<PF_ParamValue>(row.dflt);
      break;
    case PF_Param_FLOAT_SLIDER:
      def.u.fs_d.valid_min = def.u.fs_d.slider_min = static_cast<PF_FpShort>(row.min);
      def.u.fs_d.valid_max = def.u.fs_d.slider_max = static_cast<PF_FpShort>(row.max);
      def.u.fs_d.value = row.dflt;
      def.u.fs_d.dephault = static_cast<PF_FpShort>(row.dflt);
      def.u.fs_d.precision = PF_Precision_TENTHS;
      def.u.fs_d.display_flags = 0x20;
      def.u.fs_d.curve_tolerance = 0.05f;
      break;
    default:  // groups carry only their name
      break;
  }
  return def;
}

}  // namespace

GradientType GradientTypeOf(A_long popup_value) noexcept {
  // The range is tested before the cast, so a value outside it gives the linear type instead of an
  // enum value with no meaning.
  return popup_value >= kGradLinear && popup_value <= kGradSquare ? static_cast<GradientType>(popup_value)
                                                                   : kGradLinear;
}

PF_TransferMode GradientTransferMode(A_long popup_value) noexcept {
  // The default item and values outside the list all become the in-front mode. Any other item
  // number is passed on unchanged as the host's mode number, so the order of the names in the
  // popup matters.
  if (popup_value < 1 || popup_value > kGradTransferModeCount || popup_value == kGradTransferModeDefault)
    return PF_Xfer_IN_FRONT;
  return popup_value;
}

PF_Err GradientParamsSetup(PF_InData* in_data, PF_OutData* out_data) {
  // Checked before any row is added, so a host without the callback gets an error and no partial
  // list.
  if (in_data->inter.add_param == nullptr) return PF_Err_INVALID_CALLBACK;
  A_long position = 1;
  for (const ParamRow& row : kRows) {
    PF_ParamDef def = Definition(row, position++);
    // Index −1 appends to the end of the host's list, so the order of these calls alone decides
    // each parameter's index.
    const PF_Err err = in_data->inter.add_param(in_data->effect_ref, -1, &def);
    // The first failure ends the setup with the host's own error, and num_params is then left
    // unset.
    if (err != PF_Err_NONE) return err;
  }
  // One more than the rows added, because the host counts the input layer too.
  out_data->num_params = kGradParamCount;
  return PF_Err_NONE;
}
