// Straight pieces of a Streakon line.
#include "gridfx/Streakon/w_chunk.h"

#include <algorithm>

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

piece_rect RectOf(const w_chunk& c) {
  float dx, dy;
  Step(c.direction, &dx, &dy);
  const double half = c.thickness / 2.0;
  const double gx = c.end_x - dx * kEndInset, gy = c.end_y - dy * kEndInset;
  if (dy != 0) return piece_rect{c.end_x - half, std::min<double>(gy, c.start_y), c.end_x + half, std::max<double>(gy, c.start_y)};
  return piece_rect{std::min<double>(gx, c.start_x), c.end_y - half, std::max<double>(gx, c.start_x), c.end_y + half};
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
