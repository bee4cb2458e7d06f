/*
 * Approximates a segment's length by trapezoid sums over ever finer steps, then extrapolates
 * between the sums.
 */
#include "imagefx/Huetrail/path_length.h"

#include <cstdint>

#include "imagefx/common/geometry/geometry.h"

double HuetrailSegmentLength(const BezierCurve& curve) {
  constexpr int kRows = 10;
  constexpr int kColumn = 4;
  const double a = 1e-10;
  double h = 0.9999999998;
  auto speed = [&](double t) { return VectorLength(curve.Derivative(t)); };
  // r[i][k] for rows 1..10 (index i − 1).
  double r[kRows][kRows] = {};
  r[0][0] = (speed(a) + speed(0.9999999999)) * 0.4999999999;
  for (int i = 2; i <= kRows; ++i) {
    double sum = 0;
    // Only the new midpoints are evaluated, 1 in row 2 and 256 in row 10, so one length costs 513
    // speed evaluations.
    const std::int64_t midpoints = std::int64_t{1} << (i - 2);
    for (std::int64_t j = 1; j <= midpoints; ++j) sum += speed(a + (static_cast<double>(j) - 0.5) * h);
    r[i - 1][0] = (r[i - 2][0] + h * sum) / 2;
    h /= 2;
    double factor = 1;
    for (int k = 1; k <= i - 1; ++k) {
      factor *= 4;
      // Combines a finer and a coarser estimate so that their leading error terms cancel.
      r[i - 1][k] = (factor * r[i - 1][k - 1] - r[i - 2][k - 1]) / (factor - 1);
    }
  }
  return r[kRows - 1][kColumn];
}
