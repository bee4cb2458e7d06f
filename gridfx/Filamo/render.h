// Filamo's render: the arena estimate, the grid (the render's first object) and its drawing
// passes, onto the output or, with displacement, into a line world that pushes the layer's
// pixels aside.
#pragma once

#include <vector>

#include "gridfx/common/render_entry.h"
#include "hostapi/pf_effect.h"

namespace filamo {

struct frame_data;
class sp_line;

// Bytes the render may cut from its arena: the cells times each line's ripple table over
// the whole animation, plus the square of the world's diagonal.
double arena_estimate(PF_InData* in_data, PF_ParamDef* params[]);

class grid : public gridfx::grid_base {
 public:
  using grid_base::grid_base;

  // 0 also when the drawing ended early (a world that cannot be made, a refused fill, copy,
  // transform or iteration, an arena too short for the frame's records): the output holds what
  // was drawn before. 517 when the user interrupted.
  PF_Err render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) override;

  frame_data* frame() const { return frame_; }

 private:
  // The render; the first failure that ended it early.
  PF_Err draw(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);
  // Builds and draws every line into a drawing world and puts it onto destination. Pass 1
  // draws for displacement (the normal colour is white, the grid overlay black).
  PF_Err draw_pass(int pass, PF_EffectWorld* destination);
  PF_Err displace(PF_EffectWorld* lines);

  frame_data* frame_ = nullptr;
  std::vector<sp_line*> listed_;  // straight lines kept for late drawing
};

}  // namespace filamo
