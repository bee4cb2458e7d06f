// Filamo's module entry and descriptor: the hair-lines grid generator.
#include "gridfx/Filamo/filamo_params.h"
#include "gridfx/Filamo/render.h"
#include "gridfx/common/grid_entry.h"
#include "hostapi/pf_effect.h"

// Exposes Filamo to the host: the entry point hands each call's arguments unchanged to the shared
// grid entry, along with a constant table holding Filamo's flags, parameter setup, arena estimate
// and grid factory.
PF_DEFINE_PIPL("Filamo", "Korvath", "Zarn Filamo", gridfx::kGridVersion, gridfx::kGridOutFlags);

namespace {

const gridfx::grid_generator kFilamo = {
    gridfx::kGridOutFlags,
    filamo::params_setup,
    filamo::arena_estimate,
    gridfx::make_grid<filamo::grid>,
    nullptr,
};

}  // namespace

PF_ENTRY_DECL { return gridfx::grid_entry(kFilamo, cmd, in_data, out_data, params, output, extra); }
