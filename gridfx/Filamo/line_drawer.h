// The line drawer: turns a resampled line (positions, half widths and colours in drawing-world
// pixels) into anti-aliased coverage on the drawing surface and composites it there.
#pragma once

#include <cstdint>

namespace filamo {

class aeg;
struct frame_data;

// One resampled point of a line: drawing-world pixels (integers are pixel centres), half width
// in pixels and straight colour 0..255.
struct line_sample {
  float x, y;
  float half_width;
  float red, green, blue;
};

struct line_drawer {
  int samples_per_side = 1;    // in_data->quality + 1
  float soften_factor = 1.0f;  // 1 - soften % with displacement, else 1
  bool single_colour = false;  // displacement on, or blend 0 or 100

  void setup(const frame_data& frame);

  // Covers the capsules between consecutive samples (a pixel takes the coverage and colour of
  // the part of the line it lies deepest in, so a line never thickens where it overlaps
  // itself), then
  // composites the line onto the colour world with opacity alpha (0..255) scaled by the
  // soften factor. count 1 draws a round dot.
  void draw(aeg& surface, const line_sample* samples, int64_t count, int alpha) const;
};

}  // namespace filamo
