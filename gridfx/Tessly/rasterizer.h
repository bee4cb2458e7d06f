// The rasterizer: Tessly's polygon scan converter. It draws one polygon (a piece or
// triangle of a shape, or a simple shape's outline) into the 8-bit drawing world in one
// colour. A pixel that an edge crosses gets the exact area of its cell that the polygon
// covers (0..1); a pixel wholly inside gets the colour unchanged. Every pixel written is set
// in the surface's mask, which marks its tile for compositing.
#pragma once

#include <vector>

#include "gridfx/Tessly/aeg.h"
#include "gridfx/Tessly/polygon.h"
#include "hostapi/pf_effect.h"

namespace gridfx::tessly {

class rasterizer {
 public:
  // The drawing world: width × height pixels, row_length pixels a row.
  void set_world(PF_Pixel* pixels, int width, int height, int row_length);
  void set_surface(aeg* surface) { surface_ = surface; }

  // The polygon to draw next and its colour. accumulate chooses the writers that add up the
  // coverage of polygons drawn one after another (with the mask cleared between them).
  void load(PF_Pixel color, const polygon& poly, bool accumulate);

  // Scan-converts the loaded polygon; blend mixes the colour into the pixels' colour and
  // keeps their alpha. False (nothing written) for fewer than 3 points, no world, or a point
  // outside [0, width] × [0, height] (or not a number).
  bool draw(bool blend);

 private:
  enum class writer { replace, blend, replace_accumulate, blend_accumulate };
  void write_pixel(int x, int y, double c);
  void write_interior(int x, int y);
  double cell_coverage(int x);

  PF_Pixel* pixels_ = nullptr;
  int width_ = 0, height_ = 0, row_length_ = 0;
  aeg* surface_ = nullptr;
  PF_Pixel color_ = {};
  bool accumulate_ = false;
  writer writer_ = writer::replace;
  std::vector<fpoint> points_;
  // Scratch: the polygon cut to one row, to one cell of it, and a clip buffer.
  std::vector<fpoint> strip_, cell_, scratch_;
};

}  // namespace gridfx::tessly
