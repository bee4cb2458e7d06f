// aeg: Streakon's drawing surface. One line at a time is drawn into the 8-bit line world:
// its alpha is coverage (added per sub-sample, supersample × supersample samples a pixel,
// never past 255) and its colour is written per pixel. Writes outside the grid are dropped,
// or wrapped into it with "Line Wrapping". The world is kept in 32 × 32 tiles; only the tiles
// a line touched are cleared before the next line and composited into the accumulation world.
// Coordinates are drawing-world pixels (sub-sample units where named).
#pragma once

#include <cstdint>

#include "gridfx/common/ae_obj.h"
#include "hostapi/pf_effect.h"

namespace streakon {

class frame_data;

// A straight piece's rectangle, drawing-world pixels, right and bottom exclusive.
struct piece_rect {
  double left, top, right, bottom;
};

// A corner's ring sector: between radius - thickness / 2 and radius + thickness / 2 around
// the centre, from start_angle over sweep degrees (signed; counter-clockwise on screen).
struct piece_arc {
  double center_x, center_y, radius, thickness, start_angle, sweep;
};

class aeg : public gridfx::ae_obj {
 public:
  static constexpr int kTiles = 32;

  // Over the line world; the grid of frame gives the bounds and the wrap sizes.
  aeg(PF_InData* in_data, PF_EffectWorld* world, const frame_data& frame);

  // Starts a line of this alpha (0..255): clears the tiles the last line touched.
  void begin_line(int alpha);
  // Adds one sub-sample's coverage at (x, y), sub-sample units.
  void plot_coverage(int64_t x, int64_t y);
  // Writes red, green and blue, keeping alpha.
  void plot_color(int64_t x, int64_t y, PF_Pixel color);
  void plot_pixel(int64_t x, int64_t y, PF_Pixel pixel);
  // Transparent black where a write would be dropped.
  PF_Pixel read_pixel(int64_t x, int64_t y) const;

  void fill_rect(const piece_rect& rect, PF_Pixel color);
  // Colour from color_from at the rectangle's growing end (the side the direction points
  // to) to color_to at the other, row by row (column by column for left and right).
  void fill_rect_gradient(const piece_rect& rect, int direction, PF_Pixel color_from, PF_Pixel color_to);
  void fill_arc(const piece_arc& arc, PF_Pixel color);
  // Colour from color_from at start_angle + sweep (the growing end) to color_to at start_angle.
  void fill_arc_gradient(const piece_arc& arc, PF_Pixel color_from, PF_Pixel color_to);

  // Transfers every tile the line touched onto destination at the same place.
  PF_Err composite(PF_EffectWorld* destination, PF_TransferMode mode);

  int supersample() const { return supersample_; }
  int alpha() const { return alpha_; }
  bool dirty(int i, int j) const { return dirty_[j][i]; }

 private:
  // The pixel that (x, y) lands on (wrapped or null when dropped).
  PF_Pixel* address(int64_t x, int64_t y) const;
  // The same, marking the pixel's tile dirty.
  PF_Pixel* touch(int64_t x, int64_t y);
  void cover(PF_Pixel* p, int samples) const;
  // The pixel range worth scanning on one axis: cut to the bounds, or to one wrap period.
  void scan_range(int64_t* from, int64_t* to, bool horizontal) const;
  template <class ColourAt>
  void fill_rect_with(const piece_rect& rect, ColourAt colour_at);
  template <class ColourAt>
  void fill_arc_with(const piece_arc& arc, ColourAt colour_at);

  PF_InData* in_data_;
  PF_EffectWorld* world_;
  int supersample_;
  int alpha_ = 0;
  float coverage_step_ = 0;
  // The grid inside the world, right and bottom inclusive.
  int64_t left_, top_, right_, bottom_;
  int64_t wrap_width_, wrap_height_;
  bool wrapping_;
  int64_t stride_;  // pixels a row
  int64_t tile_width_, tile_height_;
  bool dirty_[kTiles][kTiles] = {};
  PF_Rect tiles_[kTiles][kTiles] = {};
};

}  // namespace streakon
