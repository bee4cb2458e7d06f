// Straight pieces of a Streakon line.
#include "gridfx/Streakon/w_chunk.h"

#include <algorithm>
#include <cmath>

#include "gridfx/Streakon/aeg.h"
#include "gridfx/Streakon/frame_data.h"

namespace streakon {

namespace {

// The unit step of a direction, drawing-world pixels (y grows downwards).
void Step(int direction, float* dx, float* dy) {
  *dx = direction == dir_left ? -1.0f : direction == dir_right ? 1.0f : 0.0f;
  *dy = direction == dir_up ? -1.0f : direction == dir_down ? 1.0f : 0.0f;
}

// The growing end is pulled this far toward the old end before the rectangle is cut to
// pixels, so that a piece ending on a pixel edge does not spill into the next pixel, pixels.
constexpr double kEndInset = 0.25;

// The pixels a piece covers along its direction of travel (step +1 or -1), as a range
// [from, to): every pixel up to and including the one that holds the pulled-in growing end,
// after the pixel that holds the old end pulled in the same way. The old end's pixel is the
// previous piece's tip, so pieces of a line join without a gap or an overlap and the tip
// keeps its pixel whichever way the line goes.
void AlongSpan(double old_end, double growing_end, float step, double* from, double* to) {
  const double old_pixel = std::floor(old_end - step * kEndInset);
  const double tip_pixel = std::floor(growing_end - step * kEndInset);
  if (step > 0) {
    *from = old_pixel + 1, *to = tip_pixel + 1;
  } else {
    *from = tip_pixel, *to = old_pixel;
  }
}

// Across the piece the rectangle is thickness wide around the line, cut to whole pixels by
// the surface.
piece_rect RectOf(const w_chunk& c) {
  float dx, dy;
  Step(c.direction, &dx, &dy);
  const double half = c.thickness / 2.0;
  double from = 0, to = 0;
  if (dy != 0) {
    AlongSpan(c.start_y, c.end_y, dy, &from, &to);
    return piece_rect{c.end_x - half, from, c.end_x + half, std::max(from, to)};
  }
  AlongSpan(c.start_x, c.end_x, dx, &from, &to);
  return piece_rect{from, c.end_y - half, std::max(from, to), c.end_y + half};
}

}  // namespace

w_chunk::w_chunk(PF_InData* in_data_, frame_data* frame_, float thickness_)
    : thickness(thickness_), in_data(in_data_), frame(frame_) {}

w_chunk::w_chunk(PF_InData* in_data_, frame_data* frame_, float x, float y, int direction_, float length_,
                 float thickness_)
    : length(length_), end_x(x), end_y(y), start_x(x), start_y(y), direction(direction_), thickness(thickness_),
      in_data(in_data_), frame(frame_) {
  float dx, dy;
  Step(direction, &dx, &dy);
  end_x += dx * length;
  end_y += dy * length;
}

float w_chunk::shrink(float d) {
  float dx, dy;
  Step(direction, &dx, &dy);
  start_x += dx * d;
  start_y += dy * d;
  length -= d;
  return length;
}

void w_chunk::draw(PF_Pixel color) { frame->surface->fill_rect(RectOf(*this), color); }

void w_chunk::draw(PF_Pixel color_from, PF_Pixel color_to) {
  frame->surface->fill_rect_gradient(RectOf(*this), direction, color_from, color_to);
}

void w_chunk::translate(float dx, float dy) {
  end_x += dx;
  end_y += dy;
  start_x += dx;
  start_y += dy;
}

}  // namespace streakon
