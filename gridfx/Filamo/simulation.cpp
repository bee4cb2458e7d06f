// Building the frame's hair lines.
#include "gridfx/Filamo/simulation.h"

#include <algorithm>
#include <cmath>

#include "gridfx/Filamo/curve.h"
#include "gridfx/Filamo/filamo_params.h"
#include "gridfx/Filamo/frame_data.h"
#include "gridfx/Filamo/sp_line.h"
#include "gridfx/common/geometry.h"
#include "gridfx/common/host_math.h"
#include "gridfx/common/param_checkout.h"
#include "fxbase/frame_number.h"

namespace filamo {

namespace {

using gridfx::random_between_unordered;
using gridfx::random_spread_unordered;

constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

// Keeps references only, so the frame, surface, generator and list must outlive this object. The
// generator is shared by every step, and moving or adding a draw changes the lines that follow.
simulation::simulation(gridfx::arena_record* arena, frame_data& frame, aeg& surface, gridfx::RandomGenerator& rng,
                       std::vector<sp_line*>& listed)
    : arena_(arena), frame_(frame), surface_(surface), rng_(rng), listed_(listed) {}

// Describes either direction in the same terms, so the builders need no separate code for each:
// count, cell size and offset across the lines, then span and offset along them. A count of 0
// becomes one line in a cell as wide as the grid.
simulation::family simulation::family_of(bool vertical) const {
  const frame_data& f = frame_;
  if (vertical) return {true, std::max(f.columns, 1), f.cell_width, f.grid_offset_x, f.grid_height, f.grid_offset_y};
  return {false, std::max(f.rows, 1), f.cell_height, f.grid_offset_y, f.grid_width, f.grid_offset_x};
}

double simulation::half_width() {
  // Halves the drawn width, so 4 gives 2. The floor of 0.6 keeps a line of width 0 or 1 visible.
  return std::max(random_spread_unordered(rng_, frame_.line_width, frame_.width_randomness) * 0.5, 0.6);
}

double simulation::position_in_cell(const family& f, int i) {
  const double half = f.cell / 2.0;
  const double jitter = gridfx::clamp_between(random_spread_unordered(rng_, half, frame_.spacing_randomness), 0.0,
                                              static_cast<double>(f.cell));
  // Reduces to offset + i * cell + jitter, and jitter is held to 0..cell, so a line stays inside
  // its own cell. With cell 40, offset 24, i = 2 and jitter 20 the line lies at 124, the middle of
  // 104..144.
  return jitter - half + (i + 0.5) * f.cell + f.offset;
}

curve* simulation::next_curve() {
  const int32_t seed = rng_.NextInt();
  const double turbulence = random_spread_unordered(rng_, frame_.turbulence, frame_.turbulence_randomness);
  return curve::make(arena_, frame_, seed, turbulence);
}

simulation::growth_series& simulation::series(int growth_index) {
  growth_series& s = growth_index == param::vertical_growth ? vertical_growth_ : horizontal_growth_;
  if (s.read) return s;
  // Marked before reading, so the parameter history is fetched once for all lines and a failed
  // read is not tried again.
  s.read = true;
  s.ok = true;
  PF_InData* in = frame_.in_data;
  gridfx::param_checkout held(in);
  // Frame 0 and the current frame both count: at frame 3 there are 4 values.
  for (int k = 0; k <= frame_.frame_count; ++k) {
    const A_long time = Qor::FrameTime(k, in->time_step);
    if (held.checkout(param::growth_randomness, time) != PF_Err_NONE) {
      s.ok = false;
      break;
    }
    s.randomness.push_back(held.def().u.sd.value);
    held.checkin();
    if (held.checkout(growth_index, time) != PF_Err_NONE) {
      s.ok = false;
      break;
    }
    s.growth.push_back(held.def().u.fs_d.value);
    held.checkin();
  }
  if (!s.ok) {
    // A break can leave one more randomness value than growth values. Both lists are emptied, as
    // growth() indexes them together, and the growth is then 0.
    s.growth.clear();
    s.randomness.clear();
  }
  return s;
}

double simulation::growth(int growth_index) {
  // This draw becomes the seed after the sum. The sum uses more draws with each frame, so without
  // the reseeding the values drawn later would jump from frame to frame.
  const int32_t kept = rng_.NextInt();
  const growth_series& s = series(growth_index);
  double sum = 0;
  if (s.ok) {
    for (size_t k = 0; k < s.growth.size(); ++k) sum += random_spread_unordered(rng_, s.growth[k], s.randomness[k]);
  }
  rng_.Seed(kept);
  return sum;
}

void simulation::lines_with_ends(const family& f) {
  const frame_data& fr = frame_;
  // Horizontal lines locked to vertical ones take the vertical values.
  const bool horizontal_own = !f.vertical && !fr.lock_horizontal;
  const double offset = horizontal_own ? fr.horizontal_offset : fr.vertical_offset;
  const double start_point = f.vertical ? fr.vertical_start_y : horizontal_own ? fr.horizontal_start_x : fr.vertical_start_x;
  const int growth_index = horizontal_own ? param::horizontal_growth : param::vertical_growth;
  const double length = horizontal_own ? fr.horizontal_length : fr.vertical_length;
  // The start's reach to either side: a randomness of 20 over a span of 300 gives 60 pixels.
  const double j = fr.start_randomness * 0.01 * f.span;
  const double side = fr.world_side;
  for (int i = 0; i < f.count; ++i) {
    std::byte* mark = arena_->cursor;
    const double w = half_width();
    curve* c = next_curve();
    if (c == nullptr) break;
    const double across = position_in_cell(f, i);
    const double start = std::max(random_between_unordered(rng_, -j, j) + offset + start_point,
                                  static_cast<double>(f.along_offset));
    const double grown = growth(growth_index);
    const double reach = random_spread_unordered(rng_, length, fr.length_randomness);
    // Growth runs from the start up to the drawn length, and negative growth leaves end at start,
    // so no line is built. Without wrapping the next step also stops the line at the far edge of
    // the grid: side 128 with offset 24 ends at 104.
    double end = gridfx::clamp_between(start + grown, start, start + reach);
    if (!fr.wrapping) end = std::min(end, side - f.along_offset);
    if (start < end) {
      // The run counts from the far side of the world: the line matrix turns it back.
      const double a = side - end, b = side - start;
      // With side 128, a run from 30 to 100 is built from a = 28 to b = 98.
      sp_line* line = sp_line::make(arena_, frame_, f.vertical, false, sp_line::points_along(frame_, f.vertical, a, b));
      if (line != nullptr) {
        line->build_along(*c, across, a, b);
        line->draw(rng_, w, surface_, arena_);
      }
    }
    arena_->rollback(mark);
  }
}

void simulation::rippled_lines(const family& f, bool kink_listed) {
  const double a = f.along_offset, b = static_cast<double>(f.along_offset) + f.span;
  for (int i = 0; i < f.count; ++i) {
    // Each line gives its memory back once drawn, so the arena never limits how many are drawn.
    std::byte* mark = arena_->cursor;
    const double w = half_width();
    curve* c = next_curve();
    if (c == nullptr) break;
    const double across = position_in_cell(f, i);
    sp_line* line = sp_line::make(arena_, frame_, f.vertical, false, sp_line::points_along(frame_, f.vertical, a, b));
    if (line != nullptr) {
      line->build_along(*c, across, a, b);
      if (kink_listed) {
        // Kinks are added to lines that straight_lines cut before this mark, with room for their
        // points reserved, so the rollback below leaves them intact. The curve is needed here and
        // is gone after it.
        for (sp_line* straight : listed_) kink(*line, *c, a, b - a, *straight);
      }
      line->draw(rng_, w, surface_, arena_);
    }
    arena_->rollback(mark);
  }
}

void simulation::straight_lines(const family& f, int crossing_count) {
  const double a = f.along_offset, b = static_cast<double>(f.along_offset) + f.span;
  for (int i = 0; i < f.count; ++i) {
    // Drawn before the allocation, so a line that finds no memory still uses its random values and
    // the next ones keep their places.
    const double across = position_in_cell(f, i);
    // Two ends and three points for each line that may cross it.
    sp_line* line = sp_line::make(arena_, frame_, f.vertical, true, 2 + 3 * static_cast<int64_t>(crossing_count));
    if (line == nullptr) continue;
    line->build_straight(across, a, b);
    // No rollback here: these lines must stay in the arena until draw_listed has drawn them.
    listed_.push_back(line);
  }
}

void simulation::kink(const sp_line& rippled, const curve& c, double run_start, double run_length, sp_line& straight) {
  if (straight.count() < 2) return;
  // X: where the straight line lies along the rippled one.
  const double x = straight.base();
  const double s = x - run_start;
  // The slope is taken from one pixel before to one pixel after, and both must lie within the run.
  // For a length of 100, s = 0.5 and s = 99 are both refused.
  if (s - 1 < 0 || s + 1 >= run_length) return;
  double r1 = 0, r2 = 0;
  if (!c.ripple(s - 1, &r1) || !c.ripple(s + 1, &r2)) return;
  const double v1 = rippled.base() + r1, v2 = rippled.base() + r2;
  const double crossing = (v1 + v2) / 2;
  // Only where the crossing lies on the straight line, between its two ends.
  const double e0 = straight.along(straight.points()[0]), e1 = straight.along(straight.points()[1]);
  // The first two points are still the ends, because add_point calls come after build_straight and
  // sorting waits until draw_listed.
  if (crossing < std::min(e0, e1) || crossing > std::max(e0, e1)) return;
  // The direction of the ripple over those two pixels, degrees, turned a quarter: the angle
  // the crossing point carries.
  const double angle = gridfx::host_atan2(frame_.in_data, v2 - v1, 2.0) * kDegreesPerRadian + 90;
  // For ripple values 50 and 52 the crossing is 51 and the angle 45 + 90 = 135. A distortion of 6
  // then puts points at 45, 51 and 57, while one below 1 puts all three at 51.
  double k = random_spread_unordered(rng_, frame_.distortion, frame_.distortion_randomness);
  if (k < 1) k = 0;
  // Two points on the straight line k pixels before and after the crossing, and the crossing.
  straight.add_point(crossing - k, x);
  straight.add_point(crossing, x, angle);
  straight.add_point(crossing + k, x);
}

void simulation::draw_listed() {
  for (sp_line* line : listed_) {
    // The kinks were added in the order of the rippled lines, not along this line, so the points
    // need sorting before drawing.
    line->sort_and_merge();
    std::byte* mark = arena_->cursor;
    line->draw(rng_, half_width(), surface_, arena_);
    arena_->rollback(mark);
  }
}

void simulation::run() {
  const family columns = family_of(true), rows = family_of(false);
  if (frame_.lines_have_ends) {
    const int32_t kept = rng_.NextInt();
    lines_with_ends(columns);
    // Seeds the rows from a value drawn before the columns, so changes to the vertical lines do
    // not disturb the random values of the horizontal ones.
    rng_.Seed(kept);
    lines_with_ends(rows);
    return;
  }
  switch (frame_.affect) {
    case affect_horizontal:
      // The straight family has to exist before the rippled one, which bends it while its own
      // curves are in memory. The straight lines are drawn last, once all their kinks are known.
      straight_lines(columns, rows.count);
      rippled_lines(rows, true);
      break;
    case affect_vertical:
      straight_lines(rows, columns.count);
      rippled_lines(columns, true);
      break;
    default:  // "Both"; a value out of range counts as the default
      rippled_lines(columns, false);
      rippled_lines(rows, false);
      break;
  }
  // With both families rippled the list is empty and this draws nothing.
  draw_listed();
}

}  // namespace filamo
