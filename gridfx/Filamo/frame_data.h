// frame_data: Filamo's per-render values, the parameters converted to full-resolution pixels,
// plain numbers and percent, and the sizes of the square drawing world around the grid.
#pragma once

#include <cstdint>

#include "gridfx/Filamo/line_drawer.h"
#include "gridfx/common/ae_obj.h"
#include "gridfx/common/matrix.h"
#include "hostapi/pf_effect.h"

namespace filamo {

struct frame_data : gridfx::ae_obj {
  PF_InData* in_data = nullptr;
  PF_OutData* out_data = nullptr;
  PF_EffectWorld* input = nullptr;  // parameter 0
  PF_EffectWorld* output = nullptr;
  PF_ParamDef** params = nullptr;

  // The downsampled frame is the full-resolution one × num / den (1 when either is 0).
  double downsample_x = 1, downsample_y = 1;

  int frame_count = 0;  // current_time / time_step
  bool match_layer = false;
  int grid_width = 0, grid_height = 0;   // pixels
  float position_x = 0, position_y = 0;  // grid centre, full-resolution layer pixels
  float rotation = 0;                    // degrees
  int rows = 0, columns = 0;
  bool show_grid = false;
  float compression_center_x = 0, compression_center_y = 0;  // drawing-world pixels
  int compression = 0;                                        // -100..100
  int spacing_randomness = 0;                                 // percent
  int cell_width = 0, cell_height = 0;                        // pixels
  int16_t grid_left = 0, grid_top = 0, grid_right = 0, grid_bottom = 0;  // layer pixels
  int world_side = 0;                                                    // pixels, a multiple of 32
  int world_left = 0, world_top = 0;         // layer pixels of the world's corner
  int grid_offset_x = 0, grid_offset_y = 0;  // the grid inside the world

  int line_width = 0, width_randomness = 0;  // pixels, percent
  int stressed_width = 0;                    // -100..100 percent
  int distortion = 0, distortion_randomness = 0;
  PF_Pixel normal_color{}, stressed_color{};
  int blend = 0;                            // 0..100: 100 - "Blend Amount" %
  int opacity = 0, opacity_randomness = 0;  // percent
  bool angular = false;
  int tolerance = 1;
  bool composite_on_original = false;

  bool lines_have_ends = false, lock_horizontal = false;
  int vertical_length = 0, horizontal_length = 0, length_randomness = 0;
  int vertical_start_x = 0, vertical_start_y = 0, horizontal_start_x = 0, horizontal_start_y = 0;  // world pixels
  int start_randomness = 0;
  int vertical_offset = 0, horizontal_offset = 0;
  bool wrapping = false;

  float ripple_wavelength = 0;     // pixels
  float frequency_randomness = 0;  // percent
  float ripple_size = 0, size_randomness = 0, ripple_speed = 0, speed_randomness = 0;
  float turbulence = 0;
  int turbulence_randomness = 0;
  int affect = 3;
  float seed = 0;

  bool use_displacement = false;
  PF_Fixed displacement_x = 0, displacement_y = 0;  // 16.16 pixels
  int soften = 0;                                   // percent
  float quality_factor = 1;                         // resampling step, pixels

  line_drawer drawer;
  // Lines are built in a frame turned by 180 degrees about the world centre; this matrix takes
  // them (and the compression centre) into the drawing world. Set by the render.
  gridfx::matrix3 line_matrix{{1, 0, 0, 0, 1, 0, 0, 0, 1}};

  // Fills every value from the call's records and parameters.
  void fill(PF_InData* in, PF_OutData* out, PF_ParamDef* param_list[], PF_LayerDef* output_world);

  // The generator seed as the render uses it: the float seed truncated to an int32.
  int32_t generator_seed() const;
};

}  // namespace filamo
