// Small geometry routines of the grid generators: rectangle intersection, holding a value
// between two bounds and bringing an angle into 0..360 degrees.
#pragma once

#include <cstdint>

#include "hostapi/pf_types.h"

namespace gridfx {

// Tessly's and Streakon's 16-bit rectangle, pixels, bottom and right exclusive.
struct short_rect {
  int16_t top, left, bottom, right;
};

// The intersection of a and b into out; false when it is empty (out then has no area:
// bottom <= top or right <= left).
bool intersect_rect(const short_rect& a, const short_rect& b, short_rect* out);
bool intersect_rect(const PF_Rect& a, const PF_Rect& b, PF_Rect* out);

// value held between a and b, given in either order.
double clamp_between(double value, double a, double b);
float clamp_between(float value, float a, float b);

// Adds 360 while the angle is below 0 and subtracts 360 while it is above 360 (360 stays
// 360), degrees. Angles too large for that to end are reduced with fmod first; a value that
// is not finite gives 0.
double normalize_degrees(double angle);

}  // namespace gridfx
