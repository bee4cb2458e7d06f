// Streakon's frame_data: parameter values of the render and of each step.
#include "gridfx/Streakon/frame_data.h"

#include <algorithm>
#include <cstdint>

#include "gridfx/Streakon/streakon_params.h"
#include "gridfx/common/host_math.h"
#include "gridfx/common/param_checkout.h"
#include "gridfx/common/saturate.h"
#include "fxbase/frame_number.h"

namespace streakon {

using gridfx::saturate_int;
using gridfx::saturate_short;

namespace {

// The checked-out value of one parameter, read by the caller while it is held.
class step_reader {
 public:
  // One checkout object serves all parameters in turn, so def() belongs to the latest successful
  // next() and has to be read before the following one.
  step_reader(PF_InData* in_data, A_long time) : checkout_(in_data), time_(time) {}
  // Checks index out; false (with the host's result kept) when the host refused it.
  bool next(int index) {
    // The first refusal sticks: later calls check nothing out, and err() still reports it.
    if (err_ != PF_Err_NONE) return false;
    err_ = checkout_.checkout(index, time_);
    return err_ == PF_Err_NONE;
  }
  const PF_ParamDef& def() const { return checkout_.def(); }
  PF_Err err() const { return err_; }

 private:
  gridfx::param_checkout checkout_;
  A_long time_;
  PF_Err err_ = PF_Err_NONE;
};

}  // namespace

// Only stores the host records and gives both pools the arena; until the read methods run, the
// values are the defaults of the class. Here the trailing underscore marks the arguments, not the
// members.
frame_data::frame_data(PF_InData* in_data_, PF_OutData* out_data_, PF_ParamDef* params_[], PF_LayerDef* output_,
                       gridfx::arena_record* arena_)
    : in_data(in_data_),
      out_data(out_data_),
      params(params_),
      output(output_),
      arena(arena_),
      straight_pool(arena_),
      corner_pool(arena_) {}

// The order matters in the second half: cell sizes need the grid and its rows and columns, the
// world's side needs the grid size, and the offsets and the transform need that side.
void frame_data::read_render_values() {
  PF_ParamDef** p = params;
  match_layer = read_bool(*p[param::match_layer]);
  if (match_layer) {
    grid_width = std::max<A_long>(in_data->width, 0);
    grid_height = std::max<A_long>(in_data->height, 0);
  } else {
    grid_width = read_int(*p[param::grid_width], param::grid_width);
    grid_height = read_int(*p[param::grid_height], param::grid_height);
  }
  read_point(*p[param::grid_position], in_data, &position_x, &position_y);
  rotation = read_degrees(*p[param::rotation]);
  rows = read_int(*p[param::rows], param::rows);
  columns = read_int(*p[param::columns], param::columns);
  show_grid = read_bool(*p[param::show_grid]);
  // Unsigned arithmetic, as the line width has always been scaled.
  const uint64_t width = static_cast<uint64_t>(read_int(*p[param::lines_width], param::lines_width));
  // A negative numerator would turn into a huge unsigned number, so it is held at 0.
  const uint64_t num = static_cast<uint64_t>(std::max<A_long>(in_data->downsample_x.num, 0));
  const uint64_t den = in_data->downsample_x.den != 0 ? in_data->downsample_x.den : 1;
  // Width 5 at half resolution gives 2; width 1 at a quarter gives 0 and is raised to 1, so the
  // grid lines never vanish.
  grid_line_width = static_cast<int>(std::clamp<uint64_t>(width * num / den, 1, 65535));
  lock_birth = read_bool(*p[param::lock_birth]);
  // The subtraction binds first: item 1 gives 1, true for pixels, and item 2 gives 0, false for
  // grid space.
  pixel_units = 2 - read_int(*p[param::line_unit], param::line_unit) != 0;
  wrapping = read_bool(*p[param::line_wrapping]);
  speed = read_int(*p[param::speed], param::speed);
  thickness = read_float(*p[param::thickness], param::thickness);
  viscosity = read_int(*p[param::viscosity], param::viscosity);
  opacity = read_percent(*p[param::opacity], param::opacity);
  arbitrary_direction = read_degrees(*p[param::arbitrary_direction]);
  arbitrary_speed = read_int(*p[param::arbitrary_speed], param::arbitrary_speed);
  start_color = read_color(*p[param::start_color]);
  end_color = read_color(*p[param::end_color]);
  ignore_end_color = read_bool(*p[param::ignore_end_color]);
  color_from_source = read_bool(*p[param::color_from_source]);
  blend_mode = read_int(*p[param::blend_mode], param::blend_mode);
  composite_on_original = read_bool(*p[param::composite_on_original]);

  // A grid narrower than its column count (or a layer of 0 pixels) still has cells of one
  // pixel: every later division and modulo is by a cell size.
  cell_width = std::max(grid_width / columns, 1);
  // Whole pixels only: 480 over 7 rows makes cells of 68 and leaves 4 pixels over.
  cell_height = std::max(grid_height / rows, 1);
  // The diagonal, so that the grid fits into the square world at any rotation.
  const int side = saturate_int(gridfx::host_hypot(in_data, grid_width, grid_height));
  // Goes up to the next multiple of 32, and by a full 32 when already on one: an 800 x 600 grid
  // has a diagonal of 1000 and gets a side of 1024, while 1024 would get 1056.
  world_side = side - side % 32 + 32;
  world_left = saturate_int(position_x - world_side / 2);
  world_top = saturate_int(position_y - world_side / 2);
  // For 800 x 600 in a world of 1024 the offsets are 112 and 212. The side exceeds the diagonal,
  // so they are not negative.
  grid_offset_x = (world_side - grid_width) / 2;
  grid_offset_y = (world_side - grid_height) / 2;
  grid_rect.top = saturate_short(position_y - grid_height / 2);
  grid_rect.left = saturate_short(position_x - grid_width / 2);
  // Built on the top already cut to a short, so that the height holds unless this edge saturates
  // too. The sum is made in double and cannot overflow before it is cut.
  grid_rect.bottom = saturate_short(static_cast<double>(grid_rect.top) + grid_height);
  grid_rect.right = saturate_short(static_cast<double>(grid_rect.left) + grid_width);
  frame_count = Qor::FrameNumber(in_data);

  const double dsx = downsample_factor(in_data->downsample_x);
  const double dsy = downsample_factor(in_data->downsample_y);
  // An integer division, but exact, as the side is a multiple of 32.
  const double centre = world_side / 2;
  gridfx::matrix_identity(transform);
  // Rotation comes before the scale: with unequal downsample factors the other order would skew
  // the grid. Both leave the centre in place, so the translation only has to carry it to the
  // downsampled position: position 400 at factor 0.5 with centre 512 moves by -312.
  gridfx::matrix_rotate(transform, in_data, rotation, centre, centre);
  gridfx::matrix_scale(transform, dsx, dsy, centre, centre);
  gridfx::matrix_translate(transform, position_x * dsx - centre, position_y * dsy - centre);
}

// Each value is copied out before the next checkout. A refusal returns at once, leaving the
// remaining members with the values of an earlier step or their defaults, so the caller has to
// look at the result.
PF_Err frame_data::read_step_values(A_long t) {
  step_reader r(in_data, t);
  if (!r.next(param::producer_position)) return r.err();
  read_point(r.def(), in_data, &producer_x, &producer_y);
  if (!r.next(param::position_randomness)) return r.err();
  position_randomness = read_percent(r.def(), param::position_randomness);
  if (!r.next(param::producer_height)) return r.err();
  producer_height = read_int(r.def(), param::producer_height);
  if (!r.next(param::producer_width)) return r.err();
  producer_width = read_int(r.def(), param::producer_width);
  if (!r.next(param::random_lines)) return r.err();
  random_lines = read_bool(r.def());
  // With random lines on, these two are not checked out and the modes keep their earlier values;
  // only the can_ flags below are then up to date.
  if (!random_lines) {
    if (!r.next(param::vertical_lines)) return r.err();
    vertical_mode = read_int(r.def(), param::vertical_lines);
    if (!r.next(param::horizontal_lines)) return r.err();
    horizontal_mode = read_int(r.def(), param::horizontal_lines);
  }
  if (random_lines) {
    can_up = can_down = can_left = can_right = true;
  } else {
    // Mode 1 is up, 2 is down and 3 is both; any other value allows neither.
    can_up = vertical_mode == 1 || vertical_mode == 3;
    can_down = vertical_mode == 2 || vertical_mode == 3;
    // Here mode 1 is right and 2 is left.
    can_right = horizontal_mode == 1 || horizontal_mode == 3;
    can_left = horizontal_mode == 2 || horizontal_mode == 3;
  }
  if (!r.next(param::straight_only)) return r.err();
  straight_only = read_bool(r.def());

  // A row of the tables below: which parameter to check out, the member that receives it, and
  // whether it is read as a percent.
  struct int_value {
    int index;
    int* to;
    bool percent;
  };
  // The rows are checked out from top to bottom, so their order is part of the fixed order of
  // checkouts.
  const int_value ints[] = {
      {param::min_length, &min_length, false},
      {param::min_randomness, &min_randomness, true},
      {param::max_length, &max_length, false},
      {param::max_randomness, &max_randomness, true},
  };
  for (const int_value& v : ints) {
    if (!r.next(v.index)) return r.err();
    *v.to = v.percent ? read_percent(r.def(), v.index) : read_int(r.def(), v.index);
  }
  // Stands between the two tables because it is read as a float and still has to keep its place in
  // the order.
  if (!r.next(param::birth_rate)) return r.err();
  birth_rate = read_float(r.def(), param::birth_rate);
  const int_value more[] = {
      {param::birth_randomness, &birth_randomness, true},
      {param::lifespan, &lifespan, false},
      {param::lifespan_randomness, &lifespan_randomness, true},
      {param::speed_randomness, &speed_randomness, true},
      {param::thickness_randomness, &thickness_randomness, true},
      {param::viscosity_randomness, &viscosity_randomness, true},
      {param::opacity_randomness, &opacity_randomness, true},
      {param::fade_in, &fade_in, false},
      {param::fade_in_randomness, &fade_in_randomness, true},
      {param::fade_out, &fade_out, false},
      {param::fade_out_randomness, &fade_out_randomness, true},
      {param::corner_size, &corner_size, false},
      {param::corner_randomness, &corner_randomness, true},
  };
  for (const int_value& v : more) {
    if (!r.next(v.index)) return r.err();
    *v.to = v.percent ? read_percent(r.def(), v.index) : read_int(r.def(), v.index);
  }
  struct double_value {
    int index;
    double* to;
    bool percent;
  };
  // The members are doubles, but rows not marked percent go through read_int: adherence_amount and
  // perpendicular_max are read as integers.
  const double_value doubles[] = {
      {param::arbitrary_speed_randomness, &arbitrary_speed_randomness, true},
      {param::adherence_amount, &adherence_amount, false},
      {param::adherence_randomness, &adherence_randomness, true},
      {param::adherence_probability, &adherence_probability, true},
      {param::turn_probability, &turn_probability, true},
      {param::turn_randomness, &turn_randomness, true},
      {param::perpendicular_max, &perpendicular_max, false},
  };
  for (const double_value& v : doubles) {
    if (!r.next(v.index)) return r.err();
    *v.to = v.percent ? read_percent(r.def(), v.index) : read_int(r.def(), v.index);
  }
  return PF_Err_NONE;
}

// Needs grid_rect from read_render_values and the producer's position and size from
// read_step_values, so it runs after both.
void frame_data::place_producer() {
  producer_rect.top = saturate_short(producer_y - producer_height * 0.5);
  // Measured from the stored top, not from producer_y: y = 100 with height 50 gives 75 and 125.
  producer_rect.bottom = saturate_short(producer_rect.top + producer_height);
  producer_rect.left = saturate_short(producer_x - producer_width * 0.5);
  producer_rect.right = saturate_short(producer_rect.left + producer_width);
  const gridfx::short_rect& g = grid_rect;
  const gridfx::short_rect& p = producer_rect;
  // Touching edges count as overlapping.
  producer_in_grid = !(p.left > g.right || p.right < g.left || p.top > g.bottom || p.bottom < g.top);
  // Without an overlap producer_clip keeps its previous rectangle, so look at producer_in_grid
  // before using it.
  if (producer_in_grid) gridfx::intersect_rect(p, g, &producer_clip);
}

}  // namespace streakon
