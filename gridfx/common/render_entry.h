// The render entry of the grid generators: one host handle, locked for the render, is the
// arena for every object of it; the generator's grid is built in its first block and renders.
#pragma once

#include "gridfx/common/arena.h"
#include "hostapi/pf_effect.h"

namespace gridfx {

// A generator's render: built at the start of the arena with the arena record.
class grid_base : public ae_obj {
 public:
  explicit grid_base(arena_record* arena) : arena_(arena) {}
  // The generator's main routine. 0, or the error that ended the drawing early (4 when the
  // arena ran out, a host callback's code unchanged); the output is then as far as written.
  virtual PF_Err render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) = 0;

 protected:
  arena_record* arena_;
};

// What Filamo and Streakon tell the host when their drawing ended early (a refused checkout,
// a world that could not be made, a refused fill, copy or transfer, a short arena): the frame
// as far as it was drawn counts as rendered. Only the user's interruption is passed on, so
// that the host does not keep an interrupted frame.
inline PF_Err drawn_so_far(PF_Err err) { return err == PF_Interrupt_CANCEL ? err : PF_Err_NONE; }

// Builds a generator's grid in the arena (null when the arena cannot hold it).
using make_grid_func = grid_base* (*)(arena_record* arena);
template <class Grid>
grid_base* make_grid(arena_record* arena) {
  return arena_new<Grid>(arena, arena);
}

// The arena size for an estimate of e bytes: ceil((e + 1 MiB) / 1 MiB) MiB, with the host's
// ceil. 0 when it is beyond what a handle can hold (or not a number). A negative estimate
// counts as 0.
A_u_longlong arena_size(const PF_InData* in_data, double estimate);

// Allocates and locks the arena handle (4 when either fails), builds the grid, runs its
// render and returns the render's result (4 when not even the grid fits). The objects' clean-up
// runs, and the handle is unlocked and disposed, on every path.
PF_Err render_entry(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                    double estimate, make_grid_func make);

}  // namespace gridfx
