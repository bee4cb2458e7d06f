/*
 * Registers the parameters with the host and computes the defaults of the colour dots and path
 * points. The order of the registration calls sets the host positions, which must agree with the
 * enum in the header, while the number passed with each name is the disk id, which may differ from
 * the position. Whether the host supports paths decides the kind of the first parameter and
 * whether the path point groups follow at the end.
 */
#include "imagefx/Huetrail/huetrail_params.h"

#include <cmath>
#include <cstdio>

#include "imagefx/common/host/host_info.h"
#include "imagefx/common/params/param_registrar.h"
#include "imagefx/common/worlds/transfer_modes.h"

namespace {

constexpr A_long kStatic = PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_CANNOT_INTERP;  // 6
constexpr A_long kCollapsed = PF_ParamFlag_COLLAPSE_TWIRLY;                             // 0x20
constexpr A_long kSupervised = PF_ParamFlag_SUPERVISE;                                  // 0x40

struct Vec {
  double x, y;
};

// (x, y) turned by degrees about (0.5, 0.5), in fractions of the layer.
Vec Rotate(Vec p, double degrees) {
  // With y pointing down, a positive angle turns clockwise on screen: the start point above the
  // centre moves to the right.
  const double a = degrees * 0.017453292519943295;
  const double c = std::cos(a), s = std::sin(a);
  const double dx = p.x - 0.5, dy = p.y - 0.5;
  // The turned offset is summed first, then added to the centre: the stored defaults
  // depend on this order (group 5's x is 24 %, not 25 %).
  return {0.5 + (c * dx - s * dy), 0.5 + (s * dx + c * dy)};
}

// Truncates rather than rounds, so 62.5 becomes 62 and a value just under a whole percent loses a
// full one.
A_long WholePercent(double fraction) { return static_cast<A_long>(fraction * 100.0); }

struct DotDefault {
  bool active;
  PF_Pixel colour;           // alpha, red, green, blue
  A_long position_percent;  // whole percent
};

DotDefault DotDefaultOf(int k) {
  switch (k) {
    case 1: return {true, PF_Pixel{255, 255, 0, 0}, 20};
    case 2: return {true, PF_Pixel{255, 0, 255, 0}, 50};
    case 3: return {true, PF_Pixel{255, 0, 0, 255}, 80};
    // Dots 4 to 10 start inactive, so the default gradient has three dots.
    default: return {false, PF_Pixel{255, 0, 0, 0}, 0};
  }
}

}  // namespace

PointGroupDefault PointGroupDefaultPercent(int k) {
  const Vec start{0.5, 0.25};
  Vec point = Rotate(start, 30.0), handle = Rotate(start, 15.0);
  // The steps of 60 degrees are applied one after another, and their rounding errors feed the
  // truncation below. A single turn by 60 (k − 1) degrees could yield other whole percents. Group
  // 1 takes no step and gives point (62, 28) and handle (56, 25).
  for (int i = 1; i < k; ++i) {
    point = Rotate(point, 60.0);
    handle = Rotate(handle, 60.0);
  }
  return {WholePercent(point.x), WholePercent(point.y), WholePercent(handle.x), WholePercent(handle.y)};
}

PF_Err HuetrailParamsSetup(PF_InData* in_data, PF_OutData* out_data) {
  if (in_data == nullptr || out_data == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  const bool paths = HostSupportsPaths();
  ParamRegistrar r(in_data);

  // Both kinds take id 1 and position 1, so the positions after them are the same on either host.
  if (paths) {
    r.Path("Path", 1);
  } else {
    r.Checkbox("Show Path?", 1, true, kStatic);
  }
  r.Popup("Output View", 2, 3, "Normal|Gradient View (hoz)|Gradient View (vert)", 1, kStatic);
  r.Popup("Rendering Style", 3, 3, "Draw on Black|Draw on Image|Draw on Clear", 2, kStatic);
  r.Group(PF_Param_GROUP_START, "Line Rendering", 4);
  r.Fixed("Line Width", 5, 1, 1000, 1, 1000, 20, 2, 0, kCollapsed);
  // Id 78 sits at position 6: ids stay fixed in projects, so they need not follow the display
  // order. The same goes for id 77 below.
  r.Popup("End Point Style", 78, 2, "Round|Flat", 1, kStatic);
  r.Fixed("Falloff", 6, 0, 100, 0, 100, 20, 2, 0, kCollapsed);
  r.Popup("Repeat Style", 7, 2, "Repeat|Reflect", 1, kStatic);
  r.Fixed("Repeats", 8, 1, 10, 1, 10, 1, 0, 0, kCollapsed);
  r.Fixed("Gradient Offset", 9, -500, 500, -500, 500, 0, 2, 0, kCollapsed);
  r.Popup("Gradient Interpolation", 10, 3, "RGB (linear)|RGB (preserve lum)|HSL", 2, kStatic);
  r.Checkbox("Wrap Gradient Around?", 77, false, kStatic);
  r.Popup("Gradient Mode", 11, 3, "Normal|Inside Only|Outside Only", 1, kStatic);
  r.Group(PF_Param_GROUP_END, "", 12);

  r.Group(PF_Param_GROUP_START, "Gradient Color Dots", 13);
  for (int k = 1; k <= kColorDots; ++k) {
    // These are disk ids, not positions: the group of dot 2 has id 20 but stands at position 22.
    const A_long b = 14 + 6 * (k - 1);
    const DotDefault dot = DotDefaultOf(k);
    char name[32];
    std::snprintf(name, sizeof name, "Color Dot %d", k);
    r.Group(PF_Param_GROUP_START, name, b);
    r.Checkbox("Activate", b + 1, dot.active, 0);
    r.Color("Color", b + 2, dot.colour, kCollapsed);
    r.Fixed("Gradient Position", b + 3, 0, 100, 0, 100, dot.position_percent, 2, 0, kCollapsed);
    r.Fixed("Opacity", b + 4, 0, 100, 0, 100, 100, 2, 0, kCollapsed);
    r.Group(PF_Param_GROUP_END, "", b + 5);
  }
  r.Group(PF_Param_GROUP_END, "", 74);

  // Count and names come from the shared transfer mode list, so the two have to describe the same
  // entries.
  r.Popup("Original Blend Transfer", 75, static_cast<A_short>(TransferModeCount()), TransferModeNames(), 1, kStatic);
  r.Fixed("Composite with Original", 76, 0, 100, 0, 100, 0, 2, PF_ValueDisplayFlag_PERCENT, kCollapsed);

  if (!paths) {
    r.Group(PF_Param_GROUP_START, "Path Points", 79);
    r.Color("Path Color", 80, PF_Pixel{255, 255, 255, 255}, kCollapsed);
    r.Checkbox("Close Path?", 81, false, kStatic);
    for (int k = 1; k <= kPointGroups; ++k) {
      // From position 79 on, id and position coincide, so the position serves as the id here.
      const A_long g = PointGroupPosition(k);
      const PointGroupDefault p = PointGroupDefaultPercent(k);
      char name[32];
      std::snprintf(name, sizeof name, "Point %d", k);
      r.Group(PF_Param_GROUP_START, name, g);
      // Supervised, so that a click reaches the user-changed handler, which updates the parameter
      // UI. Point and Handle start disabled to match the unticked box.
      r.Checkbox("Activate", g + 1, false, kSupervised | kStatic);
      r.Point("Point", g + 2, p.point_x, p.point_y, PF_PUI_DISABLED, false);
      r.Point("Handle", g + 3, p.handle_x, p.handle_y, PF_PUI_DISABLED, false);
      r.Group(PF_Param_GROUP_END, "", g + 4);
    }
    r.Group(PF_Param_GROUP_END, "", 112);
  }
  // The count includes the input layer at position 0: 78 registered parameters give 79, or 112
  // give 113. After a failure it is left unset.
  if (r.Result() == PF_Err_NONE) out_data->num_params = paths ? kParamCountWithPaths : kParamCountPointMode;
  return r.Result();
}
