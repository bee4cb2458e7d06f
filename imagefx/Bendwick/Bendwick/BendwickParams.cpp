/*
 * Registers the effect's twelve parameters with the host and turns the values the host hands back
 * into one BendwickSettings. Each registration fills a single shared definition record through
 * Begin and passes it on with Add, so one parameter must be finished before the next begins. The
 * order of the adds gives the positions that ReadBendwickSettings indexes, while the id arguments
 * are separate numbers: "Path" is added second yet has id 1.
 */
#include "imagefx/Bendwick/Bendwick/BendwickParams.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr A_long kStatic = PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_CANNOT_INTERP;  // 6
constexpr A_long kCollapsed = PF_ParamFlag_COLLAPSE_TWIRLY;                             // 0x20

// The product is formed in 64 bits and then narrowed, so v has to lie within -32768..32767 to
// survive. The largest bound used here, 10000, becomes 655360000.
constexpr PF_Fixed Fix(A_long v) { return static_cast<PF_Fixed>(static_cast<std::int64_t>(v) * 65536); }

// The degree sign is the single byte 0xB0 of the host's ANSI code page.
constexpr const char kRotationItems[] = "None|90\xB0|180\xB0|270\xB0";

class Registrar {
 public:
  explicit Registrar(PF_InData* in_data) : in_data_(in_data) {}

  // Resets the whole record first, so that no union field of the previous parameter carries over.
  // The caller fills the type's own fields through the returned reference and then calls Add.
  PF_ParamDef& Begin(PF_ParamType type, const char* name, A_long id, A_long flags) {
    def_ = PF_ParamDef{};
    def_.param_type = type;
    def_.uu.id = id;
    def_.flags = flags;
    // The host's strcpy is used only if the name fits with its terminator. Otherwise strncpy
    // copies at most one byte less than the field holds, and the last byte stays 0 from the reset.
    if (in_data_->utils != nullptr && in_data_->utils->ansi.strcpy != nullptr && std::strlen(name) < sizeof def_.name)
      in_data_->utils->ansi.strcpy(def_.name, name);
    else
      std::strncpy(def_.name, name, sizeof def_.name - 1);
    return def_;
  }
  PF_Err Add() {
    if (in_data_->inter.add_param == nullptr) return PF_Err_INVALID_CALLBACK;
    return in_data_->inter.add_param(in_data_->effect_ref, -1, &def_);
  }
  PF_Err Layer(const char* name, A_long id) {
    Begin(PF_Param_LAYER, name, id, 0).u.ld.dephault = PF_LayerDefault_MYSELF;
    return Add();
  }
  PF_Err Path(const char* name, A_long id) {
    Begin(PF_Param_PATH, name, id, 0).u.path_d.dephault = 0;
    return Add();
  }
  // count has to match the number of items between the bars, and dflt counts from 1: the rotation
  // list passes 4 and 1 and so starts at "None".
  PF_Err Popup(const char* name, A_long id, A_short count, const char* items, A_short dflt) {
    PF_ParamDef& d = Begin(PF_Param_POPUP, name, id, kStatic);
    d.u.pd.num_choices = count;
    d.u.pd.dephault = dflt;
    d.u.pd.value = dflt;
    d.u.pd.u.namesptr = items;
    return Add();
  }
  PF_Err Checkbox(const char* name, A_long id, bool on) {
    PF_ParamDef& d = Begin(PF_Param_CHECKBOX, name, id, kStatic);
    d.u.bd.value = d.u.bd.dephault = on ? 1 : 0;
    d.u.bd.u.nameptr = "";
    return Add();
  }
  // Bounds and default come in whole units and are scaled here. A default of 50 is stored as
  // 3276800, which Percent reads back as 0.5.
  PF_Err Fixed(const char* name, A_long id, A_long valid_min, A_long valid_max, A_long slider_min, A_long slider_max,
               A_long dflt, A_short precision) {
    PF_ParamDef& d = Begin(PF_Param_FIX_SLIDER, name, id, kCollapsed);
    d.u.fd.valid_min = Fix(valid_min);
    d.u.fd.valid_max = Fix(valid_max);
    d.u.fd.slider_min = Fix(slider_min);
    d.u.fd.slider_max = Fix(slider_max);
    d.u.fd.value = d.u.fd.dephault = Fix(dflt);
    d.u.fd.precision = precision;
    d.u.fd.display_flags = 0;
    return Add();
  }

 private:
  PF_InData* in_data_;
  PF_ParamDef def_{};
};

// value × (1/65536) × 0.01
double Percent(PF_Fixed v) { return v * (1.0 / 65536.0) * 0.01; }

}  // namespace

PF_Err BendwickParamsSetup(PF_InData* in_data, PF_OutData* out_data) {
  Registrar r(in_data);
  PF_Err err = PF_Err_NONE;
  auto step = [&](PF_Err e) {
    err = e;
    return err == PF_Err_NONE;
  };
  // Each add runs only while every earlier one succeeded.
  step(r.Layer("Warped Layer", 11)) && step(r.Path("Path", 1)) &&
      step(r.Popup("Warping Method", 10, 2, "Linear Warp|Bezier Warp", 2)) &&
      step(r.Popup("Output View", 2, 4, "Low Quality|High Quality|Wireframe|Wireframe with Image", 3)) &&
      step(r.Checkbox("Expand Buffer?", 9, true)) && step(r.Checkbox("Combine With Original?", 12, false)) &&
      step(r.Fixed("Stretch", 3, 1, 10000, 1, 500, 50, 2)) &&
      step(r.Fixed("Percentage of Path", 4, 0, 100, 0, 100, 100, 2)) &&
      step(r.Fixed("Position on Path", 5, 0, 100, 0, 100, 100, 2)) &&
      step(r.Popup("Rotation", 6, 4, kRotationItems, 1)) &&
      step(r.Fixed("Horizontal Subdivision", 7, 2, 10000, 2, 500, 10, 0)) &&
      step(r.Fixed("Vertical Subdivision", 8, 2, 10000, 2, 500, 10, 0));
  // The value of the chain itself is dropped; err holds the first failure, or PF_Err_NONE after
  // the last add. On failure num_params is left alone.
  if (err != PF_Err_NONE) return err;
  out_data->num_params = kBendwickParamCount;
  return PF_Err_NONE;
}

BendwickSettings ReadBendwickSettings(PF_ParamDef* params[]) {
  BendwickSettings s;
  s.method = params[kWarpingMethod]->u.pd.value;
  // Popup values count from 1 and the setting from 0, so the default 3 becomes 2, the plain
  // wireframe.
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
  // A stored 714342 (about 10.9) gives 10.
  s.rows = std::clamp<A_long>(params[kVerticalSub]->u.fd.value >> 16, 2, 10000);
  return s;
}
