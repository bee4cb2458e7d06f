// The depth of the pixels around the stretches of a line (capsules between samples), worked
// out several pixels at a time: the line drawer's inner loop. The drawer hands the pixels
// that lie inside (depth > 0) to the surface.
#pragma once

#include <cstdint>

#include "gridfx/Filamo/line_drawer.h"

namespace filamo {

// A pixel the stretch from a to b reaches: its position along the stretch t (0..1) and its
// depth (> 0).
struct depth_hit {
  int64_t x, y;
  double t, depth;
  const line_sample* a;
  const line_sample* b;
};

// The world the pixels lie on: without wrap only its pixels are visited.
struct depth_area {
  bool wrap;
  int64_t width, height;
};

// Takes pixels of the line, a batch at a time.
using depth_sink = void (*)(void* context, const depth_hit* hits, int64_t count);

// The pixels of the area that the line's stretches (count 1: a round dot; wide lines step
// over samples) reach, to sink: what covering each stretch's pixels in turn would leave, a
// pixel taking the stretch it lies deepest in (in 1/64 pixel steps, the first of equals).
// Each pixel comes once from a run of neighbouring stretches, or, where a stretch is large
// or could meet a pixel twice (wrapping), from that stretch alone, in its order.
void line_depths(const line_sample* samples, int64_t count, const depth_area& area, depth_sink sink, void* context);

}  // namespace filamo
