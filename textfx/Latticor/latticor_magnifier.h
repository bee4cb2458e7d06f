// Latticor's two magnifiers: a box of width × height font sizes about a point in which
// characters grow by the strength, tapering towards the box's edges.
#pragma once

namespace Latticor {

struct Magnifier {
  double x = 0.0, y = 0.0;  // full-resolution pixels
  double strength = 1.0;    // size factor at the centre (a fraction: 100 % is 1)
  double width = 0.0;       // font sizes either side
  double height = 0.0;
  double taper = 1.0;       // size factor's share left at the box's edge (fraction)
  bool magnified_only = false;  // "Magnified Letters Only"
};

// Grows *size for a character at (x, y) (full-resolution pixels) with font size f when the
// magnifier's box encloses it, and says whether it did. A box of zero width or height
// encloses nothing.
bool Magnify(const Magnifier& m, double f, double x, double y, double* size);

}  // namespace Latticor
