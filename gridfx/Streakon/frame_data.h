// Streakon's frame_data: the parameter values of one render turned into pixels and plain
// numbers (read once at the current time), the values checked out at every simulation step,
// the drawing world's geometry and transform, and the two piece pools. Lengths are
// full-resolution pixels unless named otherwise; percents are 0..100.
#pragma once

#include "gridfx/Streakon/line_attributes.h"
#include "gridfx/Streakon/w_chunk.h"
#include "gridfx/Streakon/wc_chunk.h"
#include "gridfx/common/arena.h"
#include "gridfx/common/geometry.h"
#include "gridfx/common/matrix.h"
#include "gridfx/common/obj_pool.h"
#include "hostapi/pf_effect.h"

namespace streakon {

class aeg;

class frame_data : public gridfx::ae_obj {
 public:
  frame_data(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
             gridfx::arena_record* arena);

  // The values of the render, from params[] (the current time), and the drawing transform.
  void read_render_values();
  // The values of one step, checked out at time t in their fixed order and checked in at
  // once. The host's result: non-zero when it refused a checkout (the values read so far
  // stay).
  PF_Err read_step_values(A_long t);
  // producer_rect and its overlap with the grid, from producer_x/y and the producer size.
  void place_producer();

  // ---- the host records of the render ----
  PF_InData* in_data;
  PF_OutData* out_data;
  PF_ParamDef** params;
  PF_LayerDef* output;
  gridfx::arena_record* arena;

  // ---- read once a render ----
  bool match_layer = false;
  int grid_width = 0, grid_height = 0;
  double position_x = 0, position_y = 0;
  double rotation = 0;  // degrees
  int rows = 1, columns = 1;
  bool show_grid = false;
  int grid_line_width = 1;  // at the render's resolution
  bool lock_birth = false;
  bool pixel_units = true;  // "Pixel"; false for "Grid Space"
  bool wrapping = false;
  int speed = 0;            // pixels (or cells) a second
  double thickness = 0;
  int viscosity = 0;
  int opacity = 0;          // percent
  double arbitrary_direction = 0, arbitrary_speed = 0;  // degrees, pixels a second
  PF_Pixel start_color{}, end_color{};
  bool ignore_end_color = false, color_from_source = false;
  int blend_mode = 6;       // a PF_TransferMode, passed on as it is
  bool composite_on_original = false;
  int cell_width = 1, cell_height = 1;
  int world_side = 32;      // the square drawing world, a multiple of 32
  int world_left = 0, world_top = 0;
  int grid_offset_x = 0, grid_offset_y = 0;  // the grid's top-left inside the world
  gridfx::short_rect grid_rect{};            // the grid in layer pixels
  int frame_count = 0;                       // current_time / time_step
  // Drawing world to output pixels: rotation about the world's centre, downsample, placement.
  gridfx::matrix3 transform{};

  // ---- checked out at every step ----
  double producer_x = 0, producer_y = 0;
  double position_randomness = 0;
  double producer_height = 0, producer_width = 0;
  gridfx::short_rect producer_rect{};
  bool producer_in_grid = false;
  gridfx::short_rect producer_clip{};
  bool random_lines = true;
  int vertical_mode = 0, horizontal_mode = 0;
  bool can_up = true, can_down = true, can_left = true, can_right = true;
  bool straight_only = false;
  int min_length = 0, min_randomness = 0;
  int max_length = 0, max_randomness = 0;
  double birth_rate = 0;
  int birth_randomness = 0;
  int lifespan = 0, lifespan_randomness = 0;
  int speed_randomness = 0, thickness_randomness = 0, viscosity_randomness = 0, opacity_randomness = 0;
  int fade_in = 0, fade_in_randomness = 0, fade_out = 0, fade_out_randomness = 0;
  int corner_size = 0, corner_randomness = 0;
  double arbitrary_speed_randomness = 0;
  double adherence_amount = 0;
  double adherence_randomness = 0, adherence_probability = 0;
  double turn_probability = 0, turn_randomness = 0;
  double perpendicular_max = 0;

  // ---- drawing ----
  line_attributes attributes;
  gridfx::obj_pool<w_chunk> straight_pool;
  gridfx::obj_pool<wc_chunk> corner_pool;
  aeg* surface = nullptr;
  PF_EffectWorld* line_world = nullptr;
  PF_EffectWorld* accumulation_world = nullptr;
};

}  // namespace streakon
