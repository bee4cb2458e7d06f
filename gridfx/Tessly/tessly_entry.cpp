// Tessly's module entry and descriptor: its parameters, its render with the arena it
// estimates, and its user-interface commands, on the grid generators' shared entry.
#include "gridfx/Tessly/tessly_grid.h"
#include "gridfx/Tessly/tessly_params.h"
#include "gridfx/Tessly/tessly_ui.h"
#include "gridfx/common/grid_entry.h"
#include "hostapi/pf_effect.h"

PF_DEFINE_PIPL("Tessly", "Korvath", "Zarn Tessly", gridfx::kGridVersion, gridfx::kTesslyOutFlags);

namespace {

const gridfx::grid_generator kTessly = {
    gridfx::kTesslyOutFlags,
    gridfx::tessly::params_setup,
    gridfx::tessly::arena_estimate,
    gridfx::make_grid<gridfx::tessly::grid>,
    gridfx::tessly::ui_command,
};

}  // namespace

PF_ENTRY_DECL { return gridfx::grid_entry(kTessly, cmd, in_data, out_data, params, output, extra); }
