// poly_shape: a shape drawn from a closed outline of points in its own units (0 to 1 across
// its width and height, y downwards), with a jitter that moves every point toward a new
// random offset over a random number of steps. The simple kinds scan-convert the outline
// as one polygon, with "Outlines" drawn as a border of "Outline Width" pixels.
#pragma once

#include <cstdint>

#include "gridfx/Tessly/polygon.h"
#include "gridfx/Tessly/shape.h"

namespace gridfx::tessly {

class poly_shape : public shape {
 public:
  poly_shape(frame_data& fd, int32_t seed, A_long birth_time, int n);

  PF_Err draw() override;
  bool rebuild() override;

  const polygon& outline() const { return outline_; }

 protected:
  // Appends a point of the outline (shape units).
  void add_point(float x, float y) { outline_.points.push_back({x, y}); }
  // The outline in grid pixels: sized, jittered when asked, scaled about the centre by
  // (scale_x, scale_y), turned by the shape's rotation and spin about its centre.
  polygon grid_outline(bool jitter, double scale_x, double scale_y) const;
  // The square of the diagonal around the centre meets the grid rectangle (bounds included).
  bool box_meets_grid() const;
  // A polygon in grid pixels: cut to the grid rectangle, mapped into the drawing world, cut
  // to the world and scan-converted. Nothing when the cuts leave nothing.
  void draw_grid_polygon(polygon poly, PF_Pixel color, bool accumulate, bool blend);

  polygon outline_;
  int n_;
  polygon jitter_start_, jitter_target_;  // n + 1 offsets each, pixels
  int16_t jitter_counter_ = 0;
  int16_t jitter_period_ = 0;  // steps
  int32_t jitter_seed_;
  bool jitter_ = true;
};

}  // namespace gridfx::tessly
