// Tessly's frame_data: the values of one render, converted to pixels (at the render's
// downsampling), degrees and plain numbers, the sizes and placement of the drawing world,
// the drawing surface, the scan converter, the pool of shape blocks and the colour state.
// It is cut from the render arena once per render.
#pragma once

#include <cstdint>

#include "gridfx/Tessly/gradient.h"
#include "gridfx/Tessly/rasterizer.h"
#include "gridfx/common/geometry.h"
#include "gridfx/common/matrix.h"
#include "gridfx/common/obj_pool.h"
#include "hostapi/pf_effect.h"

namespace gridfx::tessly {

class aeg;

// The animated parameters, checked out at the time of each step. Lengths are pixels at the
// render's downsampling, angles degrees, "percent" values 0..100.
struct step_values {
  double producer_x = 0, producer_y = 0, producer_randomness = 0;  // 13 (after the spread), 14
  int32_t producer_height = 0, producer_width = 0;                 // 15, 16
  bool bidirectional = false, random_squares = false;             // 23, 24
  double outline_width_randomness = 0;                             // 29
  int32_t outline_jitter = 0;                                      // 30
  int32_t jitter_rate = 0, jitter_rate_randomness = 0;             // 31, 32
  double min_width = 0, max_width = 0, width_randomness = 0;       // 37, 38, 39
  double min_height = 0, max_height = 0, height_randomness = 0;    // 40, 41, 42
  double birth_rate = 0, birth_rate_randomness = 0;                // 43, 44
  double life_span = 0, life_span_randomness = 0;                  // 45, 46
  double speed_randomness = 0, horz_growth_randomness = 0;         // 48, 50
  double vert_growth_randomness = 0, spin_randomness = 0;          // 52, 54
  int32_t viscosity = 0;                                           // 57
  double viscosity_randomness = 0;                                 // 58
  int32_t opacity_randomness = 0;                                  // 60
  int32_t fade_in = 0, fade_in_randomness = 0;                     // 61, 62
  int32_t fade_out = 0, fade_out_randomness = 0;                   // 63, 64
  bool random_gradient_color = false;                              // 84
  PF_Pixel outline_color = {};                                     // 85
  bool outline_from_gradient = false;                              // 86
  bool outline_random_from_gradient = false;                       // 88
  int32_t outline_gradient_offset = 0;                             // 87
  double cycle_speed = 0;                                          // 82, seconds a pass
  int32_t cycle_speed_randomness = 0;                              // 83
  int32_t horz_adherence = 0;                                      // 92
  double horz_adherence_randomness = 0;                            // 93
  int32_t vert_adherence = 0;                                      // 94
  double vert_adherence_randomness = 0, adherence_probability = 0;  // 95, 96
  // The values that "Lock Birth Attributes" keeps from a shape's birth.
  struct birth_values {
    int32_t outline_width = 0;                // 28
    double rotation = 0, direction = 0;       // 21, 22
    double speed = 0;                         // 47
    double horz_growth = 0, vert_growth = 0;  // 49, 51
    double spin_speed = 0;                    // 53
    int32_t opacity = 0;                      // 59, percent
  } birth;
};

struct frame_data : public ae_obj {
  explicit frame_data(arena_record* arena);

  color_cycle cycle;
  arena_record* arena;
  PF_InData* in_data = nullptr;
  PF_OutData* out_data = nullptr;
  PF_LayerDef* output = nullptr;
  PF_ParamDef** params = nullptr;
  matrix3 transform = {};  // grid to output: rotation by "Rotation" about "Position"
  matrix3 to_world = {};   // grid to drawing world: transform, less the world's offset
  rasterizer raster;
  PF_EffectWorld drawing_world = {};
  aeg* surface = nullptr;
  base_obj_pool pool;  // shape blocks
  double cell_width = 0, cell_height = 0;
  short_rect producer_rect = {}, grid_rect = {}, grid_rect_in_world = {};
  int world_side = 0;
  int world_offset_y = 0, world_offset_x = 0;
  int grid_offset_x = 0, grid_offset_y = 0;
  double grid_height = 0, grid_width = 0;
  bool match_layer = false, show_grid = false, lock_birth = false, pixel_units = true, constrain_axes = false,
       outlines = false, outlines_only = false, can_overlap = false, can_overwrite = false,
       color_from_source = false, composite_on_original = false;
  double position_x = 0, position_y = 0, rotation = 0;  // pixels, degrees
  int rows = 1, columns = 1, shape_kind = 1, blend_mode = 0, line_width = 1;
  double seed = 0;
  step_values step;
  gradient grad;
};

}  // namespace gridfx::tessly
