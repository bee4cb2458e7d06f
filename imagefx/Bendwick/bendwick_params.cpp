#include "imagefx/Bendwick/bendwick_params.h"

#include <algorithm>
#include <cmath>

#include "imagefx/common/params/param_registrar.h"

namespace {

constexpr A_long kStatic = PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_CANNOT_INTERP;  // 6
constexpr A_long kCollapsed = PF_ParamFlag_COLLAPSE_TWIRLY;                             // 0x20

// The degree sign is the single byte 0xB0 of the host's ANSI code page.
constexpr const char kRotationItems[] = "None|90\xB0|180\xB0|270\xB0";

// value × (1/65536) × 0.01
double Percent(PF_Fixed v) { return v * (1.0 / 65536.0) * 0.01; }

}  // namespace

PF_Err BendwickParamsSetup(PF_InData* in_data, PF_OutData* out_data) {
  ParamRegistrar r(in_data);
  r.Layer("Warped Layer", 11);
  r.Path("Path", 1);
  r.Popup("Warping Method", 10, 2, "Linear Warp|Bezier Warp", 2, kStatic);
  r.Popup("Output View", 2, 4, "Low Quality|High Quality|Wireframe|Wireframe with Image", 3, kStatic);
  r.Checkbox("Expand Buffer?", 9, true, kStatic);
  r.Checkbox("Combine With Original?", 12, false, kStatic);
  r.Fixed("Stretch", 3, 1, 10000, 1, 500, 50, 2, 0, kCollapsed);
  r.Fixed("Percentage of Path", 4, 0, 100, 0, 100, 100, 2, 0, kCollapsed);
  r.Fixed("Position on Path", 5, 0, 100, 0, 100, 100, 2, 0, kCollapsed);
  r.Popup("Rotation", 6, 4, kRotationItems, 1, kStatic);
  r.Fixed("Horizontal Subdivision", 7, 2, 10000, 2, 500, 10, 0, 0, kCollapsed);
  r.Fixed("Vertical Subdivision", 8, 2, 10000, 2, 500, 10, 0, 0, kCollapsed);
  if (r.Result() != PF_Err_NONE) return r.Result();
  out_data->num_params = kBendwickParamCount;
  return PF_Err_NONE;
}

BendwickSettings ReadBendwickSettings(PF_ParamDef* params[]) {
  BendwickSettings s;
  s.method = params[kWarpingMethod]->u.pd.value;
  s.view = std::clamp<int>(params[kOutputView]->u.pd.value - 1, 0, 3);
  s.expand = params[kExpandBuffer]->u.bd.value != 0;
  s.combine = params[kCombine]->u.bd.value != 0;
  // Values outside the valid ranges are held to them: a stretch of 0 would make an empty
  // band and fractions outside 0..1 a section off the path.
  s.stretch = std::clamp(Percent(params[kStretch]->u.fd.value), 0.01, 100.0);
  s.share = std::clamp(Percent(params[kPercentageOfPath]->u.fd.value), 0.0, 1.0);
  s.place = std::clamp(Percent(params[kPositionOnPath]->u.fd.value), 0.0, 1.0);
  s.rotation = std::clamp<int>(params[kRotation]->u.pd.value - 1, 0, 3);
  // Only the integer part of the subdivisions counts (16.16 shifted right, held to 2..10000).
  s.columns = std::clamp<A_long>(params[kHorizontalSub]->u.fd.value >> 16, 2, 10000);
  s.rows = std::clamp<A_long>(params[kVerticalSub]->u.fd.value >> 16, 2, 10000);
  return s;
}
