// Hair lines: building along a curve, kinks and merging, resampling and drawing.
#include "gridfx/Filamo/sp_line.h"

#include <algorithm>
#include <cmath>

#include "gridfx/Filamo/aeg.h"
#include "gridfx/Filamo/curve.h"
#include "gridfx/Filamo/frame_data.h"
#include "gridfx/common/saturate.h"

namespace filamo {

namespace {

using gridfx::saturate_to;

// Past this many points or samples a line does not fit (the arena could not hold it anyway).
constexpr int64_t kLargestLine = int64_t{1} << 26;

line_rgb Rgb(const PF_Pixel& p) {
  return {static_cast<float>(p.red), static_cast<float>(p.green), static_cast<float>(p.blue)};
}

float Channel(double v) {
  if (!(v > 0)) return 0;
  return v > 254.00001 ? 255.0f : static_cast<float>(v);
}

// e is the weight of to: 0.25 from 100 towards 200 gives 125.
line_rgb Mix(double e, const line_rgb& to, const line_rgb& from) {
  return {Channel(e * (to.red - from.red) + from.red), Channel(e * (to.green - from.green) + from.green),
          Channel(e * (to.blue - from.blue) + from.blue)};
}

}  // namespace

line_rgb blended_colour(double x, double c, int blend, const PF_Pixel& normal_color, const PF_Pixel& stressed_color) {
  const line_rgb normal = Rgb(normal_color), stressed = Rgb(stressed_color);
  if (blend >= 50) {
    // With c = 10 and blend = 75, f is 5: x = 4 stays normal, while x = 8 gives e = 0.6, a mix of
    // 60 % stressed. At blend 100 f equals c, so x within the bend returns before the division by
    // c - f, which would be zero. An unbent line (c = 0, x = 0) returns here too.
    const double f = c * (blend - 50) * 0.02;
    if (x <= f + 0.00001) return normal;
    const double e = std::clamp((x - f) / (c - f), -0.99999, 0.99999);
    return Mix(e, stressed, normal);
  }
  const double f = c * blend * 0.02;
  // At blend 0 f is 0 and this return comes before the division by f. With c = 10 and blend = 25,
  // f is 5 and x = 2 gives e = 0.6, a mix of 60 % normal.
  if (x >= f - 0.00001) return stressed;
  const double e = std::clamp((f - x) / f, -0.99999, 0.99999);
  return Mix(e, normal, stressed);
}

sp_line::sp_line(frame_data& frame, bool vertical, bool straight)
    : vertical_(vertical), straight_(straight), in_data_(frame.in_data), frame_(&frame) {}

sp_line* sp_line::make(gridfx::arena_record* arena, frame_data& frame, bool vertical, bool straight,
                       int64_t capacity) {
  if (capacity < 0 || capacity > kLargestLine) return nullptr;
  // Marked before the object is allocated, so that a failure to get the points gives back the
  // object's memory as well.
  std::byte* mark = arena->cursor;
  sp_line* line = gridfx::arena_new<sp_line>(arena, frame, vertical, straight);
  if (line == nullptr) return nullptr;
  void* points = gridfx::arena_alloc(arena, static_cast<size_t>(capacity) * sizeof(line_point));
  // A null block is a failure only when points were asked for; a line of capacity 0 is still
  // returned.
  if (points == nullptr && capacity > 0) {
    arena->rollback(mark);
    return nullptr;
  }
  line->points_ = static_cast<line_point*>(points);
  line->capacity_ = static_cast<int>(capacity);
  return line;
}

int64_t sp_line::step_along(const frame_data& frame, bool vertical) {
  if (!frame.angular) return 1;
  // A cell smaller than the tolerance would give a step of 0 and never end: 1 pixel at least.
  const int cell = vertical ? frame.cell_height : frame.cell_width;
  // Integer division: a cell of 40 with tolerance 8 steps 5 pixels, and a cell of 3 with tolerance
  // 10 is raised from 0 to 1.
  return std::max(cell / std::max(frame.tolerance, 1), 1);
}

int64_t sp_line::points_along(const frame_data& frame, bool vertical, double a, double b) {
  const int64_t count = saturate_to<int64_t>(b - a);
  if (count <= 0) return 0;
  // The 2 covers the rounded-up division and the extra end point. For a count of 10 and a step of
  // 4, build_along adds points at 0, 4, 8 and 9, and this gives 10 / 4 + 2 = 4.
  return count / step_along(frame, vertical) + 2;
}

bool sp_line::add_point(double along, double across, double extra) {
  if (count_ >= capacity_) return false;
  line_point& pt = points_[count_++];
  pt.x = vertical_ ? across : along;
  pt.y = vertical_ ? along : across;
  pt.extra = extra;
  return true;
}

// The results of add_point are ignored, so a line made with less room than points_along gives
// loses its tail silently.
void sp_line::build_along(const curve& c, double p, double a, double b) {
  (vertical_ ? base_x_ : base_y_) = static_cast<float>(p);
  const int64_t count = saturate_to<int64_t>(b - a);
  const int64_t step = step_along(*frame_, vertical_);
  double r = 0;
  for (int64_t s = 0; s < count; s += step) {
    // The curve is asked by distance from the run's start, not by position on the grid; where it
    // gives no ripple the point is left out.
    if (c.ripple(static_cast<double>(s), &r)) add_point(a + static_cast<double>(s), p + r);
  }
  // The remainder test keeps the last pixel from being added twice when the loop already landed on
  // it, as with a count of 9 and a step of 4.
  if (frame_->angular && count > 0 && (count - 1) % step != 0 && c.ripple(static_cast<double>(count - 1), &r))
    add_point(a + static_cast<double>(count - 1), p + r);
  compress();
}

void sp_line::build_straight(double p, double a, double b) {
  (vertical_ ? base_x_ : base_y_) = static_cast<float>(p);
  add_point(a, p);
  add_point(b, p);
  compress();
}

// Moves the base and the points by one common amount, so the ripple's shape and its deviation from
// the base are kept. Each call shifts again, so it belongs once at the end of a build.
void sp_line::compress() {
  gridfx::double_point centre{frame_->compression_center_x, frame_->compression_center_y};
  gridfx::transform_double_points(frame_->line_matrix, 1, &centre);
  const double c = vertical_ ? centre.x : centre.y;
  float& b = vertical_ ? base_x_ : base_y_;
  // Proportional to the distance from the centre: a base of 30, a centre of 10 and a compression
  // of 50 shift by +10, away from the centre; a negative compression pulls towards it.
  shift_ = static_cast<float>((b - c) * frame_->compression * 0.01);
  b += shift_;
  for (int i = 0; i < count_; ++i) (vertical_ ? points_[i].x : points_[i].y) += shift_;
}

void sp_line::sort_and_merge() {
  const bool v = vertical_;
  std::stable_sort(points_, points_ + count_, [v](const line_point& l, const line_point& r) {
    return v ? l.y < r.y : l.x < r.x;
  });
  // Needed for an empty line too, which would otherwise end with a count of 1.
  if (count_ < 2) return;
  int kept = 0;
  for (int i = 1; i < count_; ++i) {
    line_point& last = points_[kept];
    line_point next = points_[i];
    // The comparison is with the last merged point, so close points chain: positions 0, 0.6 and
    // 1.2 end as one point at 1.2. Across values 0, 4 and 8 become 2 and then 5, so later points
    // weigh more. The extra value is the later point's.
    if (along(next) - along(last) < 1) {
      (v ? next.x : next.y) = (across(last) + across(next)) / 2;
      last = next;
    } else {
      points_[++kept] = next;
    }
  }
  count_ = kept + 1;
}

void sp_line::draw(gridfx::RandomGenerator& rng, double w, aeg& surface, gridfx::arena_record* arena) {
  const frame_data& f = *frame_;
  // Drawn before the empty check, so an empty line advances the generator as well and the lines
  // after it keep their random values. The factor 2.55 takes percent to 0..255.
  const double opacity = gridfx::random_spread_unordered(rng, f.opacity, f.opacity_randomness) * 2.55;
  const int alpha = gridfx::saturate_to<A_u_char>(opacity);
  if (count_ == 0) return;

  // The stored points are overwritten with their transformed positions, so kinks and merging must
  // come before, and a second draw would transform them again.
  gridfx::transform_double_points(f.line_matrix, count_, points_);
  gridfx::double_point base_point{base_x_, base_y_};
  // The base goes through the same matrix, so that deviations are measured between values in one
  // space.
  gridfx::transform_double_points(f.line_matrix, 1, &base_point);
  const double base = vertical_ ? base_point.x : base_point.y;
  double bend_max = 0;
  for (int i = 0; i < count_; ++i) bend_max = std::max(bend_max, std::fabs(across(points_[i]) - base));

  // Samples every quality_factor pixels along each stretch between stored points.
  const double step = f.quality_factor > 0 ? f.quality_factor : 1.0;
  // Rounding up keeps samples at most one step apart: 10 pixels at a step of 4 make 3 parts. The
  // minimum of 1 gives coincident points a sample and keeps the division by parts from being by
  // zero.
  const auto parts_of = [step](const line_point& p, const line_point& q) {
    return std::max<int64_t>(saturate_to<int64_t>(std::ceil(std::hypot(q.x - p.x, q.y - p.y) / step)), 1);
  };
  // Starts at 1 for the line's final point, which belongs to no stretch.
  int64_t total = 1;
  for (int i = 0; i + 1 < count_; ++i) {
    total += parts_of(points_[i], points_[i + 1]);
    if (total > kLargestLine) return;
  }
  auto* samples = static_cast<line_sample*>(gridfx::arena_alloc(arena, static_cast<size_t>(total) * sizeof(line_sample)));
  if (samples == nullptr) return;

  const line_rgb single = Rgb(f.use_displacement || f.blend == 100 ? f.normal_color : f.stressed_color);
  const double stress = f.stressed_width * 0.01;
  int64_t n = 0;
  // Writes without a bounds check: the buffer fits because the loop below counts its parts with
  // the same parts_of as the total.
  const auto emit = [&](double x, double y) {
    // With w = 4 and a stressed width of 50 %, a sample at half the largest bend gets 4 + 1 = 5,
    // and one at the peak 6.
    const double deviation = (vertical_ ? x : y) - base;
    // A line without bend (straight, or a flat ripple) keeps its plain width.
    const double bent = bend_max > 0 ? std::fabs(deviation / bend_max * w) * stress : 0.0;
    const line_rgb c = f.drawer.single_colour
                           ? single
                           : blended_colour(std::fabs(deviation), bend_max, f.blend, f.normal_color, f.stressed_color);
    samples[n++] = line_sample{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w + bent),
                               c.red, c.green, c.blue};
  };
  for (int i = 0; i + 1 < count_; ++i) {
    const line_point& p = points_[i];
    const line_point& q = points_[i + 1];
    const int64_t parts = parts_of(p, q);
    // Stops short of q, which the next stretch emits as its own start, so shared points are not
    // doubled.
    for (int64_t j = 0; j < parts; ++j) {
      const double t = static_cast<double>(j) / static_cast<double>(parts);
      emit(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t);
    }
  }
  // The last point closes the line and is the only sample of a one-point line.
  emit(points_[count_ - 1].x, points_[count_ - 1].y);
  f.drawer.draw(surface, samples, n, alpha);
}

}  // namespace filamo
