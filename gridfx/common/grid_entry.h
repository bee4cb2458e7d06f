// The shared PluginEntry of the three grid generators: version and global out-flags at global
// setup, the generator's parameters and render, Tessly's user-interface commands, and the
// catch rules (std::bad_alloc gives 4; anything else "Unknown internal error" and 512).
#pragma once

#include "gridfx/common/render_entry.h"
#include "hostapi/pf_effect.h"

namespace gridfx {

// 1.3.2, release, build 0.
inline constexpr A_u_long kGridVersion = PF_Version(1, 3, 2, PF_Stage_RELEASE, 0);
static_assert(kGridVersion == 0x99600);

// PF_OutFlag_WIDE_TIME_INPUT | NON_PARAM_VARY | USE_OUTPUT_EXTENT, and Tessly's CUSTOM_UI.
inline constexpr A_long kGridOutFlags =
    PF_OutFlag_WIDE_TIME_INPUT | PF_OutFlag_NON_PARAM_VARY | PF_OutFlag_USE_OUTPUT_EXTENT;
static_assert(kGridOutFlags == 0x46);
inline constexpr A_long kTesslyOutFlags = kGridOutFlags | PF_OutFlag_CUSTOM_UI;
static_assert(kTesslyOutFlags == 0x8046);

struct grid_generator {
  A_long out_flags;
  PF_Err (*params_setup)(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);
  // The bytes the render will cut from its arena, from the parameters of this call.
  double (*arena_estimate)(PF_InData* in_data, PF_ParamDef* params[]);
  make_grid_func make_grid;
  // USER_CHANGED_PARAM, UPDATE_PARAMS_UI and EVENT (Tessly); null: those return 0.
  PF_Err (*ui_command)(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                       PF_LayerDef* output, void* extra);
};

PF_Err grid_entry(const grid_generator& generator, PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                  PF_ParamDef* params[], PF_LayerDef* output, void* extra);

}  // namespace gridfx
