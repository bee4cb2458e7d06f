// Outline, jitter and drawing of the simple shapes.
#include "gridfx/Tessly/poly_shape.h"

#include <algorithm>

#include "gridfx/Tessly/aeg.h"
#include "gridfx/common/geometry.h"
#include "gridfx/common/saturate.h"

namespace gridfx::tessly {

poly_shape::poly_shape(frame_data& fd, int32_t seed, A_long birth_time, int n)
    : shape(fd, seed, birth_time), n_(n), jitter_seed_(seed) {
  // A negative n would turn into a huge size_t, so it counts as 0.
  const size_t count = static_cast<size_t>(std::max(n, 0));
  outline_.points.reserve(count);
  // Both sets start at zero, so the shape shows its plain outline until rebuild() picks the first
  // targets.
  jitter_start_.points.assign(count + 1, fpoint{0, 0});
  jitter_target_.points.assign(count + 1, fpoint{0, 0});
}

bool poly_shape::rebuild() {
  if (!shape::rebuild()) return false;
  if (!jitter_) return true;
  // The counter runs one past the period before new targets are picked. With a period of 4 it goes
  // 0 to 5, and grid_outline() uses fractions 0, 0.25, 0.5, 0.75, 1 and 1.
  if (jitter_counter_ <= jitter_period_) {
    ++jitter_counter_;
    return true;
  }
  // The old targets become the new start just as the counter returns to 0, so the points go on
  // from where they stand without a jump.
  jitter_start_ = jitter_target_;
  // Reseeding makes the draws below independent of other uses of rng_. Their order matters: the
  // period first, then x and y for each point, then the next seed.
  rng_.Seed(jitter_seed_);
  const step_values& s = fd_->step;
  jitter_period_ = saturate_to<int16_t>(saturate_int(random_spread(rng_, s.jitter_rate, s.jitter_rate_randomness)));
  if (jitter_period_ < 1) jitter_period_ = 1;
  jitter_counter_ = 0;
  const double j = s.outline_jitter;
  for (fpoint& p : jitter_target_) {
    // An offset is held to half the shape's size: a jitter of 50 on a width of 20 gives at most 10
    // pixels either way.
    p.x = static_cast<float>(clamp_between(random_between(rng_, -j, j), -width_ / 2, width_ / 2));
    p.y = static_cast<float>(clamp_between(random_between(rng_, -j, j), -height_ / 2, height_ / 2));
  }
  jitter_seed_ = rng_.NextInt();
  return true;
}

polygon poly_shape::grid_outline(bool jitter, double scale_x, double scale_y) const {
  matrix3 place;
  matrix_identity(place);
  matrix_scale(place, width_, height_, 0, 0);
  // Puts the middle of the unit square on the shape's centre: with size 40 by 20 at (100, 50), the
  // point (0, 0) goes to (80, 40) and (1, 1) to (120, 60).
  matrix_translate(place, x_ - width_ / 2, y_ - height_ / 2);
  matrix3 turn;
  matrix_identity(turn);
  matrix_scale(turn, scale_x, scale_y, x_, y_);
  matrix_rotate(turn, in_data_, rotation_ + angle_, x_, y_);
  // The jitter offsets run from the start set to the target set over the period.
  const double t = jitter_period_ > 0 ? std::min(1.0, static_cast<double>(jitter_counter_) / jitter_period_) : 0;
  polygon poly = outline_;
  for (size_t k = 0; k < poly.size(); ++k) {
    transform_float_points(place, 1, &poly[k]);
    // The offsets are added after sizing and before the turn, so they are in pixels yet shrink and
    // rotate with the shape. This keeps the inner and outer outlines of draw() in step.
    if (jitter && k < jitter_start_.size()) {
      const fpoint& a = jitter_start_[k];
      const fpoint& b = jitter_target_[k];
      poly[k].x += static_cast<float>(a.x + (b.x - a.x) * t);
      poly[k].y += static_cast<float>(a.y + (b.y - a.y) * t);
    }
  }
  transform_polygon(turn, poly);
  return poly;
}

bool poly_shape::box_meets_grid() const {
  const int d = diagonal_ / 2;
  const int16_t left = saturate_short(x_ - d), right = saturate_short(x_ + d);
  const int16_t top = saturate_short(y_ - d), bottom = saturate_short(y_ + d);
  const short_rect& g = fd_->grid_rect;
  return left <= g.right && g.left <= right && top <= g.bottom && g.top <= bottom;
}

// The polygon is taken by value because both cuts and the mapping change it in place.
void poly_shape::draw_grid_polygon(polygon poly, PF_Pixel color, bool accumulate, bool blend) {
  const short_rect& g = fd_->grid_rect;
  if (!clip_to_rect(poly, g.top, g.left, g.bottom, g.right)) return;
  transform_polygon(fd_->to_world, poly);
  const double side = fd_->world_side;
  // The second cut is needed because the rasterizer refuses a whole polygon when one point lies
  // outside its world.
  if (!clip_to_rect(poly, 0, 0, side, side)) return;
  fd_->raster.load(color, poly, accumulate);
  fd_->raster.draw(blend);
}

PF_Err poly_shape::draw() {
  shape::draw();
  if (outline_.size() < 3 || !box_meets_grid()) return PF_Err_NONE;
  const polygon outer = grid_outline(jitter_, 1, 1);
  if (!fd_->outlines) {
    draw_grid_polygon(outer, fill_color_, false, false);
    return PF_Err_NONE;
  }
  // The inner polygon is the outline shrunk about the centre by the outline width on each
  // side; a border of half the shape or more leaves none.
  const double border = 2.0 * outline_width_;
  // The strict comparison keeps both scales above 0. A 40 by 20 shape with an outline width of 3
  // has a border of 6 and scales of 34/40 = 0.85 and 14/20 = 0.7.
  const bool has_inner = width_ > border && height_ > border;
  const polygon inner =
      has_inner ? grid_outline(jitter_, (width_ - border) / width_, (height_ - border) / height_) : polygon{};
  // A shape too small for an inner polygon is filled with the outline colour, even in
  // outlines-only mode.
  if (!fd_->outlines_only || !has_inner) {
    draw_grid_polygon(outer, outline_color_, false, false);
    // Blending keeps the alpha laid down by the outer polygon and mixes just the colour, so the
    // inner edge does not turn transparent.
    if (has_inner && !fd_->outlines_only) draw_grid_polygon(inner, fill_color_, false, true);
    return PF_Err_NONE;
  }
  // Outlines only: the ring between the two, one quadrilateral an edge, their coverage
  // summed where they meet.
  const size_t n = outer.size();
  for (size_t k = 0; k < n; ++k) {
    const size_t next = (k + 1) % n;
    draw_grid_polygon(polygon{outer[k], outer[next], inner[next], inner[k]}, outline_color_, true, false);
    // With the mask still set, the rasterizer would take the smaller coverage at a shared pixel
    // instead of the sum: 0.4 and 0.6 would end as 0.4, not 1.
    fd_->surface->clear_dirty_masks();
  }
  return PF_Err_NONE;
}

}  // namespace gridfx::tessly
