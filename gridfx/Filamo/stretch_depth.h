// The depth of the pixels around the stretches of a line (capsules between samples), worked
// out several pixels at a time: the line drawer's inner loop. The drawer hands the pixels
// that lie inside (depth > 0) to the surface.
#pragma once

#include <cstdint>

#include "gridfx/Filamo/line_drawer.h"

namespace filamo {

// A pixel a stretch reaches: its position along the stretch t (0..1) and its depth (> 0).
struct depth_hit {
  int64_t x, y;
  double t, depth;
};

// The world the pixels lie on: without wrap only its pixels are visited.
struct depth_area {
  bool wrap;
  int64_t width, height;
};

// Takes the pixels of the stretch from a to b, in the order they are found.
using depth_sink = void (*)(void* context, const line_sample& a, const line_sample& b, const depth_hit* hits,
                            int64_t count);

// For each stretch of the line (count 1: a round dot; wide lines step over samples), the
// pixels of the area around it with depth > 0, row by row (or column by column where the
// stretch lies nearer horizontal and the order cannot matter), in batches to sink.
void line_depths(const line_sample* samples, int64_t count, const depth_area& area, depth_sink sink, void* context);

}  // namespace filamo
