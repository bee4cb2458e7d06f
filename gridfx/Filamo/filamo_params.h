// Filamo's parameter list as stored in projects (positions equal disk ids, position 0 is the
// input layer), its parameter setup, and typed reads of the values the host hands a render.
#pragma once

#include "hostapi/pf_effect.h"

namespace filamo {

namespace param {
enum : int {
  input = 0,
  grid_group = 1,
  height = 2,
  width = 3,
  match_layer = 4,
  position = 5,
  rotation = 6,
  rows = 7,
  columns = 8,
  show_grid = 9,
  compression_center = 10,
  line_compression = 11,
  spacing_randomness = 12,
  grid_end = 13,
  lines_group = 14,
  line_width = 15,
  width_randomness = 16,
  stressed_width = 17,
  distortion = 18,
  distortion_randomness = 19,
  normal_color = 20,
  stressed_color = 21,
  blend_amount = 22,
  opacity = 23,
  opacity_randomness = 24,
  angular = 25,
  tolerance = 26,
  composite_on_original = 27,
  fast_draw = 28,
  lines_end = 29,
  ends_group = 30,
  lines_have_ends = 31,
  lock_horizontal = 32,
  vertical_length = 33,
  horizontal_length = 34,
  length_randomness = 35,
  vertical_start = 36,
  horizontal_start = 37,
  start_randomness = 38,
  vertical_offset = 39,
  horizontal_offset = 40,
  vertical_growth = 41,
  horizontal_growth = 42,
  growth_randomness = 43,
  wrapping = 44,
  ends_end = 45,
  ripples_group = 46,
  frequency = 47,
  frequency_randomness = 48,
  size = 49,
  size_randomness = 50,
  speed = 51,
  speed_randomness = 52,
  turbulence = 53,
  turbulence_randomness = 54,
  affect = 55,
  random_seed = 56,
  ripples_end = 57,
  displacement_group = 58,
  use_displacement = 59,
  displacement_angle = 60,
  displacement_amount = 61,
  soften = 62,
  displacement_end = 63,
  count = 64,
};
}  // namespace param

// "Affect" popup values (1-based).
enum affect_value : int { affect_vertical = 1, affect_horizontal = 2, affect_both = 3 };

// Adds the 63 parameters in order with the host's add_param and sets num_params to 64. The
// first refusal is returned at once and no later parameter is added.
PF_Err params_setup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

// Values of the parameter array of a call (0 when an entry is missing).
int int_value(PF_ParamDef* params[], int index);         // slider, check box, popup
PF_Fixed fixed_value(PF_ParamDef* params[], int index);  // fixed slider, angle (16.16)
double float_value(PF_ParamDef* params[], int index);    // float slider
// A fixed slider as percent: value × 100 / 65536.
double percent_value(PF_ParamDef* params[], int index);
bool checked(PF_ParamDef* params[], int index);
PF_Pixel color_value(PF_ParamDef* params[], int index);
// A point in the downsampled frame, pixels (16.16 / 65536).
void point_value(PF_ParamDef* params[], int index, double* x, double* y);

}  // namespace filamo
