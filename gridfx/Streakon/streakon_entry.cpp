// Streakon's module entry and descriptor: the growing-lines generator of the grid line.
#include "gridfx/Streakon/render.h"
#include "gridfx/Streakon/streakon_params.h"
#include "gridfx/common/grid_entry.h"
#include "hostapi/pf_effect.h"

PF_DEFINE_PIPL("Streakon", "Korvath", "Zarn Streakon", gridfx::kGridVersion, gridfx::kGridOutFlags);

namespace {

const gridfx::grid_generator kStreakon = {
    gridfx::kGridOutFlags,
    streakon::streakon_params_setup,
    streakon::streakon_arena_estimate,
    gridfx::make_grid<streakon::grid>,
    nullptr,
};

}  // namespace

PF_ENTRY_DECL { return gridfx::grid_entry(kStreakon, cmd, in_data, out_data, params, output, extra); }
