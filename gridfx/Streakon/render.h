// Streakon's render: the grid built at the start of the render arena, its two square drawing
// worlds (one line at a time, and the lines so far), the step loop, the final transform onto
// the output and the grid overlay; and the arena estimate of the render entry.
#pragma once

#include "gridfx/common/render_entry.h"
#include "hostapi/pf_effect.h"

namespace streakon {

class grid : public gridfx::grid_base {
 public:
  explicit grid(gridfx::arena_record* arena);
  // 0 also when the drawing ended early (a refused checkout, world, fill, copy or transfer, a
  // short arena): the output is then as far as it was written. 517 when the user interrupted.
  PF_Err render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) override;

  int32_t seed;

 private:
  // The render; the error that ended it early.
  PF_Err draw(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);
};

// Bytes a render cuts from its arena: pieces for the longest line the parameters allow.
double streakon_arena_estimate(PF_InData* in_data, PF_ParamDef* params[]);

}  // namespace streakon
