// Corner pieces of a Streakon line.
#include "gridfx/Streakon/wc_chunk.h"

#include "gridfx/Streakon/aeg.h"
#include "gridfx/Streakon/frame_data.h"
#include "gridfx/common/host_math.h"

namespace streakon {

namespace {

constexpr float kDegreesPerPixelRadian = 57.29578f;   // degrees of arc a pixel of length covers at radius 1
constexpr double kRadiansPerDegree = 0.017453292;

}  // namespace

float direction_angle(int direction) {
  switch (direction) {
    case dir_up: return 90.0f;
    case dir_left: return 180.0f;
    case dir_down: return 270.0f;
    default: return 0.0f;
  }
}

wc_chunk::wc_chunk(PF_InData* in_data_, frame_data* frame_, float x, float y, int old_direction, int new_direction,
                   float length_, float thickness_, float corner)
    : w_chunk(in_data_, frame_, thickness_) {
  straight = false;
  direction = new_direction;
  length = length_;
  radius = thickness_ / 2 + corner;
  start_x = end_x = x;
  start_y = end_y = y;
  // The centre lies radius pixels from the start toward the new direction; the start is at
  // the angle pointing back from the centre.
  const float new_angle = direction_angle(new_direction);
  const double a = new_angle * kRadiansPerDegree;
  center_x = x + radius * static_cast<float>(gridfx::host_cos(in_data, a));
  center_y = y - radius * static_cast<float>(gridfx::host_sin(in_data, a));
  // Axis-aligned directions: snap away the rounding of sin and cos.
  if (new_direction == dir_up || new_direction == dir_down) center_x = x;
  if (new_direction == dir_left || new_direction == dir_right) center_y = y;
  start_angle = new_angle + 180.0f;
  if (start_angle >= 360.0f) start_angle -= 360.0f;
  // Counter-clockwise when the old direction lies a quarter turn counter-clockwise of the start.
  float turn = direction_angle(old_direction) - start_angle;
  if (turn < 0) turn += 360.0f;
  const float sense = turn == 90.0f ? 1.0f : -1.0f;
  sweep = radius > 0 ? sense * length * kDegreesPerPixelRadian / radius : 0.0f;
  point_at(start_angle + sweep, &end_x, &end_y);
}

void wc_chunk::point_at(float degrees, float* x, float* y) const {
  const double a = degrees * kRadiansPerDegree;
  *x = center_x + radius * static_cast<float>(gridfx::host_cos(in_data, a));
  *y = center_y - radius * static_cast<float>(gridfx::host_sin(in_data, a));
}

float wc_chunk::shrink(float d) {
  if (radius > 0) {
    const float sense = sweep >= 0 ? 1.0f : -1.0f;
    const float degrees = d * kDegreesPerPixelRadian / radius;
    start_angle += sense * degrees;
    sweep -= sense * degrees;
    point_at(start_angle, &start_x, &start_y);
  }
  length -= d;
  return length;
}

void wc_chunk::draw(PF_Pixel color) {
  frame->surface->fill_arc(piece_arc{center_x, center_y, radius, thickness, start_angle, sweep}, color);
}

void wc_chunk::draw(PF_Pixel color_from, PF_Pixel color_to) {
  frame->surface->fill_arc_gradient(piece_arc{center_x, center_y, radius, thickness, start_angle, sweep}, color_from,
                                    color_to);
}

void wc_chunk::translate(float dx, float dy) {
  w_chunk::translate(dx, dy);
  center_x += dx;
  center_y += dy;
}

}  // namespace streakon
