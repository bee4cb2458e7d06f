/*
 * Registers the Huetrail parameters with the host, one add_param call each. A Registrar refills a
 * single definition for every parameter and remembers a failed add, after which the remaining
 * calls change nothing at the host. The list has two forms: with host paths it starts with a path
 * parameter, without them a check box takes that place and a group of hand-placed points is
 * appended. The parameter count is reported only when all adds succeeded.
 */
#include "imagefx/Huetrail/HuetrailParams.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "imagefx/common/CommonTools/host_info.h"
#include "imagefx/common/CommonTools/transfer_modes.h"

namespace {

constexpr A_long kStatic = PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_CANNOT_INTERP;  // 6
constexpr A_long kCollapsed = PF_ParamFlag_COLLAPSE_TWIRLY;                             // 0x20
constexpr A_long kSupervised = PF_ParamFlag_SUPERVISE;                                  // 0x40

constexpr PF_Fixed Fix(A_long v) { return static_cast<PF_Fixed>(static_cast<std::int64_t>(v) * 65536); }

struct Vec {
  double x, y;
};

// (x, y) turned by degrees about (0.5, 0.5), in fractions of the layer.
Vec Rotate(Vec p, double degrees) {
  // Degrees to radians. With y growing downwards a positive angle turns clockwise on screen: (0.5,
  // 0.25) turned by 30 goes to about (0.625, 0.283).
  const double a = degrees * 0.017453292519943295;
  const double c = std::cos(a), s = std::sin(a);
  const double dx = p.x - 0.5, dy = p.y - 0.5;
  // The turned offset is summed first, then added to the centre: the stored defaults
  // depend on this order (group 5's x is 24 %, not 25 %).
  return {0.5 + (c * dx - s * dy), 0.5 + (s * dx + c * dy)};
}

// The cast cuts the fraction off instead of rounding, so 0.283 gives 28 and a value a hair below
// 0.25 gives 24.
A_long WholePercent(double fraction) { return static_cast<A_long>(fraction * 100.0); }

// Each parameter goes through Begin, then its type's fields, then Add. Begin returns a reference
// to the one def_ member, so a definition must be finished and added before the next Begin wipes
// it.
class Registrar {
 public:
  explicit Registrar(PF_InData* in_data) : in_data_(in_data) {}

  // A zeroed definition of type, named through the host's string copy.
  PF_ParamDef& Begin(PF_ParamType type, const char* name, A_long id, A_long flags = 0, A_long ui_flags = 0) {
    // Also clears the type-specific union, so values of the previous parameter cannot leak into
    // this one.
    def_ = PF_ParamDef{};
    def_.param_type = type;
    def_.uu.id = id;
    def_.flags = flags;
    def_.ui_flags = ui_flags;
    // strcpy has no length limit, so the host's copy is used only if the name fits with its
    // terminator. A longer name is cut to one byte less than the field.
    if (in_data_->utils != nullptr && in_data_->utils->ansi.strcpy != nullptr && std::strlen(name) < sizeof def_.name)
      in_data_->utils->ansi.strcpy(def_.name, name);
    else
      std::memcpy(def_.name, name, std::min(std::strlen(name), sizeof def_.name - 1));  // def_ is zeroed
    return def_;
  }
  PF_Err Add() {
    // The first error sticks. The path parameter is built with Begin and Add directly, without an
    // adder's own check, so the test is needed here too.
    if (err_ != PF_Err_NONE) return err_;
    if (in_data_->inter.add_param == nullptr) return err_ = PF_Err_INVALID_CALLBACK;
    // Index -1 appends, so the order of these calls fixes each parameter's index in the params
    // array; the id plays no part in it.
    return err_ = in_data_->inter.add_param(in_data_->effect_ref, -1, &def_);
  }
  PF_Err Result() const { return err_; }

  // Each adder does nothing once an earlier add failed.
  void Checkbox(const char* name, A_long id, bool on, A_long flags) {
    if (err_) return;
    PF_ParamDef& d = Begin(PF_Param_CHECKBOX, name, id, flags);
    d.u.bd.value = on ? 1 : 0;
    d.u.bd.dephault = on ? 1 : 0;
    d.u.bd.u.nameptr = "";
    Add();
  }
  // Slider range = valid range.
  void Fixed(const char* name, A_long id, A_long low, A_long high, PF_Fixed dflt, A_short precision,
             A_short display = 0) {
    if (err_) return;
    PF_ParamDef& d = Begin(PF_Param_FIX_SLIDER, name, id, kCollapsed);
    // low and high are whole units and are converted here, while dflt must already be 16.16:
    // callers pass Fix(20), as a bare 20 would mean 20/65536.
    d.u.fd.valid_min = d.u.fd.slider_min = Fix(low);
    d.u.fd.valid_max = d.u.fd.slider_max = Fix(high);
    d.u.fd.value = d.u.fd.dephault = dflt;
    d.u.fd.precision = precision;
    d.u.fd.display_flags = display;
    Add();
  }
  void Popup(const char* name, A_long id, A_short count, const char* items, A_short dflt) {
    if (err_) return;
    PF_ParamDef& d = Begin(PF_Param_POPUP, name, id, kStatic);
    // Choices are numbered from 1, so a dflt of 2 selects the second item. count must equal the
    // number of items separated by '|' in the string.
    d.u.pd.num_choices = count;
    d.u.pd.dephault = dflt;
    d.u.pd.value = dflt;
    d.u.pd.u.namesptr = items;
    Add();
  }
  void Color(const char* name, A_long id, PF_Pixel colour) {
    if (err_) return;
    PF_ParamDef& d = Begin(PF_Param_COLOR, name, id, kCollapsed);
    d.u.cd.value = d.u.cd.dephault = colour;
    Add();
  }
  // Defaults in whole percent of the layer; disabled, bounds not restricted.
  void Point(const char* name, A_long id, A_long x_percent, A_long y_percent) {
    if (err_) return;
    PF_ParamDef& d = Begin(PF_Param_POINT, name, id, 0, PF_PUI_DISABLED);
    d.u.td.x_dephault = d.u.td.x_value = Fix(x_percent);
    d.u.td.y_dephault = d.u.td.y_value = Fix(y_percent);
    d.u.td.restrict_bounds = 0;
    Add();
  }
  void Group(PF_ParamType type, const char* name, A_long id) {
    if (err_) return;
    Begin(type, name, id);
    Add();
  }

 private:
  PF_InData* in_data_;
  PF_ParamDef def_{};
  PF_Err err_ = PF_Err_NONE;
};

struct DotDefault {
  bool active;
  PF_Pixel colour;  // alpha, red, green, blue
  double position;  // fraction
};

// Three dots start switched on: red at 20 %, green at 50 %, blue at 80 %. Every other k gives an
// inactive, opaque black dot at 0.
DotDefault DotDefaultOf(int k) {
  switch (k) {
    case 1: return {true, PF_Pixel{255, 255, 0, 0}, 0.2};
    case 2: return {true, PF_Pixel{255, 0, 255, 0}, 0.5};
    case 3: return {true, PF_Pixel{255, 0, 0, 255}, 0.8};
    default: return {false, PF_Pixel{255, 0, 0, 0}, 0.0};
  }
}

}  // namespace

PointGroupDefault PointGroupDefaultPercent(int k) {
  // Group 1 is the start point turned by 30 degrees and its handle by 15, giving 62, 28 and 56, 25
  // percent. Each later group turns the previous result by 60 more. Rounding builds up from step
  // to step, and WholePercent truncates, so replacing the loop by one rotation could shift a
  // default by a percent.
  const Vec start{0.5, 0.25};
  Vec point = Rotate(start, 30.0), handle = Rotate(start, 15.0);
  for (int i = 1; i < k; ++i) {
    point = Rotate(point, 60.0);
    handle = Rotate(handle, 60.0);
  }
  return {WholePercent(point.x), WholePercent(point.y), WholePercent(handle.x), WholePercent(handle.y)};
}

PF_Err HuetrailParamsSetup(PF_InData* in_data, PF_OutData* out_data) {
  if (in_data == nullptr || out_data == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  // Asked once, so the first parameter, the trailing group and the reported count all follow the
  // same answer.
  const bool paths = HostSupportsPaths();
  Registrar r(in_data);

  // Both branches add exactly one parameter with id 1, which keeps the indices of everything after
  // it equal in the two forms.
  if (paths) {
    PF_ParamDef& d = r.Begin(PF_Param_PATH, "Path", 1);
    d.u.path_d.path_id = 0;
    d.u.path_d.dephault = 0;
    r.Add();
  } else {
    r.Checkbox("Show Path?", 1, true, kStatic);
  }
  r.Popup("Output View", 2, 3, "Normal|Gradient View (hoz)|Gradient View (vert)", 1);
  r.Popup("Rendering Style", 3, 3, "Draw on Black|Draw on Image|Draw on Clear", 2);
  r.Group(PF_Param_GROUP_START, "Line Rendering", 4);
  r.Fixed("Line Width", 5, 1, 1000, Fix(20), 2);
  // Id 78, and 77 further down, break the numeric run, so from here index and id part: Falloff has
  // id 6 but is the seventh parameter added.
  r.Popup("End Point Style", 78, 2, "Round|Flat", 1);
  r.Fixed("Falloff", 6, 0, 100, Fix(20), 2);
  r.Popup("Repeat Style", 7, 2, "Repeat|Reflect", 1);
  r.Fixed("Repeats", 8, 1, 10, Fix(1), 0);
  r.Fixed("Gradient Offset", 9, -500, 500, 0, 2);
  r.Popup("Gradient Interpolation", 10, 3, "RGB (linear)|RGB (preserve lum)|HSL", 2);
  r.Checkbox("Wrap Gradient Around?", 77, false, kStatic);
  r.Popup("Gradient Mode", 11, 3, "Normal|Inside Only|Outside Only", 1);
  r.Group(PF_Param_GROUP_END, "", 12);

  r.Group(PF_Param_GROUP_START, "Gradient Color Dots", 13);
  for (int k = 1; k <= kColorDots; ++k) {
    // Six ids per dot: group start, four controls, group end. Dot 1 takes 14 to 19, dot 2 takes 20
    // to 25.
    const A_long b = 14 + 6 * (k - 1);
    const DotDefault dot = DotDefaultOf(k);
    char name[32];
    std::snprintf(name, sizeof name, "Color Dot %d", k);
    r.Group(PF_Param_GROUP_START, name, b);
    r.Checkbox("Activate", b + 1, dot.active, 0);
    r.Color("Color", b + 2, dot.colour);
    // Fraction to percent to 16.16: 0.2 becomes 20, then 1310720, the same as Fix(20).
    r.Fixed("Gradient Position", b + 3, 0, 100, static_cast<PF_Fixed>(dot.position * 100.0 * 65536.0), 2);
    r.Fixed("Opacity", b + 4, 0, 100, Fix(100), 2);
    r.Group(PF_Param_GROUP_END, "", b + 5);
  }
  r.Group(PF_Param_GROUP_END, "", 74);

  r.Popup("Original Blend Transfer", 75, static_cast<A_short>(TransferModeCount()), TransferModeNames(), 1);
  r.Fixed("Composite with Original", 76, 0, 100, 0, 2, PF_ValueDisplayFlag_PERCENT);

  // The points come last, so leaving them out moves no other parameter.
  if (!paths) {
    r.Group(PF_Param_GROUP_START, "Path Points", 79);
    r.Color("Path Color", 80, PF_Pixel{255, 255, 255, 255});
    r.Checkbox("Close Path?", 81, false, kStatic);
    for (int k = 1; k <= kPointGroups; ++k) {
      const A_long g = PointGroupPosition(k);
      const PointGroupDefault p = PointGroupDefaultPercent(k);
      char name[32];
      std::snprintf(name, sizeof name, "Point %d", k);
      r.Group(PF_Param_GROUP_START, name, g);
      // Supervision makes the host report a change of this box; the Point and Handle that follow
      // start disabled.
      r.Checkbox("Activate", g + 1, false, kSupervised | kStatic);
      r.Point("Point", g + 2, p.point_x, p.point_y);
      r.Point("Handle", g + 3, p.handle_x, p.handle_y);
      r.Group(PF_Param_GROUP_END, "", g + 4);
    }
    r.Group(PF_Param_GROUP_END, "", 112);
  }
  if (r.Result() == PF_Err_NONE) out_data->num_params = paths ? kParamCountWithPaths : kParamCountPointMode;
  return r.Result();
}
