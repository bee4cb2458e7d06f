// Tessly's grid render: the animation replayed from time 0 to the rendered time in steps
// of the host's time step, with the animated parameters read at each step's own time, then
// every live shape drawn and composited into the output on its own, and the grid overlay.
#pragma once

#include <list>

#include "gridfx/common/random_routines.h"
#include "gridfx/common/render_entry.h"

namespace gridfx::tessly {

struct frame_data;
class shape;

class grid : public grid_base {
 public:
  using grid_base::grid_base;
  PF_Err render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) override;

 private:
  PF_Err setup(PF_InData* in_data);
  PF_Err read_step(A_long t, RandomGenerator& main);
  PF_Err births(A_long t, RandomGenerator& main);
  bool overlap_test(shape* newborn, RandomGenerator& main);
  void update();
  void stop_overlaps();
  void give_back(shape* s);
  // The host's result when it refuses a fill or the transform of the overlay.
  PF_Err draw_grid_lines(PF_CompositeMode comp);

  frame_data* fd_ = nullptr;
  std::list<shape*> live_;
};

// The side of the square drawing world for a grid: its diagonal, truncated, raised to the
// next multiple of 32 strictly above (256 becomes 288). 0 when it would not fit 16-bit
// coordinates.
int world_side_for(const PF_InData* in_data, double grid_width, double grid_height);

// The grid size in pixels at the render's downsampling, from the layer's size or from
// "Height" and "Width".
void grid_size(const PF_InData* in_data, bool match_layer, A_long height, A_long width, double* grid_height,
               double* grid_width);

// The bytes a render cuts from its arena, from the parameters at the current time: the
// mask of the drawing world, the render's records, and the shapes alive at once.
double arena_estimate(PF_InData* in_data, PF_ParamDef* params[]);

}  // namespace gridfx::tessly
