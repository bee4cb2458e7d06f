#include "textfx/Latticor/latticor_magnifier.h"

#include <cmath>

namespace Latticor {

bool Magnify(const Magnifier& m, double f, double x, double y, double* size) {
  const double w = f * m.width;
  const double h = f * m.height;
  // The taper divides by both extents: an empty box would divide by zero.
  if (!(w > 0) || !(h > 0)) return false;
  const double dx = std::fabs(x - m.x);
  const double dy = std::fabs(y - m.y);
  if (!(dx <= w) || !(dy <= h)) return false;
  *size *= m.strength * ((m.taper - 1.0) / h * dy + 1.0) * ((m.taper - 1.0) / w * dx + 1.0);
  return true;
}

}  // namespace Latticor
