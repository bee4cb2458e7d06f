// Streakon's parameter list: positions (equal to the disk ids stored in projects), kinds,
// names, ranges and defaults, declared once as data; the parameter setup that adds them; and
// the readers that turn a delivered value into a number held inside its declared range.
#pragma once

#include "gridfx/common/param_table.h"
#include "hostapi/pf_effect.h"

namespace streakon {

// Positions in the host's parameter array; each equals the parameter's disk id.
namespace param {
inline constexpr int input = 0;
inline constexpr int grid_height = 2, grid_width = 3, match_layer = 4, grid_position = 5, rotation = 6;
inline constexpr int rows = 7, columns = 8, show_grid = 9, lines_width = 10;
inline constexpr int producer_position = 13, position_randomness = 14, producer_height = 15, producer_width = 16;
inline constexpr int lock_birth = 19, line_unit = 20, random_lines = 21, vertical_lines = 22, horizontal_lines = 23;
inline constexpr int straight_only = 24, line_wrapping = 25;
inline constexpr int min_length = 28, min_randomness = 29, max_length = 30, max_randomness = 31;
inline constexpr int birth_rate = 32, birth_randomness = 33, lifespan = 34, lifespan_randomness = 35;
inline constexpr int speed = 36, speed_randomness = 37, thickness = 38, thickness_randomness = 39;
inline constexpr int viscosity = 40, viscosity_randomness = 41, opacity = 42, opacity_randomness = 43;
inline constexpr int fade_in = 44, fade_in_randomness = 45, fade_out = 46, fade_out_randomness = 47;
inline constexpr int corner_size = 48, corner_randomness = 49;
inline constexpr int arbitrary_direction = 50, arbitrary_speed = 51, arbitrary_speed_randomness = 52;
inline constexpr int start_color = 55, end_color = 56, ignore_end_color = 57, color_from_source = 58;
inline constexpr int blend_mode = 59, composite_on_original = 60;
inline constexpr int adherence_amount = 63, adherence_randomness = 64, adherence_probability = 65;
inline constexpr int turn_probability = 68, turn_randomness = 69, perpendicular_max = 70;
// The input layer and the 71 parameters after it.
inline constexpr int count = 72;
}  // namespace param

// "Vertical Lines" and "Horizontal Lines": item 4 is "None".
inline constexpr int kDirectionNone = 4;

// The row at a position 1..71 (position 0, the input layer, is the host's).
const gridfx::param_row& param_table(int index);

PF_Err streakon_params_setup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

// Value readers, each held inside the row's range (out-of-range values from a damaged project
// are clamped, never trusted).
int read_int(const PF_ParamDef& def, int index);      // integer slider, popup
bool read_bool(const PF_ParamDef& def);               // check box
double read_float(const PF_ParamDef& def, int index); // float slider
// Fixed slider as percent: value × 100 / 65536, truncated.
int read_percent(const PF_ParamDef& def, int index);
double read_degrees(const PF_ParamDef& def);          // angle, 16.16 degrees
PF_Pixel read_color(const PF_ParamDef& def);
// A point delivered in the downsampled frame (16.16 pixels) taken to full-resolution pixels.
void read_point(const PF_ParamDef& def, const PF_InData* in_data, double* x, double* y);

// num / den of a downsample factor; 1 when either is 0 (a host never sends that).
double downsample_factor(const PF_RationalScale& scale);

}  // namespace streakon
