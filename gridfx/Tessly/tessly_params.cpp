// Tessly's parameter table and parameter setup.
#include "gridfx/Tessly/tessly_params.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace gridfx::tessly {

namespace {

constexpr A_long kCollapsed = PF_ParamFlag_START_COLLAPSED;  // 32
constexpr A_long kConstant = PF_ParamFlag_CANNOT_TIME_VARY;  // 2
constexpr A_long kSupervised = PF_ParamFlag_SUPERVISE;       // 64

// One row of the table. Integers and 16.16 values use min/max/dflt; float sliders the
// float fields; points their default in percent of the layer (x in min, y in max).
struct param_row {
  PF_ParamType type;
  const char* name;  // the label for check boxes
  A_long min, max, dflt;
  float fmin, fmax, fdflt;
  A_long flags;
  PF_Pixel color;
  const char* popup;
  A_short choices;
};

constexpr param_row group(const char* name) { return {PF_Param_GROUP_START, name, 0, 0, 0, 0, 0, 0, kCollapsed, {}, nullptr, 0}; }
constexpr param_row group_end() { return {PF_Param_GROUP_END, "", 0, 0, 0, 0, 0, 0, 0, {}, nullptr, 0}; }
constexpr param_row slider(const char* name, A_long min, A_long max, A_long dflt, A_long flags) {
  return {PF_Param_SLIDER, name, min, max, dflt, 0, 0, 0, flags, {}, nullptr, 0};
}
// 0 to 100 %: 16.16 from 0 to 65536, shown as percent.
constexpr param_row percent(const char* name, A_long dflt, A_long flags) {
  return {PF_Param_FIX_SLIDER, name, 0, 65536, dflt, 0, 0, 0, flags, {}, nullptr, 0};
}
constexpr param_row float_slider(const char* name, float min, float max, float dflt, A_long flags) {
  return {PF_Param_FLOAT_SLIDER, name, 0, 0, 0, min, max, dflt, flags, {}, nullptr, 0};
}
constexpr param_row checkbox(const char* label, bool on, A_long flags) {
  return {PF_Param_CHECKBOX, label, 0, 0, on ? 1 : 0, 0, 0, 0, flags, {}, nullptr, 0};
}
constexpr param_row point(const char* name, A_long x_percent, A_long y_percent, A_long flags) {
  return {PF_Param_POINT, name, x_percent, y_percent, 0, 0, 0, 0, flags, {}, nullptr, 0};
}
constexpr param_row angle(const char* name, A_long flags) { return {PF_Param_ANGLE, name, 0, 0, 0, 0, 0, 0, flags, {}, nullptr, 0}; }
constexpr param_row popup(const char* name, A_short choices, A_long dflt, const char* items, A_long flags) {
  return {PF_Param_POPUP, name, 0, 0, dflt, 0, 0, 0, flags, {}, items, choices};
}
// Colours as alpha, red, green, blue.
constexpr param_row color(const char* name, PF_Pixel c, A_long flags) {
  return {PF_Param_COLOR, name, 0, 0, 0, 0, 0, 0, flags, c, nullptr, 0};
}
constexpr param_row no_data(const char* name) { return {PF_Param_NO_DATA, name, 0, 0, 0, 0, 0, 0, 0, {}, nullptr, 0}; }

constexpr A_long C = kCollapsed;
constexpr A_long CK = kCollapsed | kConstant;

constexpr const char* kUnitItems = "Pixel|Grid Space";
constexpr const char* kShapeItems =
    "Square|Slanted|Diamond|Pointer|Arrow|Square Wave|Wave|Cross|X|5pt Star|6pt Star|8pt Star|Asteroid|"
    "Crescent|Martini|Double Square|Lightning Bolt|A|3-sides (triangle)|5-sides (pentagon)|8-sides (octagon)|"
    "32-sides (32-sided poly)|64-sides (64-sided poly)|128-sides (128-sided poly)";
constexpr const char* kBlendItems =
    "Behind|In Front|Dissolve|Add|Multiply|Normal|Overlay|Soft Light|Hard Light|Darken|Lighten|Difference|Hue|"
    "Saturation|Color|Luminosity|Multiply Alpha|Multiply Alpha Luma|Multiply Not Alpha|Multiply Not Alpha Luma|"
    "Additive Premul|Alpha Add|Color Dodge|Color Burn|Exclusion";

// Row k has id and position k + 1.
constexpr param_row kParams[] = {
    group("Grid"),                                                    // 1
    slider("Height", 2, 2000, 200, CK),                               // 2
    slider("Width", 2, 2000, 200, CK),                                // 3
    checkbox("Make Size Match Layer Size", false, CK),                // 4
    point("Position", 50, 50, C),                                     // 5
    angle("Rotation", C),                                             // 6
    slider("Rows", 1, 100, 20, CK),                                   // 7
    slider("Columns", 1, 100, 20, CK),                                // 8
    checkbox("Show Grid", false, CK),                                 // 9
    slider("Lines Width", 1, 20, 1, CK),                              // 10
    group_end(),                                                      // 11
    group("Producer Point"),                                          // 12
    point("Position", 50, 50, C),                                     // 13
    percent("Position Randomness", 0, C),                             // 14
    slider("Height", 2, 800, 20, C),                                  // 15
    slider("Width", 2, 800, 20, C),                                   // 16
    group_end(),                                                      // 17
    group("Square Setup"),                                            // 18
    checkbox("Lock Birth Attributes", true, CK),                      // 19
    popup("Unit", 2, 1, kUnitItems, CK),                              // 20
    angle("Rotation", C),                                             // 21
    angle("Direction", C),                                            // 22
    checkbox("Bi-Directional", false, C),                             // 23
    checkbox("Random Squares", true, C),                              // 24
    checkbox("Constrain along horz and vert axis", false, CK),        // 25
    checkbox("Outlines", true, CK),                                   // 26
    checkbox("Outlines Only", false, CK),                             // 27
    slider("Outline Width", 1, 200, 2, C),                            // 28
    percent("Outline Width Randomness", 0, C),                        // 29
    slider("Outline Jitter", 0, 1000, 0, C),                          // 30
    slider("Jitter Rate of Change", 1, 100, 0, C),                    // 31: default below the minimum, as stored
    percent("Jitter Rate of Change Randomness", 0, C),                // 32
    slider("Random Seed", 1, 2147483647, 456321, CK),                 // 33
    popup("Shape", kShapeCount, 1, kShapeItems, C | kSupervised | kConstant),  // 34
    group_end(),                                                      // 35
    group("Square Attribute"),                                        // 36
    slider("Minimum Width", 1, 800, 5, C),                            // 37
    slider("Maximum Width", 1, 800, 20, C),                           // 38
    percent("Width Randomness", 0, C),                                // 39
    slider("Minimum Height", 1, 800, 5, C),                           // 40
    slider("Maximum Height", 1, 800, 20, C),                          // 41
    percent("Height Randomness", 0, C),                               // 42
    float_slider("Birth Rate", 0, 100, 2.0f, C),                      // 43
    percent("Birth Rate Randomness", 0, C),                           // 44
    slider("LifeSpan", 1, 10000, 60, C),                              // 45
    percent("LifeSpan Randomness", 0, C),                             // 46
    float_slider("Speed", 0, 800, 3.0f, 0),                           // 47
    percent("Speed Randomness", 0, C),                                // 48
    float_slider("Horz Growth Speed", 0, 800, 3.0f, C),               // 49
    percent("Horz Growth Speed Randomness", 0, C),                    // 50
    float_slider("Vert Growth Speed", 0, 800, 3.0f, C),               // 51
    percent("Vert Growth Speed Randomness", 0, C),                    // 52
    slider("Spin Speed", -360, 360, 0, C),                            // 53
    percent("Spin Speed Randomness", 0, C),                           // 54
    checkbox("Squares can Overlap", true, CK),                        // 55
    checkbox("Squares can Overwrite", true, CK),                      // 56
    slider("Viscosity", 0, 100, 0, C),                                // 57
    percent("Viscosity Randomness", 0, C),                            // 58
    percent("Opacity", 65536, C),                                     // 59
    percent("Opacity Randomness", 0, C),                              // 60
    slider("Fade In", 1, 1000, 5, C),                                 // 61
    percent("Fade In Randomness", 0, C),                              // 62
    slider("Fade Out", 1, 1000, 5, C),                                // 63
    percent("Fade Out Randomness", 0, C),                             // 64
    group_end(),                                                      // 65
    group("Color"),                                                   // 66
    checkbox("Use Color1", true, C),                                  // 67
    color("Color1", {255, 255, 0, 0}, C),                             // 68
    percent("", 6553, C | kSupervised),                               // 69
    checkbox("Use Color2", true, C),                                  // 70
    color("Color2", {255, 0, 255, 0}, C),                             // 71
    percent("", 22937, C | kSupervised),                              // 72
    checkbox("Use Color3", true, C),                                  // 73
    color("Color3", {255, 0, 0, 255}, C),                             // 74
    percent("", 39321, C | kSupervised),                              // 75
    checkbox("Use Color4", true, C),                                  // 76
    color("Color4", {255, 0, 0, 0}, C),                               // 77
    percent("", 55705, C | kSupervised),                              // 78
    no_data("Gradient"),                                              // 79
    checkbox("Take Color From Source", false, CK),                    // 80
    popup("Blend Modes", kBlendModeCount, kDefaultBlendMode, kBlendItems, CK),  // 81
    float_slider("Color Cycle Speed", 0, 1000, 1.0f, C),              // 82
    percent("Color Cycle Speed Randomness", 0, C),                    // 83
    checkbox("Randomly Take Color from Gradient", true, C),           // 84
    color("Outline Color", {255, 255, 255, 255}, C),                  // 85
    checkbox("Take Outline Color From Gradient", true, C),            // 86
    percent("Outline Gradient Offset", 3276, C),                      // 87
    checkbox("Take Outline Color Randomly From Gradient", false, C),  // 88
    checkbox("Composite On Original", false, CK),                     // 89
    group_end(),                                                      // 90
    group("Grid Adherence"),                                          // 91
    slider("Horz Grid Adherence", 0, 400, 0, C),                      // 92
    percent("Horz Grid Adherence Randomness", 0, C),                  // 93
    slider("Vert Grid Adherence", 0, 400, 0, C),                      // 94
    percent("Vert Grid Adherence Randomness", 0, C),                  // 95
    percent("Grid Adherence Probobility", 32768, C),                  // 96
    group_end(),                                                      // 97
};
static_assert(sizeof kParams / sizeof kParams[0] == kParamCount - 1, "one row per parameter after the input layer");

void Fill(const param_row& row, PF_ParamDef& def) {
  def.param_type = row.type;
  def.flags = row.flags;
  switch (row.type) {
    case PF_Param_SLIDER:
      def.u.sd.valid_min = def.u.sd.slider_min = row.min;
      def.u.sd.valid_max = def.u.sd.slider_max = row.max;
      def.u.sd.value = def.u.sd.dephault = row.dflt;
      break;
    case PF_Param_FIX_SLIDER:
      def.u.fd.valid_min = def.u.fd.slider_min = row.min;
      def.u.fd.valid_max = def.u.fd.slider_max = row.max;
      def.u.fd.value = def.u.fd.dephault = row.dflt;
      def.u.fd.precision = 1;
      def.u.fd.display_flags = PF_ValueDisplayFlag_PERCENT;
      break;
    case PF_Param_FLOAT_SLIDER:
      def.u.fs_d.valid_min = def.u.fs_d.slider_min = row.fmin;
      def.u.fs_d.valid_max = def.u.fs_d.slider_max = row.fmax;
      def.u.fs_d.value = def.u.fs_d.dephault = row.fdflt;
      def.u.fs_d.phase = 0;
      def.u.fs_d.precision = 1;
      def.u.fs_d.display_flags = 32;
      def.u.fs_d.fs_flags = 0;
      def.u.fs_d.curve_tolerance = 0.05f;
      break;
    case PF_Param_CHECKBOX:
      def.u.bd.value = def.u.bd.dephault = static_cast<PF_Boolean>(row.dflt);
      def.u.bd.u.nameptr = row.name;
      break;
    case PF_Param_POINT:
      def.u.td.x_value = def.u.td.x_dephault = row.min * 65536;
      def.u.td.y_value = def.u.td.y_dephault = row.max * 65536;
      def.u.td.restrict_bounds = 0;
      break;
    case PF_Param_ANGLE:
      def.u.ad.value = def.u.ad.dephault = 0;
      break;
    case PF_Param_POPUP:
      def.u.pd.num_choices = row.choices;
      def.u.pd.value = def.u.pd.dephault = static_cast<A_short>(row.dflt);
      def.u.pd.u.namesptr = row.popup;
      break;
    case PF_Param_COLOR:
      def.u.cd.value = def.u.cd.dephault = row.color;
      break;
    case PF_Param_NO_DATA:
      def.ui_flags = PF_PUI_CONTROL;
      def.ui_width = 100;
      def.ui_height = 15;
      break;
    default:
      break;
  }
}

// The name into the definition's 32-byte field, cut to 31 characters and a NUL. (One name,
// "Jitter Rate of Change Randomness", has 32: an unbounded copy would write its NUL into the
// next field, the flags.)
void CopyName(PF_InData* in_data, const param_row& row, PF_ParamDef& def) {
  const char* name = row.type == PF_Param_CHECKBOX ? "" : row.name;
  if (std::strlen(name) < sizeof def.name && in_data->utils != nullptr && in_data->utils->ansi.strcpy != nullptr) {
    in_data->utils->ansi.strcpy(def.name, name);
  } else {
    std::strncpy(def.name, name, sizeof def.name - 1);
    def.name[sizeof def.name - 1] = '\0';
  }
}

}  // namespace

PF_Err params_setup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  int id = 1;
  for (const param_row& row : kParams) {
    PF_ParamDef def;
    std::memset(&def, 0, sizeof def);
    def.uu.id = id++;
    Fill(row, def);
    CopyName(in_data, row, def);
    const PF_Err err = in_data->inter.add_param(in_data->effect_ref, -1, &def);
    if (err != PF_Err_NONE) return err;
  }
  out_data->num_params = kParamCount;
  PF_CustomUIInfo info;
  std::memset(&info, 0, sizeof info);
  info.events = PF_CustomEFlag_EFFECT;
  const PF_Err err = in_data->inter.register_ui(in_data->effect_ref, &info);
  if (err != PF_Err_NONE) return err;
  // Every render draws its composite seed (Tessly's Dissolve pattern) from rand().
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  return PF_Err_NONE;
}

}  // namespace gridfx::tessly
