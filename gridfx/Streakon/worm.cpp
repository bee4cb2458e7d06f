// One Streakon line: its attributes, its pieces and its drawing.
#include "gridfx/Streakon/worm.h"

#include <algorithm>
#include <cmath>

#include "gridfx/Streakon/aeg.h"
#include "gridfx/Streakon/frame_data.h"
#include "gridfx/Streakon/streakon_params.h"
#include "gridfx/Streakon/w_chunk.h"
#include "gridfx/Streakon/wc_chunk.h"
#include "gridfx/common/depth_bridge.h"
#include "gridfx/common/host_math.h"
#include "gridfx/common/param_checkout.h"
#include "gridfx/common/saturate.h"

namespace streakon {

using gridfx::random_between_unordered;
using gridfx::random_chance;
using gridfx::saturate_int;

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kQuarterTurn = 1.5707964;  // radians
// Positions this close to a whole pixel count as that pixel when the grid is measured, so
// that the rounding of a corner's sine and cosine does not move the next turn, pixels.
constexpr double kSnap = 0.001;

double Spread(gridfx::RandomGenerator& rng, double centre, double percent) {
  return gridfx::random_spread_unordered(rng, centre, percent);
}

bool Vertical(int dir) { return dir == dir_up || dir == dir_down; }

int Opposite(int dir) {
  switch (dir) {
    case dir_up: return dir_down;
    case dir_down: return dir_up;
    case dir_left: return dir_right;
    case dir_right: return dir_left;
    default: return dir_none;
  }
}

// A channel of the colour run: a value within 0.001 above 254 is 254, anything further 255.
A_u_char Channel(double v) {
  // For example 253.9 is cut to 253, 254.0005 to 254, and 254.002 gives 255. The negated test on
  // the line after also turns a NaN into 0, so the cast never sees one.
  if (v - 0.001 > 254.0) return 255;
  if (!(v > 0)) return 0;
  return static_cast<A_u_char>(v);
}

PF_Pixel ColourAlong(PF_Pixel a, PF_Pixel b, double t) {
  return PF_Pixel{Channel(a.alpha + (b.alpha - a.alpha) * t), Channel(a.red + (b.red - a.red) * t),
                  Channel(a.green + (b.green - a.green) * t), Channel(a.blue + (b.blue - a.blue) * t)};
}

// Saturating 16.16 of a pixel coordinate.
PF_Fixed Fixed(double v) { return gridfx::saturate_to<PF_Fixed>(v * 65536.0); }


}  // namespace

// The order of the four tests is part of the result: with down, left and right enabled, a draw of
// 7 gives 7 % 3 = 1, so left. Reordering them changes the path of existing seeds.
int random_direction(gridfx::RandomGenerator& rng, bool up, bool down, bool left, bool right) {
  int enabled[4];
  int count = 0;
  if (up) enabled[count++] = dir_up;
  if (down) enabled[count++] = dir_down;
  if (left) enabled[count++] = dir_left;
  if (right) enabled[count++] = dir_right;
  if (count == 0) return dir_none;
  return enabled[rng.NextInt() % count];
}

worm::worm(frame_data* frame_, int32_t seed_, A_long birth_time_, int birth_step_, int life_)
    : in_data(frame_->in_data),
      frame(frame_),
      seed(seed_),
      birth_time(birth_time_),
      birth_step(birth_step_),
      life(life_),
      rng_(seed_) {}

// Draws come from the reseeded generator in a fixed order: attributes, first direction, start
// point, corner, then the pieces. Adding, dropping or moving one changes what the later ones get
// for the same seed.
void worm::build() {
  frame_data& f = *frame;
  can_up_ = f.can_up, can_down_ = f.can_down, can_left_ = f.can_left, can_right_ = f.can_right;
  // Ages are counted in steps, so a time step of 0 is frame 0 and never a division.
  age = f.frame_count - birth_step;
  // The last step counts: with a life of 10 the line is still alive at age 10, where a fade-out in
  // draw() reaches 0.
  alive = age <= life;
  if (!alive) return;

  rng_.Seed(seed);
  if (draw_attributes() != PF_Err_NONE) return;
  if (!f.pixel_units) {
    // The attributes are in cells here and become pixels by the mean cell side: cells of 40 by 20
    // give 30, so a thickness of 0.5 becomes 15. The corner and the arbitrary speed are not scaled
    // by it.
    const double cell = (f.cell_width + f.cell_height) / 2;
    thickness *= cell, speed *= cell, min_length *= cell, max_length *= cell;
  }
  // Chosen before the flags are widened below, so an axis opened just for turning cannot become
  // the first direction.
  direction = random_direction(rng_, can_up_, can_down_, can_left_, can_right_);
  if (direction == dir_none) {
    alive = false;
    return;
  }
  // With one axis set to "None" the line still turns along it.
  if (f.vertical_mode == kDirectionNone) can_up_ = can_down_ = true;
  if (f.horizontal_mode == kDirectionNone) can_left_ = can_right_ = true;
  if (!f.producer_in_grid) {
    alive = false;
    return;
  }
  pick_start();
  if (f.color_from_source && !sample_start_color()) {
    alive = false;
    return;
  }

  const double age_seconds =
      in_data->time_scale != 0 ? (static_cast<double>(in_data->current_time) - birth_time) / in_data->time_scale : 0.0;
  double drift_x = 0, drift_y = 0;
  if (arbitrary_speed > 0) {
    // With y growing downwards, 0 degrees drifts up (cos -90 = 0, sin -90 = -1) and 90 degrees
    // drifts right.
    const double a = (drift_angle - 90) * kRadiansPerDegree;
    drift_x = gridfx::host_cos(in_data, a) * age_seconds * arbitrary_speed;
    drift_y = gridfx::host_sin(in_data, a) * age_seconds * arbitrary_speed;
  }
  double grown = age_seconds * speed;
  // Growth starts at the full speed and levels off towards d pixels. With speed 100 and viscosity
  // 8, d is 100, and after one second the line has grown 63.2 pixels instead of 100.
  if (viscosity != 0) {
    const double d = 800 / viscosity;
    grown = d * (1 - gridfx::host_exp(in_data, -age_seconds * speed / d));
  }
  // The whole path since birth, not the visible length: max_length is applied by trim(), which
  // eats the path from its old end, so a full-grown line seems to crawl forward.
  const double remaining = grown + min_length;
  corner = Spread(rng_, f.corner_size, f.corner_randomness);

  bool drifts = true;
  if (f.straight_only) {
    push(f.straight_pool.create(in_data, frame, start_x, start_y, direction, static_cast<float>(remaining),
                                static_cast<float>(thickness)));
    trim();
  } else {
    build_pieces(remaining, &drifts);
  }
  trim();
  if (drifts) {
    // The shift comes after the pieces are built, because distance_ahead() measures turns against
    // the undrifted grid.
    for (w_chunk* piece : chunks_) piece->translate(static_cast<float>(drift_x), static_cast<float>(drift_y));
  }
}

// Under lock_birth just the base values and colours are read again at birth. The lengths, the
// viscosity and all randomness percentages still come from the current frame, so animating those
// changes a living line.
PF_Err worm::draw_attributes() {
  const frame_data& f = *frame;
  min_length = Spread(rng_, f.min_length, f.min_randomness);
  max_length = Spread(rng_, f.max_length, f.max_randomness);
  // The maximum wins: a drawn minimum of 50 with a maximum of 30 makes both 30.
  if (max_length < min_length) min_length = max_length;
  viscosity = Spread(rng_, f.viscosity, f.viscosity_randomness);

  double opacity_base = f.opacity, thickness_base = f.thickness, speed_base = f.speed;
  double arbitrary_base = f.arbitrary_speed;
  start_color = f.start_color, end_color = f.end_color;
  drift_angle = f.arbitrary_direction;
  if (f.lock_birth) {
    // The attributes as they were at the line's birth.
    gridfx::param_checkout c(in_data);
    const A_long t = static_cast<A_long>(birth_time);
    // A refusal here or below returns before the four spreads at the end, so opacity, thickness,
    // speed and arbitrary_speed keep their zero defaults on a first build. The one checkout object
    // serves all seven parameters, so each value is read out before the next request.
    if (const PF_Err err = c.checkout(param::opacity, t); err != PF_Err_NONE) return err;
    opacity_base = read_percent(c.def(), param::opacity);
    if (const PF_Err err = c.checkout(param::thickness, t); err != PF_Err_NONE) return err;
    thickness_base = read_float(c.def(), param::thickness);
    if (const PF_Err err = c.checkout(param::start_color, t); err != PF_Err_NONE) return err;
    start_color = read_color(c.def());
    if (const PF_Err err = c.checkout(param::end_color, t); err != PF_Err_NONE) return err;
    end_color = read_color(c.def());
    if (const PF_Err err = c.checkout(param::speed, t); err != PF_Err_NONE) return err;
    speed_base = read_int(c.def(), param::speed);
    if (const PF_Err err = c.checkout(param::arbitrary_direction, t); err != PF_Err_NONE) return err;
    drift_angle = read_degrees(c.def());
    if (const PF_Err err = c.checkout(param::arbitrary_speed, t); err != PF_Err_NONE) return err;
    arbitrary_base = read_int(c.def(), param::arbitrary_speed);
  }
  opacity = Spread(rng_, opacity_base, f.opacity_randomness);
  thickness = Spread(rng_, thickness_base, f.thickness_randomness);
  speed = Spread(rng_, speed_base, f.speed_randomness);
  arbitrary_speed = Spread(rng_, arbitrary_base, f.arbitrary_speed_randomness);
  return PF_Err_NONE;
}

void worm::pick_start() {
  const frame_data& f = *frame;
  const gridfx::short_rect& clip = f.producer_clip;
  const double x0 = random_between_unordered(rng_, clip.left + 1, clip.right - 1);
  const double y0 = random_between_unordered(rng_, clip.top + 1, clip.bottom - 1);
  // The grid intersection at the top-left of the cell the point falls in.
  start_x = static_cast<float>(saturate_int((x0 - f.grid_rect.left) / f.cell_width) * static_cast<double>(f.cell_width) +
                               f.grid_offset_x);
  // With y0 at 137, the grid's top at 10 and cells 50 high, 2.54 is cut to 2, and the line starts
  // at 100 plus the grid offset.
  start_y = static_cast<float>(saturate_int((y0 - f.grid_rect.top) / f.cell_height) * static_cast<double>(f.cell_height) +
                               f.grid_offset_y);
  // A hit moves the start off the intersection; a miss leaves it there. Each axis takes one draw
  // for the size and one for the sign, so the two move independently.
  if (random_chance(rng_, f.adherence_probability)) {
    double dx = Spread(rng_, f.adherence_amount, f.adherence_randomness);
    if (rng_.NextInt() % 2 == 0) dx = -dx;
    double dy = Spread(rng_, f.adherence_amount, f.adherence_randomness);
    if (rng_.NextInt() % 2 == 0) dy = -dy;
    start_x += static_cast<float>(dx);
    start_y += static_cast<float>(dy);
  } else {
    // The same four draws, so that what follows stays in step.
    for (int i = 0; i < 4; ++i) rng_.NextInt();
  }
}

bool worm::sample_start_color() {
  const frame_data& f = *frame;
  gridfx::param_checkout layer(in_data);
  if (layer.checkout(param::input, static_cast<A_long>(birth_time)) != PF_Err_NONE) return false;
  gridfx::double_point at{start_x, start_y};
  gridfx::transform_double_points(f.transform, 1, &at);
  // The world belongs to the parameter held by layer, which must therefore stay in scope until the
  // sample is taken.
  PF_EffectWorld* source = const_cast<PF_EffectWorld*>(&layer.def().u.ld);
  // A layer without pixels keeps the start colour.
  if (source->data == nullptr) return true;
  // The position goes in as 16.16, so 2.5 becomes 163840. The result overwrites the colour that
  // draw_attributes() set, which is why this runs after it.
  return gridfx::sample_8bit(in_data, Fixed(at.x), Fixed(at.y), source, &start_color) == PF_Err_NONE;
}

// With cells of 50 and a position 120 from the grid offset, the next line is 30 away to the right
// and 20 to the left. At -20 the modulo becomes 30, giving 20 to the right and 30 to the left.
double worm::distance_ahead(int dir, float x, float y) const {
  const frame_data& f = *frame;
  const bool across = dir == dir_left || dir == dir_right;
  const double cell = across ? f.cell_width : f.cell_height;
  const double v = across ? static_cast<double>(x) - f.grid_offset_x : static_cast<double>(y) - f.grid_offset_y;
  // Measured with a floored modulo, so lines outside the grid (left or above it) turn on
  // the grid lines as well.
  const double r = std::fmod(std::floor(v + kSnap), cell);
  const double m = r < 0 ? r + cell : r;
  const double d = (dir == dir_up || dir == dir_left) ? m : cell - m;
  // Standing on a grid line means the next one is a whole cell ahead; a distance of 0 would give
  // the caller no progress.
  return d == 0 ? cell : d;
}

// Each pass lays a straight up to just before a grid line, then decides whether to bend there. A
// pass that goes on takes the same number of draws whichever way it went, so a longer remaining
// extends the same path instead of changing it. The direction opposite to the first stays closed
// for the whole line: one that starts right may go up, right and down, but not left.
void worm::build_pieces(double remaining, bool* drifts) {
  frame_data& f = *frame;
  // A line never turns back on itself.
  switch (Opposite(direction)) {
    case dir_up: can_up_ = false; break;
    case dir_down: can_down_ = false; break;
    case dir_left: can_left_ = false; break;
    case dir_right: can_right_ = false; break;
    default: break;
  }
  const int first = direction;
  // Room for the bend before the grid line. The thickness is halved as a whole number: 7.8 becomes
  // 7, then 3, and with a corner of 10 the margin is 13.
  const double margin = saturate_int(thickness) / 2 + corner;
  float x = start_x, y = start_y;
  int segments = 0;
  while (remaining > 0 && segments < kMaxSegments) {
    const double cell = Vertical(direction) ? f.cell_height : f.cell_width;
    // This is zero or negative when the margin reaches the line or passes it. With cells of 20 and
    // d at -30, the step below adds two cells and leaves 10; d at exactly 0 becomes one cell.
    double d = distance_ahead(direction, x, y) - margin;
    // Whole cells until the piece has room, in one step.
    if (d <= 0) d += (std::floor(-d / cell) + 1) * cell;
    d = std::min(d, remaining);
    ++segments;
    if (d > 0) {
      w_chunk* piece = f.straight_pool.create(in_data, frame, x, y, direction, static_cast<float>(d),
                                               static_cast<float>(thickness));
      if (piece == nullptr) return;
      push(piece);
      // Read before trim(), which may release even the piece just pushed when max_length is short.
      x = piece->end_x, y = piece->end_y;
      trim();
    }
    remaining -= d;
    if (remaining <= 0) return;

    double p = 100;
    // segments counts straights from the line's start and is not reset by a turn. From number
    // perpendicular_max on, a straight that leaves the first direction is followed by a sure turn;
    // the draw thrown away stands in for the spread.
    if (segments < f.perpendicular_max || direction == first) {
      p = Spread(rng_, f.turn_probability, f.turn_randomness);
    } else {
      rng_.NextInt();
    }
    if (!random_chance(rng_, p)) {
      // Stands in for the direction draw of a turn. The next straight carries on from here: with
      // cells of 50 and a margin of 13 it starts 13 before the line, its distance is 0, and it
      // becomes a whole cell.
      rng_.NextInt();
      continue;
    }
    const int turn = Vertical(direction) ? random_direction(rng_, false, false, can_left_, can_right_)
                                         : random_direction(rng_, can_up_, can_down_, false, false);
    // Neither side is open, so the line ends at its last straight, and build() then leaves it
    // without drift.
    if (turn == dir_none) {
      *drifts = false;
      return;
    }
    // A quarter circle along the middle of the line: thickness 10 and corner 15 give a radius of
    // 20 and a length of 31.4. Less remaining cuts the bend short, so a growing line enters it
    // gradually.
    const double length = std::min((thickness * 0.5 + corner) * kQuarterTurn, remaining);
    wc_chunk* bend = f.corner_pool.create(in_data, frame, x, y, direction, turn, static_cast<float>(length),
                                          static_cast<float>(thickness), static_cast<float>(corner));
    if (bend == nullptr) return;
    push(bend);
    x = bend->end_x, y = bend->end_y;
    trim();
    remaining -= length;
    direction = turn;
  }
}

// Null is accepted because build() passes the pool's result straight in.
void worm::push(w_chunk* piece) {
  if (piece == nullptr) return;
  chunks_.push_front(piece);
  total_ += piece->length;
}

// A piece must go back to the pool that made it; the cast holds because pieces that are not
// straight come from corner_pool.
void worm::release(w_chunk* piece) {
  if (piece->straight) {
    frame->straight_pool.release(piece);
  } else {
    frame->corner_pool.release(static_cast<wc_chunk*>(piece));
  }
}

void worm::trim() {
  // Cut to whole pixels: a total of 103.7 against 100 trims 3, so up to a pixel of excess can
  // stay. The clamp keeps the cast within int.
  double excess = static_cast<int>(std::clamp(total_ - max_length, -1.0, 2.0e9));
  while (excess > 0 && !chunks_.empty()) {
    w_chunk* oldest = chunks_.back();
    const double before = oldest->length;
    const float after = oldest->shrink(static_cast<float>(excess));
    if (after > 0) {
      total_ -= before - after;
      return;
    }
    // Used up: the rest of the excess goes on to the next oldest piece.
    total_ -= before;
    excess -= before;
    chunks_.pop_back();
    release(oldest);
  }
  // Drops the rounding left over from many additions and subtractions.
  if (chunks_.empty()) total_ = 0;
}

void worm::draw() {
  const frame_data& f = *frame;
  aeg& surface = *f.surface;
  // Starting again from the seed gives the line the same two fade lengths on each frame, as long
  // as their parameters hold still.
  rng_.Seed(seed);
  // An opacity of 0 or below is drawn as 1 percent, an alpha of 2.
  const double clamped = std::clamp(opacity, 1.0, 100.0);
  int alpha = static_cast<int>(clamped * 0.01 * 255);
  // A fade of 0 steps (or less, drawn around a small value) is no fade on that side.
  const int fade_in = saturate_int(Spread(rng_, f.fade_in, f.fade_in_randomness));
  const int fade_out = saturate_int(Spread(rng_, f.fade_out, f.fade_out_randomness));
  if (fade_in > 0 && age <= fade_in) alpha = static_cast<int>(static_cast<double>(age) / fade_in * alpha);
  // With life 20, a fade of 5 and age 18, an alpha of 200 becomes 2 / 5 of it, 80. It multiplies
  // what the fade-in left, so on a short life both apply. The wide sum cannot overflow.
  if (fade_out > 0 && static_cast<int64_t>(age) + fade_out >= life) {
    alpha = static_cast<int>(static_cast<double>(life - age) / fade_out * alpha);
  }
  alpha = std::clamp(alpha, 0, 255);
  PF_Pixel from = start_color, to = end_color;
  from.alpha = to.alpha = static_cast<A_u_char>(alpha);
  surface.begin_line(alpha);
  if (!f.ignore_end_color && !f.color_from_source) {
    double run = 0;
    PF_Pixel previous = from;
    for (w_chunk* piece : chunks_) {
      // The pieces run newest first, so the start colour sits at the growing head and the end
      // colour at the tail. A first piece of 30 in a line of 120 ends a quarter of the way between
      // them, and the next piece takes over that colour, so no step shows at the joint.
      run += piece->length;
      const PF_Pixel next = ColourAlong(from, to, total_ > 0 ? run / total_ : 0.0);
      piece->draw(previous, next);
      previous = next;
    }
  } else {
    for (w_chunk* piece : chunks_) piece->draw(from);
  }
  rng_.Seed(seed);
}

}  // namespace streakon
