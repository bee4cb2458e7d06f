#include "imagefx/Bendwick/rotate_world.h"

#include <utility>

RotateWorld::RotateWorld(PF_InData* in_data, PF_EffectWorld* source, int r) noexcept
    : WorldWrapper(in_data, source), r_(((r % 4) + 4) % 4) {}

A_long RotateWorld::Width() const {
  if (World() == nullptr) return 0;
  return (r_ & 1) ? World()->height : World()->width;
}

A_long RotateWorld::Height() const {
  if (World() == nullptr) return 0;
  return (r_ & 1) ? World()->width : World()->height;
}

// Pixels: pixel x of a row of W pixels turns into pixel W − 1 − x.
void RotateWorld::MapPixel(A_long x, A_long y, std::int64_t* wx, std::int64_t* wy) const {
  const std::int64_t w = World() ? World()->width : 0, h = World() ? World()->height : 0;
  switch (r_) {
    case 1: *wx = y; *wy = h - 1 - static_cast<std::int64_t>(x); break;
    case 2: *wx = w - 1 - static_cast<std::int64_t>(x); *wy = h - 1 - static_cast<std::int64_t>(y); break;
    case 3: *wx = w - 1 - static_cast<std::int64_t>(y); *wy = x; break;
    default: *wx = x; *wy = y; break;
  }
}

// Continuous points: the span [0, W] turns into itself, so x becomes W − x (the pixel
// mapping above is the same for pixel centres).
void RotateWorld::MapPoint(double x, double y, double* wx, double* wy) const {
  const double w = World() ? World()->width : 0, h = World() ? World()->height : 0;
  switch (r_) {
    case 1: *wx = y; *wy = h - x; break;
    case 2: *wx = w - x; *wy = h - y; break;
    case 3: *wx = w - y; *wy = x; break;
    default: *wx = x; *wy = y; break;
  }
}

void RotateWorld::MapRadii(double* rx, double* ry) const {
  if (r_ & 1) std::swap(*rx, *ry);
}
