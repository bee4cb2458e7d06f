// The conversion of Filamo's parameters into the values of one render.
#include "gridfx/Filamo/frame_data.h"

#include <algorithm>
#include <cmath>

#include "gridfx/Filamo/filamo_params.h"
#include "gridfx/common/geometry.h"
#include "gridfx/common/host_math.h"
#include "gridfx/common/saturate.h"
#include "fxbase/frame_number.h"

namespace filamo {

namespace {

using gridfx::saturate_to;

// A ratio of 1/2 gives 0.5. A zero on either side gives 1, so the divisions by these scales in
// fill never divide by zero.
double ScaleOf(const PF_RationalScale& s) { return s.num != 0 && s.den != 0 ? static_cast<double>(s.num) / s.den : 1.0; }

int Percent(PF_ParamDef* params[], int index) { return saturate_to<int>(percent_value(params, index)); }

}  // namespace

// in must not be null, because its fields are read without a check. The order matters: scales
// first, then grid size and position, then the world's corner, then the points measured from that
// corner.
void frame_data::fill(PF_InData* in, PF_OutData* out, PF_ParamDef* param_list[], PF_LayerDef* output_world) {
  in_data = in;
  out_data = out;
  params = param_list;
  output = output_world;
  input = param_list != nullptr && param_list[param::input] != nullptr ? &param_list[param::input]->u.ld : nullptr;
  PF_ParamDef** p = param_list;

  downsample_x = ScaleOf(in->downsample_x);
  downsample_y = ScaleOf(in->downsample_y);
  frame_count = Qor::FrameNumber(in);

  match_layer = checked(p, param::match_layer);
  grid_width = std::max(match_layer ? in->width : int_value(p, param::width), 0);
  grid_height = std::max(match_layer ? in->height : int_value(p, param::height), 0);

  double x, y;
  point_value(p, param::position, &x, &y);
  position_x = static_cast<float>(x / downsample_x);
  position_y = static_cast<float>(y / downsample_y);
  rotation = static_cast<float>(fixed_value(p, param::rotation) / 65536.0);
  rows = std::max(int_value(p, param::rows), 0);
  columns = std::max(int_value(p, param::columns), 0);
  show_grid = checked(p, param::show_grid);
  // Whole-number division, so a remainder stays uncovered at the far edge: 100 pixels in 3 columns
  // give cells of 33 and leave 1 over. With no columns the whole width is one cell.
  cell_width = columns > 0 ? grid_width / columns : grid_width;
  cell_height = rows > 0 ? grid_height / rows : grid_height;

  grid_left = saturate_to<int16_t>(position_x - grid_width / 2);
  grid_top = saturate_to<int16_t>(position_y - grid_height / 2);
  grid_right = saturate_to<int16_t>(static_cast<double>(grid_left) + grid_width);
  grid_bottom = saturate_to<int16_t>(static_cast<double>(grid_top) + grid_height);

  // Room for the grid at any rotation; an exact multiple of 32 still gains 32.
  const int side = saturate_to<int>(gridfx::host_hypot(in, grid_width, grid_height));
  // A diagonal of 100 gives 100 - 4 + 32 = 128, and an empty grid still gets a world of 32. The
  // side is even, so half of it is a whole number of pixels.
  world_side = side - side % 32 + 32;
  world_left = saturate_to<int>(position_x - world_side / 2);
  world_top = saturate_to<int>(position_y - world_side / 2);
  grid_offset_x = (world_side - grid_width) / 2;
  grid_offset_y = (world_side - grid_height) / 2;

  point_value(p, param::compression_center, &x, &y);
  compression_center_x = static_cast<float>(x / downsample_x - world_left);
  compression_center_y = static_cast<float>(y / downsample_y - world_top);
  compression = int_value(p, param::line_compression);
  spacing_randomness = Percent(p, param::spacing_randomness);

  const bool fast_draw = checked(p, param::fast_draw);
  use_displacement = checked(p, param::use_displacement);
  // Fast drawing counts only without displacement. It then drops the stressed width to 0 and sets
  // blend to 100, which makes line_drawer::setup choose a single colour.
  const bool plain = fast_draw && !use_displacement;
  line_width = int_value(p, param::line_width);
  width_randomness = int_value(p, param::width_randomness);
  stressed_width = plain ? 0 : int_value(p, param::stressed_width);
  distortion = int_value(p, param::distortion);
  distortion_randomness = Percent(p, param::distortion_randomness);
  normal_color = color_value(p, param::normal_color);
  stressed_color = color_value(p, param::stressed_color);
  blend = plain ? 100 : 100 - Percent(p, param::blend_amount);
  opacity = Percent(p, param::opacity);
  opacity_randomness = Percent(p, param::opacity_randomness);
  angular = checked(p, param::angular);
  tolerance = int_value(p, param::tolerance);
  composite_on_original = checked(p, param::composite_on_original);

  lines_have_ends = checked(p, param::lines_have_ends);
  lock_horizontal = checked(p, param::lock_horizontal);
  vertical_length = int_value(p, param::vertical_length);
  horizontal_length = int_value(p, param::horizontal_length);
  length_randomness = int_value(p, param::length_randomness);
  point_value(p, param::vertical_start, &x, &y);
  // The point is held to an int first, then the corner is taken off in double and the result held
  // again, so extreme values cannot overflow. At half resolution x = 300 becomes 600, and a world
  // corner at 436 leaves 164.
  vertical_start_x = saturate_to<int>(saturate_to<int>(x / downsample_x) - static_cast<double>(world_left));
  vertical_start_y = saturate_to<int>(saturate_to<int>(y / downsample_y) - static_cast<double>(world_top));
  point_value(p, param::horizontal_start, &x, &y);
  horizontal_start_x = saturate_to<int>(saturate_to<int>(x / downsample_x) - static_cast<double>(world_left));
  horizontal_start_y = saturate_to<int>(saturate_to<int>(y / downsample_y) - static_cast<double>(world_top));
  start_randomness = Percent(p, param::start_randomness);
  vertical_offset = int_value(p, param::vertical_offset);
  horizontal_offset = int_value(p, param::horizontal_offset);
  wrapping = checked(p, param::wrapping);

  const float half_perimeter = (static_cast<float>(grid_width) + static_cast<float>(grid_height)) / 2;
  const float frequency = static_cast<float>(fixed_value(p, param::frequency) / 65536.0);
  // The upper bound is the mean of the grid's width and height. A 400 by 200 grid has 300, so a
  // frequency of 0.25 gives 225 pixels, while a frequency of 1 would give 0 and is held at 10.
  ripple_wavelength = gridfx::clamp_between((1 - frequency) * half_perimeter, 10.0f, half_perimeter);
  frequency_randomness = static_cast<float>(percent_value(p, param::frequency_randomness));
  ripple_size = static_cast<float>(int_value(p, param::size));
  size_randomness = static_cast<float>(int_value(p, param::size_randomness));
  ripple_speed = static_cast<float>(int_value(p, param::speed));
  speed_randomness = static_cast<float>(int_value(p, param::speed_randomness));
  turbulence = static_cast<float>(float_value(p, param::turbulence));
  turbulence_randomness = Percent(p, param::turbulence_randomness);
  affect = int_value(p, param::affect);
  seed = static_cast<float>(int_value(p, param::random_seed));

  // 16.16 degrees become radians. The angle counts from the positive y axis, since x takes the
  // sine and y the cosine: 45 degrees with an amount of 10 gives 7.07 each way, cut to 7 pixels,
  // stored as 458752.
  const double a = fixed_value(p, param::displacement_angle) / 65536.0 * 0.017453292519943295;
  const int amount = int_value(p, param::displacement_amount);
  // Whole pixels in 16.16.
  displacement_x = saturate_to<PF_Fixed>(std::trunc(gridfx::host_sin(in, a) * amount) * 65536.0);
  displacement_y = saturate_to<PF_Fixed>(std::trunc(gridfx::host_cos(in, a) * amount) * 65536.0);
  soften = Percent(p, param::soften);
  quality_factor = 1.0f / static_cast<float>(std::max<A_long>(in->quality, 0) + 1);

  // This comes last because setup reads use_displacement, soften and blend from this object.
  drawer.setup(*this);
}

// A float holds every whole number only up to 2^24, so 16777217 comes back as 16777216 and both
// give the same generator seed.
int32_t frame_data::generator_seed() const {
  // Seeds past 2^24 lose their low bits to the float; the largest become 2^31, held at the
  // int32 maximum (which the generator treats like the modulus it equals).
  return saturate_to<int32_t>(seed);
}

}  // namespace filamo
