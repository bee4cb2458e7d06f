// Filamo's parameter table, declared once as data, and its parameter setup.
#include "gridfx/Filamo/filamo_params.h"

#include <cstring>

namespace filamo {

namespace {

constexpr A_long kCollapsed = PF_ParamFlag_START_COLLAPSED;                                // 32
constexpr A_long kConstant = PF_ParamFlag_START_COLLAPSED | PF_ParamFlag_CANNOT_TIME_VARY;  // 34
constexpr double kFixedOne = 65536.0;                                                    // 1.0 in 16.16

// One row: for points lo and hi hold the default x and y in percent of the layer; for
// colours dephault is packed alpha, red, green, blue (one byte each, alpha high).
struct param_row {
  PF_ParamType type;
  const char* name;  // the check box text for check boxes
  double lo, hi, dephault;
  A_long flags;
  const char* items;  // popup "a|b|c"
  int item_count;
};

constexpr param_row Group(const char* name) { return {PF_Param_GROUP_START, name, 0, 0, 0, kCollapsed, nullptr, 0}; }
constexpr param_row End() { return {PF_Param_GROUP_END, "", 0, 0, 0, 0, nullptr, 0}; }
constexpr param_row Slider(const char* name, double lo, double hi, double dephault, A_long flags = kCollapsed) {
  return {PF_Param_SLIDER, name, lo, hi, dephault, flags, nullptr, 0};
}
// 0..1 (0..65536) shown as percent; the default in percent.
constexpr param_row Percent(const char* name, double percent) {
  return {PF_Param_FIX_SLIDER, name, 0, kFixedOne, percent * kFixedOne / 100, kCollapsed, nullptr, 0};
}
constexpr param_row Float(const char* name, double lo, double hi, double dephault) {
  return {PF_Param_FLOAT_SLIDER, name, lo, hi, dephault, kCollapsed, nullptr, 0};
}
constexpr param_row Check(const char* text, bool on) {
  return {PF_Param_CHECKBOX, text, 0, 1, on ? 1.0 : 0.0, kConstant, nullptr, 0};
}
constexpr param_row Point(const char* name, double x_percent, double y_percent) {
  return {PF_Param_POINT, name, x_percent, y_percent, 0, kCollapsed, nullptr, 0};
}
constexpr param_row Angle(const char* name) { return {PF_Param_ANGLE, name, 0, 0, 0, kCollapsed, nullptr, 0}; }
constexpr param_row Color(const char* name, A_u_char red, A_u_char green, A_u_char blue) {
  return {PF_Param_COLOR, name, 0, 0, static_cast<double>((255u << 24) | (red << 16) | (green << 8) | blue),
          kCollapsed, nullptr, 0};
}
constexpr param_row Popup(const char* name, const char* items, int count, int dephault) {
  return {PF_Param_POPUP, name, 1, static_cast<double>(count), static_cast<double>(dephault), kConstant, items, count};
}

constexpr param_row kTable[param::count] = {
    {PF_Param_LAYER, "", 0, 0, 0, 0, nullptr, 0},
    Group("Grid"),                                        // 1
    Slider("Height", 2, 2000, 200, kConstant),            // 2
    Slider("Width", 2, 2000, 200, kConstant),             // 3
    Check("Make Size Match Layer Size", true),            // 4
    Point("Position", 50, 50),                            // 5
    Angle("Rotation"),                                    // 6
    Slider("Rows", 0, 100, 4, kConstant),                 // 7
    Slider("Columns", 0, 100, 4, kConstant),              // 8
    Check("Show Grid", false),                            // 9
    Point("Compression Center", 50, 50),                  // 10
    Slider("Line Compression", -100, 100, 0),             // 11
    Percent("Line Spacing Randomness", 0),                // 12
    End(),                                                // 13
    Group("Lines"),                                       // 14
    Slider("Normal Line Width (NLW)", 1, 200, 2),         // 15
    Slider("NLW Randomness", 0, 2000, 0),                 // 16
    Slider("Stressed Line Width", -100, 100, 100),        // 17
    Slider("Distortion", 0, 100, 35),                     // 18
    Percent("Distortion Randomness", 0),                  // 19
    Color("Normal Color", 0, 0, 255),                     // 20
    Color("Stressed Color", 255, 0, 0),                   // 21
    Percent("Blend Amount", 50),                          // 22
    Percent("Opacity", 100),                              // 23
    Percent("Opacity Randomness", 0),                     // 24
    Check("Angular Lines", false),                        // 25
    Slider("Tolerance", 1, 20, 1),                        // 26
    Check("Composite On Original", false),                // 27
    Check("Fast Draw", false),                            // 28
    End(),                                                // 29
    Group("Lines With Ends"),                             // 30
    Check("Lines Have Ends", false),                      // 31
    Check("Lock Horizontal To Vertical", false),          // 32
    Slider("Vertical Length", 0, 4000, 200),              // 33
    Slider("Horizontal Length", 0, 4000, 200),            // 34
    Slider("Length Randomness", 0, 2000, 0),              // 35
    Point("Vertical Starting Point", 50, 10),             // 36
    Point("Horizontal Starting Point", 10, 50),           // 37
    Percent("Starting Point Randomness", 0),              // 38
    Slider("Vertical Offset", -4000, 4000, 0),            // 39
    Slider("Horizontal Offset", -4000, 4000, 0),          // 40
    Float("Vertical Growth", 0, 100, 3),                  // 41
    Float("Horizontal Growth", 0, 100, 3),                // 42
    Slider("Growth Randomness", 0, 2000, 0),              // 43
    Check("Line Wrapping", false),                        // 44
    End(),                                                // 45
    Group("Ripples"),                                     // 46
    Percent("Frequency", 75),                             // 47
    Percent("Frequency Randomness", 0),                   // 48
    Slider("Size", 1, 100, 15),                           // 49
    Slider("Size Randomness", 0, 2000, 0),                // 50
    Slider("Speed", 0, 100, 5),                           // 51
    Slider("Speed Randomness", 0, 2000, 0),               // 52
    Float("Turbulance", 1, 7, 3),                         // 53
    Percent("Turbulance Randomness", 0),                  // 54
    Popup("Affect", "Vert Lines|Horz Lines|Both", 3, 3),  // 55
    Slider("Random Seed", 1, 2147483647, 12345),          // 56
    End(),                                                // 57
    Group("Displacement"),                                // 58
    Check("Use Displacement", false),                     // 59
    Angle("Angle of Displacement"),                       // 60
    Slider("Amount of Displacement", 0, 100, 3),          // 61
    Percent("Soften", 50),                                // 62
    End(),                                                // 63
};

void CopyName(PF_InData* in_data, char* to, const char* from) {
  // The field holds 31 characters and a NUL; every name of the table fits.
  if (in_data->utils != nullptr && in_data->utils->ansi.strcpy != nullptr) {
    in_data->utils->ansi.strcpy(to, from);
  } else {
    std::strncpy(to, from, PF_MAX_EFFECT_PARAM_NAME_LEN);
    to[PF_MAX_EFFECT_PARAM_NAME_LEN] = '\0';
  }
}

void Describe(PF_InData* in_data, const param_row& row, PF_ParamDef* def) {
  def->param_type = row.type;
  def->flags = row.flags;
  switch (row.type) {
    case PF_Param_SLIDER: {
      const auto lo = static_cast<PF_ParamValue>(row.lo), hi = static_cast<PF_ParamValue>(row.hi);
      def->u.sd.valid_min = def->u.sd.slider_min = lo;
      def->u.sd.valid_max = def->u.sd.slider_max = hi;
      def->u.sd.value = def->u.sd.dephault = static_cast<PF_ParamValue>(row.dephault);
      break;
    }
    case PF_Param_FIX_SLIDER:
      def->u.fd.valid_min = def->u.fd.slider_min = 0;
      def->u.fd.valid_max = def->u.fd.slider_max = PF_Fixed_ONE;
      def->u.fd.value = def->u.fd.dephault = static_cast<PF_Fixed>(row.dephault);
      def->u.fd.precision = 1;
      def->u.fd.display_flags = PF_ValueDisplayFlag_PERCENT;
      break;
    case PF_Param_FLOAT_SLIDER:
      def->u.fs_d.valid_min = def->u.fs_d.slider_min = static_cast<PF_FpShort>(row.lo);
      def->u.fs_d.valid_max = def->u.fs_d.slider_max = static_cast<PF_FpShort>(row.hi);
      def->u.fs_d.dephault = static_cast<PF_FpShort>(row.dephault);
      def->u.fs_d.value = row.dephault;
      def->u.fs_d.phase = 0;
      def->u.fs_d.precision = 1;
      def->u.fs_d.display_flags = 32;
      def->u.fs_d.fs_flags = 0;
      def->u.fs_d.curve_tolerance = 0.05f;
      break;
    case PF_Param_CHECKBOX:
      // Check boxes have an empty name; the text is the box's label.
      def->u.bd.value = def->u.bd.dephault = row.dephault != 0 ? 1 : 0;
      def->u.bd.u.nameptr = row.name;
      return;
    case PF_Param_POINT:
      def->u.td.x_value = def->u.td.x_dephault = static_cast<PF_Fixed>(row.lo * kFixedOne);
      def->u.td.y_value = def->u.td.y_dephault = static_cast<PF_Fixed>(row.hi * kFixedOne);
      def->u.td.restrict_bounds = 0;
      break;
    case PF_Param_ANGLE:
      def->u.ad.value = def->u.ad.dephault = 0;
      break;
    case PF_Param_COLOR: {
      const auto packed = static_cast<A_u_long>(row.dephault);
      const PF_Pixel c{static_cast<A_u_char>(packed >> 24), static_cast<A_u_char>(packed >> 16),
                       static_cast<A_u_char>(packed >> 8), static_cast<A_u_char>(packed)};
      def->u.cd.value = def->u.cd.dephault = c;
      break;
    }
    case PF_Param_POPUP:
      def->u.pd.num_choices = static_cast<A_short>(row.item_count);
      def->u.pd.value = def->u.pd.dephault = static_cast<A_short>(row.dephault);
      def->u.pd.u.namesptr = row.items;
      break;
    default:  // group start and end
      break;
  }
  CopyName(in_data, def->name, row.name);
}

PF_ParamDef* Entry(PF_ParamDef* params[], int index) { return params != nullptr ? params[index] : nullptr; }

}  // namespace

PF_Err params_setup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  if (in_data == nullptr || out_data == nullptr || in_data->inter.add_param == nullptr) return PF_Err_INVALID_CALLBACK;
  for (int index = 1; index < param::count; ++index) {
    PF_ParamDef def;
    std::memset(&def, 0, sizeof def);
    Describe(in_data, kTable[index], &def);
    def.uu.id = index;
    const PF_Err err = in_data->inter.add_param(in_data->effect_ref, -1, &def);
    if (err != PF_Err_NONE) return err;
  }
  out_data->num_params = param::count;
  return PF_Err_NONE;
}

int int_value(PF_ParamDef* params[], int index) {
  const PF_ParamDef* p = Entry(params, index);
  return p != nullptr ? p->u.sd.value : 0;
}

PF_Fixed fixed_value(PF_ParamDef* params[], int index) {
  const PF_ParamDef* p = Entry(params, index);
  if (p == nullptr) return 0;
  return p->param_type == PF_Param_ANGLE ? p->u.ad.value : p->u.fd.value;
}

double float_value(PF_ParamDef* params[], int index) {
  const PF_ParamDef* p = Entry(params, index);
  return p != nullptr ? p->u.fs_d.value : 0.0;
}

double percent_value(PF_ParamDef* params[], int index) { return fixed_value(params, index) * 100.0 / 65536.0; }

bool checked(PF_ParamDef* params[], int index) { return int_value(params, index) != 0; }

PF_Pixel color_value(PF_ParamDef* params[], int index) {
  const PF_ParamDef* p = Entry(params, index);
  return p != nullptr ? p->u.cd.value : PF_Pixel{0, 0, 0, 0};
}

void point_value(PF_ParamDef* params[], int index, double* x, double* y) {
  const PF_ParamDef* p = Entry(params, index);
  *x = p != nullptr ? p->u.td.x_value / 65536.0 : 0.0;
  *y = p != nullptr ? p->u.td.y_value / 65536.0 : 0.0;
}

}  // namespace filamo
