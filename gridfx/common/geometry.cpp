// Geometry routines of the grid generators.
#include "gridfx/common/geometry.h"

#include <algorithm>
#include <cmath>

namespace gridfx {

namespace {

// Provides rectangle intersection, clamping and angle reduction as pure functions without shared
// state. The public overloads for each rectangle or number type forward to one template, so a
// change there reaches them all.
template <class Rect>
bool Intersect(const Rect& a, const Rect& b, Rect* out) {
  out->top = std::max(a.top, b.top);
  out->left = std::max(a.left, b.left);
  out->bottom = std::min(a.bottom, b.bottom);
  out->right = std::min(a.right, b.right);
  return out->top < out->bottom && out->left < out->right;
}

// The bounds are sorted first, so Clamp(5, 10, 0) gives 5 and Clamp(12, 10, 0) gives 10. A NaN
// value fails both comparisons and comes back as NaN.
template <class T>
T Clamp(T value, T a, T b) {
  const T lo = a < b ? a : b;
  const T hi = a < b ? b : a;
  return value < lo ? lo : value > hi ? hi : value;
}

// Beyond this many turns the loop would take too long; fmod gives the same angle class.
constexpr double kLoopLimit = 360.0 * 4096.0;

}  // namespace

bool intersect_rect(const short_rect& a, const short_rect& b, short_rect* out) { return Intersect(a, b, out); }
bool intersect_rect(const PF_Rect& a, const PF_Rect& b, PF_Rect* out) { return Intersect(a, b, out); }

double clamp_between(double value, double a, double b) { return Clamp(value, a, b); }
float clamp_between(float value, float a, float b) { return Clamp(value, a, b); }

double normalize_degrees(double angle) {
  if (!std::isfinite(angle)) return 0.0;
  // fmod keeps the sign, so a negative remainder still needs the loop below to add 360 once. For
  // example, 1474930 becomes 10.
  if (std::fabs(angle) > kLoopLimit) angle = std::fmod(angle, 360.0);
  while (angle < 0) angle += 360.0;
  while (angle > 360.0) angle -= 360.0;
  return angle;
}

}  // namespace gridfx
