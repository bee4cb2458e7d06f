// Construction, placement, colours, steps and overlaps of Tessly's shapes.
#include "gridfx/Tessly/shape.h"

#include <algorithm>
#include <cmath>

#include "gridfx/common/depth_bridge.h"
#include "gridfx/common/geometry.h"
#include "gridfx/common/host_math.h"
#include "gridfx/common/saturate.h"
#include "fxbase/frame_number.h"

namespace gridfx::tessly {

namespace {

// Gives a shape its life on the grid: random attributes and a cell at birth, colours once it is
// accepted, then a new position, size and opacity on each step. The grid calls birth_setup() on an
// accepted newborn, and step_attributes() before rebuild(), which uses the velocity, growth and
// spin left there; stop() can then undo the move and the growth. Draws come from the shape's own
// generator, set back to seed_ between uses, so a step's draws do not depend on earlier steps. The
// current step's values are read through fd_, which the shapes share.
constexpr double kRadiansPerDegree = 0.017453292519943295;

// A size counted in grid cells: the downsampling undone, then cells to pixels.
double cells_to_pixels(double size, double cell, const PF_RationalScale& ds) {
  // A size of 1 with a scale of 1/2 and 50-pixel cells gives 2 * 50 * 1 / 1 = 100. A numerator of
  // 0 or less counts as 1, which keeps the division defined.
  const double num = ds.num > 0 ? ds.num : 1;
  return saturate_int(static_cast<double>(ds.den) * cell * size / num);
}

// round() with halves away from zero.
double round_away(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

}  // namespace

shape::shape(frame_data& fd, int32_t seed, A_long birth_time)
    : rng_(seed), fd_(&fd), seed_(seed), birth_time_(birth_time), in_data_(fd.in_data), birth_(fd.step.birth) {
  const step_values& s = fd.step;
  // The order of these draws decides which random value goes to which attribute, so moving or
  // adding one changes the result for a given seed.
  life_span_ = saturate_int(random_spread(rng_, s.life_span, s.life_span_randomness));
  width_ = random_spread(rng_, s.min_width, s.width_randomness);
  height_ = random_spread(rng_, s.min_height, s.height_randomness);
  max_width_ = random_spread(rng_, s.max_width, s.width_randomness);
  max_height_ = random_spread(rng_, s.max_height, s.height_randomness);
  fade_in_ = saturate_int(random_spread(rng_, s.fade_in, s.fade_in_randomness));
  fade_out_ = saturate_int(random_spread(rng_, s.fade_out, s.fade_out_randomness));
  if (!fd.pixel_units) {
    width_ = cells_to_pixels(width_, fd.cell_width, in_data_->downsample_x);
    max_width_ = cells_to_pixels(max_width_, fd.cell_width, in_data_->downsample_x);
    height_ = cells_to_pixels(height_, fd.cell_height, in_data_->downsample_y);
    max_height_ = cells_to_pixels(max_height_, fd.cell_height, in_data_->downsample_y);
  }
  update_diagonal();
  dead_ = !place();
  rng_.Seed(seed_);
}

void shape::update_diagonal() {
  diagonal_ = saturate_int(host_hypot(in_data_, width_, height_));
  // A box of 3 by 4 gives 5, made 6, so that half of it is a whole number in is_dead(). INT32_MAX
  // is odd as well but stays, since adding to it would overflow.
  if (diagonal_ % 2 != 0 && diagonal_ < INT32_MAX) ++diagonal_;
}

bool shape::place() {
  short_rect r;
  if (!intersect_rect(fd_->producer_rect, fd_->grid_rect, &r)) return false;
  const step_values& s = fd_->step;
  const short_rect& g = fd_->grid_rect;
  // The draw stays a pixel inside the area common to producer and grid, then snaps to the middle
  // of its cell: with the grid at 100 and cells of 50, x = 200 falls in column 2 and gives 2.5 *
  // 50 + 100 = 225.
  const double x = random_between(rng_, r.left + 1, r.right - 1);
  const double y = random_between(rng_, r.top + 1, r.bottom - 1);
  const int column = saturate_int((x - g.left) / fd_->cell_width);
  const int row = saturate_int((y - g.top) / fd_->cell_height);
  x_ = (column + 0.5) * fd_->cell_width + g.left;
  y_ = (row + 0.5) * fd_->cell_height + g.top;
  if (random_chance(rng_, s.adherence_probability)) {
    // The parity of k picks the side and d the distance, so the shape leaves the middle of its
    // cell by a separate amount on either axis.
    int32_t k = rng_.NextInt();
    double d = random_spread(rng_, s.horz_adherence, s.horz_adherence_randomness);
    x_ += k % 2 == 0 ? -d : d;
    k = rng_.NextInt();
    d = random_spread(rng_, s.vert_adherence, s.vert_adherence_randomness);
    y_ += k % 2 == 0 ? -d : d;
  }
  rng_.Seed(seed_);
  return true;
}

PF_Err shape::birth_setup() {
  const step_values& s = fd_->step;
  PF_Err err = PF_Err_NONE;
  if (fd_->color_from_source) {
    // The value is not used; the call moves the generator on before the outline's draw below,
    // which continues the same sequence.
    random_unit(rng_);
    // The centre on the output, 16.16.
    fixed_point centre = {saturate_to<PF_Fixed>(x_ * 65536.0), saturate_to<PF_Fixed>(y_ * 65536.0)};
    // x_ and y_ belong to the unrotated grid, so the point is turned to its place on the output
    // before the source is sampled there.
    transform_fixed_points(fd_->transform, 1, &centre);
    err = sample_8bit(in_data_, centre.x, centre.y, &fd_->params[0]->u.ld, &fill_color_);
    if (err != PF_Err_NONE) return err;
    fill_position_ = 0;
  } else if (s.random_gradient_color) {
    fill_position_ = rng_.NextInt() % 101;
    fill_color_ = gradient_color(fd_->grad, fill_position_, in_data_, fd_->lock_birth, birth_time_, &err);
  } else if (fd_->grad.count > 0) {
    fill_color_ = fd_->cycle.color;
    fill_position_ = fd_->cycle.position;
  } else {
    fill_color_ = {0, 0, 0, 0};
  }
  if (s.outline_random_from_gradient) {
    outline_color_ = gradient_color(fd_->grad, random_between(rng_, 0, 100), in_data_, fd_->lock_birth, birth_time_, &err);
  } else if (!s.outline_from_gradient) {
    random_unit(rng_);
    // The birth step was read at the birth time, so this is "Outline Color" at the birth.
    outline_color_ = s.outline_color;
  } else {
    random_unit(rng_);
    // The outline lies at an offset from the fill: a fill at 70 and an offset of 20 read the
    // gradient at 50. With a stop count of 0 it is fully transparent.
    outline_color_ = fd_->grad.count == 0 ? PF_Pixel{0, 0, 0, 0}
                                    : gradient_color(fd_->grad, fill_position_ - s.outline_gradient_offset, in_data_,
                                                     fd_->lock_birth, birth_time_, &err);
  }
  rng_.Seed(seed_);
  return err;
}

// Starting from the seed gives an unanimated attribute the same value on each step. With the birth
// locked the base values are frozen, but the amounts of randomness still come from the current
// step.
void shape::step_attributes() {
  rng_.Seed(seed_);
  const step_values& s = fd_->step;
  // Locked: the values checked out at the birth, which the shape kept from its birth step.
  const step_values::birth_values& v = fd_->lock_birth ? birth_ : s.birth;
  horz_growth_ = random_spread(rng_, v.horz_growth, s.horz_growth_randomness);
  vert_growth_ = random_spread(rng_, v.vert_growth, s.vert_growth_randomness);
  spin_ = random_spread(rng_, v.spin_speed, s.spin_randomness);
  const double opacity = clamp_between(random_spread(rng_, v.opacity, s.opacity_randomness), 1.0, 100.0);
  // The clamp above keeps at least 1 percent; 100 gives 255 and 20 gives 51.
  opacity_ = saturate_to<uint8_t>(opacity * 0.01 * 255);
  outline_width_ = saturate_to<int16_t>(random_spread(rng_, v.outline_width, s.outline_width_randomness));
  rotation_ = v.rotation;
  speed_ = random_spread(rng_, v.speed, s.speed_randomness);
  const double viscosity = random_spread(rng_, s.viscosity, s.viscosity_randomness);
  // Viscosity is a percentage taken off the speed: 10 with 25 gives 7.5. The absolute value turns
  // a negative speed positive, so the heading comes from direction_ and not from the sign.
  speed_ = std::fabs(speed_ - viscosity * speed_ * 0.01);
  if (outline_width_ < 1) outline_width_ = 1;
  if (s.random_squares) {
    direction_ = random_between(rng_, -360, 360);
  } else if (s.bidirectional) {
    const int32_t k = rng_.NextInt();
    direction_ = k % 2 == 0 ? v.direction + 180 : v.direction;
  } else {
    random_unit(rng_);
    direction_ = v.direction;
  }
  // Snaps to the nearest quarter turn: 135 / 90 = 1.5 goes to 2, hence 180, and -135 goes to -180.
  if (fd_->constrain_axes) direction_ = 90 * round_away(direction_ / 90);
  // Direction 0 moves up the grid.
  const double a = (direction_ - 90 + fd_->rotation) * kRadiansPerDegree;
  // Without grid rotation, direction 0 becomes -90 degrees: the cosine is 0 and the sine -1, so y_
  // falls by speed_ per step.
  velocity_x_ = host_cos(in_data_, a) * speed_;
  velocity_y_ = host_sin(in_data_, a) * speed_;
  if (!fd_->pixel_units) {
    velocity_x_ *= fd_->cell_width;
    horz_growth_ *= fd_->cell_width;
    velocity_y_ *= fd_->cell_height;
    vert_growth_ *= fd_->cell_height;
  }
  rng_.Seed(seed_);
}

PF_Err shape::draw() {
  rng_.Seed(seed_);
  return PF_Err_NONE;
}

bool shape::rebuild() {
  // Counted before anything moves: a span of 3 goes to 2, 1 and then 0, where is_dead() reports
  // the shape.
  --life_span_;
  if (life_span_ < 0) return false;
  prev_x_ = x_;
  prev_y_ = y_;
  prev_width_ = width_;
  prev_height_ = height_;
  x_ += velocity_x_;
  y_ += velocity_y_;
  // Growth stops at the maximum, and a shape born larger than that is cut to it on its first step.
  width_ = std::min(width_ + horz_growth_, max_width_);
  height_ = std::min(height_ + vert_growth_, max_height_);
  angle_ += spin_;
  update_diagonal();
  // The age counts steps from the birth to the frame being rendered.
  const A_long age = Qor::FrameAt(in_data_->current_time - birth_time_, in_data_->time_step);
  int alpha;
  // Fade-in comes first, even for a shape near its end. With opacity_ 200, age 1 in a fade-in of 4
  // gives 50; past the fade-in, 2 steps left in a fade-out of 8 also give 50. life_span_ is at
  // least 0 here, so a fade-out of 0 does not reach the division.
  if (fade_in_ <= 0 || age > fade_in_) {
    alpha = life_span_ < fade_out_ ? saturate_int(static_cast<double>(opacity_) * life_span_ / fade_out_) : opacity_;
  } else {
    alpha = saturate_int(static_cast<double>(opacity_) * age / fade_in_);
  }
  const A_u_char a = static_cast<A_u_char>(std::clamp(alpha, 0, 255));
  fill_color_.alpha = a;
  outline_color_.alpha = a;
  return true;
}

bool shape::is_dead() const {
  if (life_span_ <= 0 || diagonal_ <= 1 || dead_) return true;
  // Half the diagonal is the radius of a circle that holds the width by height box at any angle,
  // so the test needs no rotation. With a diagonal of 10 and the left edge at 100, a centre at 95
  // already counts as outside.
  const int d = diagonal_ / 2;
  const short_rect& g = fd_->grid_rect;
  return x_ + d <= g.left || y_ + d <= g.top || x_ - d >= g.right || y_ - d >= g.bottom;
}

bool shape::overlaps(const shape& b) const {
  if (fd_->can_overlap) {
    // Reached only for a newborn: the two centres must not share a pixel.
    const int16_t al = saturate_short(x_ - 1), ar = saturate_short(x_ + 1);
    const int16_t at = saturate_short(y_ - 1), ab = saturate_short(y_ + 1);
    const int16_t bl = saturate_short(b.x_ - 1), br = saturate_short(b.x_ + 1);
    const int16_t bt = saturate_short(b.y_ - 1), bb = saturate_short(b.y_ + 1);
    // The ranges include both ends: centres at 10 and 12 give 9..11 and 11..13 and collide, while
    // 10 and 13 do not.
    return al <= br && bl <= ar && at <= bb && bt <= ab;
  }
  const step_values::birth_values& v = fd_->step.birth;
  if (std::fabs(v.spin_speed) > 0.00001 || std::fabs(v.rotation) > 0.00001) {
    // Turned or spinning boxes are compared as circles: diagonals of 10 and 14 collide up to a
    // distance of 12. The sum is 64-bit because a diagonal can reach INT32_MAX.
    return host_hypot(in_data_, x_ - b.x_, y_ - b.y_) <= (static_cast<int64_t>(diagonal_) + b.diagonal_) / 2;
  }
  auto lo = [](double c, double size) { return saturate_short(c - size / 2 + 0.5); };
  auto hi = [](double c, double size) { return saturate_short(c + size / 2 - 0.5); };
  // The boxes are inclusive pixel ranges: width 11 at 100 covers 95..105, so a neighbour of the
  // same width collides at 110 (105..115) but not at 111.
  return lo(x_, width_) <= hi(b.x_, b.width_) && lo(b.x_, b.width_) <= hi(x_, width_) &&
         lo(y_, height_) <= hi(b.y_, b.height_) && lo(b.y_, b.height_) <= hi(y_, height_);
}

// Place and size go back, but the step of life, the spin and the opacity of the last rebuild()
// stay, so a blocked shape still ages.
void shape::stop() {
  x_ = prev_x_;
  y_ = prev_y_;
  width_ = prev_width_;
  height_ = prev_height_;
  update_diagonal();
}

}  // namespace gridfx::tessly
