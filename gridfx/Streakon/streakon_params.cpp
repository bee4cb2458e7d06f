// Streakon's parameter table and its parameter setup.
#include "gridfx/Streakon/streakon_params.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace streakon {

namespace {

constexpr A_long kCollapsed = PF_ParamFlag_START_COLLAPSED;                              // 32
constexpr A_long kConstant = PF_ParamFlag_START_COLLAPSED | PF_ParamFlag_CANNOT_TIME_VARY;  // 34
constexpr double kFixedOne = 65536.0;  // 100 % in 16.16

constexpr const char* kLineUnits = "Pixel|Grid Space";
constexpr const char* kVerticalLines = "Up|Down|Bi-Directional|None";
constexpr const char* kHorizontalLines = "Right|Left|Bi-Directional|None";
constexpr const char* kBlendModes =
    "Behind|In Front|Dissolve|Add|Multiply|Normal|Overlay|Soft Light|Hard Light|Darken|Lighten|Difference|Hue|"
    "Saturation|Color|Luminosity|Multiply Alpha|Multiply Alpha Luma|Multiply Not Alpha|Multiply Not Alpha Luma|"
    "Additive Premul|Alpha Add|Color Dodge|Color Burn|Exclusion";

constexpr param_row Group(const char* name) { return {PF_Param_GROUP_START, name, 0, 0, 0, kCollapsed, nullptr, 0}; }
constexpr param_row End() { return {PF_Param_GROUP_END, "", 0, 0, 0, 0, nullptr, 0}; }
constexpr param_row Slider(const char* name, double lo, double hi, double dephault, A_long flags = kCollapsed) {
  return {PF_Param_SLIDER, name, lo, hi, dephault, flags, nullptr, 0};
}
// Fixed sliders run 0..1 (0..65536), shown as percent; the default is given in percent.
constexpr param_row Percent(const char* name, double percent) {
  return {PF_Param_FIX_SLIDER, name, 0, kFixedOne, percent * kFixedOne / 100, kCollapsed, nullptr, 0};
}
constexpr param_row Float(const char* name, double lo, double hi, double dephault) {
  return {PF_Param_FLOAT_SLIDER, name, lo, hi, dephault, kCollapsed, nullptr, 0};
}
constexpr param_row Check(const char* label, bool on, A_long flags) {
  return {PF_Param_CHECKBOX, label, 0, 1, on ? 1.0 : 0.0, flags, nullptr, 0};
}
constexpr param_row Popup(const char* name, const char* items, int count, int dephault, A_long flags) {
  return {PF_Param_POPUP, name, 1, static_cast<double>(count), static_cast<double>(dephault), flags, items, count};
}
constexpr param_row Angle(const char* name) { return {PF_Param_ANGLE, name, 0, 0, 0, kCollapsed, nullptr, 0}; }
constexpr param_row Point(const char* name, A_long flags) {
  return {PF_Param_POINT, name, 0, 0, 50, flags, nullptr, 0};
}
constexpr param_row Color(const char* name) { return {PF_Param_COLOR, name, 0, 0, 0, kCollapsed, nullptr, 0}; }

// Position 0 is the input layer; the table starts at 1.
constexpr param_row kTable[param::count] = {
    {PF_Param_LAYER, "", 0, 0, 0, 0, nullptr, 0},
    Group("Grid"),                                         // 1
    Slider("Height", 2, 2000, 200, kConstant),             // 2
    Slider("Width", 2, 2000, 200, kConstant),              // 3
    Check("Make Size Match Layer Size", false, kConstant),  // 4
    Point("Position", kConstant),                          // 5
    Angle("Rotation"),                                     // 6
    Slider("Rows", 1, 100, 20, kConstant),                 // 7
    Slider("Columns", 1, 100, 20, kConstant),              // 8
    Check("Show Grid", false, kConstant),                  // 9
    Slider("Lines Width", 1, 20, 1, kConstant),            // 10
    End(),                                                 // 11
    Group("Producer Point"),                               // 12
    Point("Position", kCollapsed),                         // 13
    Percent("Position Randomness", 0),                     // 14
    Slider("Height", 2, 800, 20),                          // 15
    Slider("Width", 2, 800, 20),                           // 16
    End(),                                                 // 17
    Group("Line Setup"),                                   // 18
    Check("Lock Birth Attributes", true, kConstant),       // 19
    Popup("Line Unit", kLineUnits, 2, 1, kConstant),       // 20
    Check("Random Lines", true, kCollapsed),               // 21
    Popup("Vertical Lines", kVerticalLines, 4, 1, kCollapsed),      // 22
    Popup("Horizontal Lines", kHorizontalLines, 4, 1, kCollapsed),  // 23
    Check("Straight Lines Only", false, kCollapsed),       // 24
    Check("Line Wrapping", false, kConstant),              // 25
    End(),                                                 // 26
    Group("Line Attribute"),                               // 27
    Slider("Minimum Length", 1, 800, 5),                   // 28
    Percent("Minimum Randomness", 0),                      // 29
    Slider("Maximum Length", 1, 800, 20),                  // 30
    Percent("Maximum Randomness", 0),                      // 31
    Float("Birth Rate", 0, 100, 2),                        // 32
    Percent("Birth Rate Randomness", 0),                   // 33
    Slider("LifeSpan", 1, 10000, 60),                      // 34
    Percent("LifeSpan Randomness", 0),                     // 35
    Slider("Speed", 1, 800, 50),                           // 36
    Percent("Speed Randomness", 0),                        // 37
    Float("Thickness", 1, 400, 3),                         // 38
    Percent("Thickness Randomness", 0),                    // 39
    Slider("Viscosity", 0, 100, 0),                        // 40
    Percent("Viscosity Randomness", 0),                    // 41
    Percent("Opacity", 100),                               // 42
    Percent("Opacity Randomness", 0),                      // 43
    Slider("Fade In", 1, 1000, 5),                         // 44
    Percent("Fade In Randomness", 0),                      // 45
    Slider("Fade Out", 1, 1000, 5),                        // 46
    Percent("Fade Out Randomness", 0),                     // 47
    Slider("Corner Size", 0, 400, 4),                      // 48
    Percent("Corner Size Randomness", 0),                  // 49
    Angle("Arbitrary Direction"),                          // 50
    Slider("Arbitrary Speed", 0, 800, 0),                  // 51
    Percent("Arbitrary Speed Randomness", 0),              // 52
    End(),                                                 // 53
    Group("Color"),                                        // 54
    Color("Start Color"),                                  // 55
    Color("End Color"),                                    // 56
    Check("Ignore End Color", false, kConstant),           // 57
    Check("Take Color From Source", false, kConstant),     // 58
    Popup("Blend Modes", kBlendModes, 25, 6, kConstant),   // 59
    Check("Composite On Original", false, kConstant),      // 60
    End(),                                                 // 61
    Group("Grid Adherence"),                               // 62
    Slider("Grid Adherence Amount", 0, 200, 0),            // 63
    Percent("Grid Adherence Randomness", 0),               // 64
    Percent("Grid Adherence Probability", 0),              // 65
    End(),                                                 // 66
    Group("Turning Controls"),                             // 67
    Percent("Turn Probability", 50),                       // 68
    Percent("Turn Randomness", 0),                         // 69
    Slider("Perpendicular Max Length", 1, 100, 5),         // 70
    End(),                                                 // 71
};

// Both colours default to opaque white.
constexpr PF_Pixel kWhite = {255, 255, 255, 255};

void CopyName(const PF_InData* in_data, char* to, const char* from) {
  if (in_data->utils != nullptr && in_data->utils->ansi.strcpy != nullptr) {
    in_data->utils->ansi.strcpy(to, from);
  } else {
    std::strncpy(to, from, PF_MAX_EFFECT_PARAM_NAME_LEN);
  }
}

void Describe(const param_row& row, PF_ParamDef* def) {
  const A_long lo = static_cast<A_long>(row.min), hi = static_cast<A_long>(row.max);
  const A_long dephault = static_cast<A_long>(row.dephault);
  switch (row.type) {
    case PF_Param_SLIDER:
      def->u.sd.valid_min = def->u.sd.slider_min = lo;
      def->u.sd.valid_max = def->u.sd.slider_max = hi;
      def->u.sd.value = def->u.sd.dephault = dephault;
      break;
    case PF_Param_FIX_SLIDER:
      def->u.fd.valid_min = def->u.fd.slider_min = lo;
      def->u.fd.valid_max = def->u.fd.slider_max = hi;
      def->u.fd.value = def->u.fd.dephault = dephault;
      def->u.fd.precision = PF_Precision_TENTHS;
      def->u.fd.display_flags = PF_ValueDisplayFlag_PERCENT;
      break;
    case PF_Param_FLOAT_SLIDER:
      def->u.fs_d.valid_min = def->u.fs_d.slider_min = static_cast<PF_FpShort>(row.min);
      def->u.fs_d.valid_max = def->u.fs_d.slider_max = static_cast<PF_FpShort>(row.max);
      def->u.fs_d.value = row.dephault;
      def->u.fs_d.dephault = static_cast<PF_FpShort>(row.dephault);
      def->u.fs_d.phase = 0;
      def->u.fs_d.precision = PF_Precision_TENTHS;
      def->u.fs_d.display_flags = 32;
      def->u.fs_d.fs_flags = 0;
      def->u.fs_d.curve_tolerance = 0.05f;
      break;
    case PF_Param_CHECKBOX:
      def->u.bd.value = dephault;
      def->u.bd.dephault = static_cast<PF_Boolean>(dephault);
      def->u.bd.u.nameptr = row.name;
      break;
    case PF_Param_POPUP:
      def->u.pd.value = dephault;
      def->u.pd.dephault = static_cast<A_short>(dephault);
      def->u.pd.num_choices = static_cast<A_short>(row.item_count);
      def->u.pd.u.namesptr = row.items;
      break;
    case PF_Param_ANGLE:
      def->u.ad.value = def->u.ad.dephault = 0;
      break;
    case PF_Param_POINT:
      // Percent of the layer × 65536; the current value starts at the default.
      def->u.td.x_value = def->u.td.x_dephault = static_cast<PF_Fixed>(row.dephault * kFixedOne);
      def->u.td.y_value = def->u.td.y_dephault = static_cast<PF_Fixed>(row.dephault * kFixedOne);
      def->u.td.restrict_bounds = 0;
      break;
    case PF_Param_COLOR:
      def->u.cd.value = def->u.cd.dephault = kWhite;
      break;
    default:
      break;
  }
}

double Clamp(double v, const param_row& row) {
  if (std::isnan(v)) return row.dephault;
  return std::clamp(v, row.min, row.max);
}

}  // namespace

const param_row& param_table(int index) {
  return kTable[index >= 0 && index < param::count ? index : 0];
}

PF_Err streakon_params_setup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  for (int index = 1; index < param::count; ++index) {
    const param_row& row = kTable[index];
    PF_ParamDef def;
    std::memset(&def, 0, sizeof def);
    def.param_type = row.type;
    def.uu.id = index;
    def.flags = row.flags;
    // A check box carries its text as the label; its own name stays empty.
    CopyName(in_data, def.name, row.type == PF_Param_CHECKBOX ? "" : row.name);
    Describe(row, &def);
    const PF_Err err = in_data->inter.add_param(in_data->effect_ref, -1, &def);
    if (err != PF_Err_NONE) return err;
  }
  out_data->num_params = param::count;
  return PF_Err_NONE;
}

int read_int(const PF_ParamDef& def, int index) {
  return static_cast<int>(Clamp(static_cast<double>(def.u.sd.value), param_table(index)));
}

bool read_bool(const PF_ParamDef& def) { return def.u.bd.value != 0; }

double read_float(const PF_ParamDef& def, int index) { return Clamp(def.u.fs_d.value, param_table(index)); }

int read_percent(const PF_ParamDef& def, int index) {
  const auto value = static_cast<int64_t>(Clamp(static_cast<double>(def.u.fd.value), param_table(index)));
  return static_cast<int>(value * 100 / 65536);
}

double read_degrees(const PF_ParamDef& def) { return def.u.ad.value / kFixedOne; }

PF_Pixel read_color(const PF_ParamDef& def) { return def.u.cd.value; }

double downsample_factor(const PF_RationalScale& scale) {
  if (scale.num == 0 || scale.den == 0) return 1.0;
  return static_cast<double>(scale.num) / static_cast<double>(scale.den);
}

void read_point(const PF_ParamDef& def, const PF_InData* in_data, double* x, double* y) {
  *x = def.u.td.x_value / kFixedOne / downsample_factor(in_data->downsample_x);
  *y = def.u.td.y_value / kFixedOne / downsample_factor(in_data->downsample_y);
}

}  // namespace streakon
