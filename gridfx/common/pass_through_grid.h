// The grid and parameter set-up of a generator whose own simulation is not built yet: only the
// input layer as parameter, and a render that leaves the output as the input.
#pragma once

#include "gridfx/common/render_entry.h"

namespace gridfx {

class pass_through_grid : public grid_base {
 public:
  using grid_base::grid_base;
  PF_Err render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) override;
};

// Declares the input layer only.
PF_Err input_layer_params_setup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                PF_LayerDef* output);
// Nothing beyond the grid itself: the smallest arena.
double no_arena_estimate(PF_InData* in_data, PF_ParamDef* params[]);

}  // namespace gridfx
