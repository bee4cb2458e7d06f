// Streakon's module entry and descriptor. Until its own parameters and simulation are built it
// declares only the input layer and leaves the output as the input.
#include "gridfx/common/grid_entry.h"
#include "gridfx/common/pass_through_grid.h"
#include "hostapi/pf_effect.h"

PF_DEFINE_PIPL("Streakon", "Korvath", "Zarn Streakon", gridfx::kGridVersion, gridfx::kGridOutFlags);

namespace {

const gridfx::grid_generator kStreakon = {
    gridfx::kGridOutFlags,
    gridfx::input_layer_params_setup,
    gridfx::no_arena_estimate,
    gridfx::make_grid<gridfx::pass_through_grid>,
    nullptr,
};

}  // namespace

PF_ENTRY_DECL { return gridfx::grid_entry(kStreakon, cmd, in_data, out_data, params, output, extra); }
