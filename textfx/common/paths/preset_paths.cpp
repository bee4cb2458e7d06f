/*
 * Turns a distance along a preset shape into a point and a tangent. The constructor measures the
 * unit curve of some kinds into a table of running lengths, ParamAtLength inverts that table, and
 * PositionAt uses the result for those kinds. The other shapes are solved directly from the
 * distance on each call. Distances are divided by the size before the lookup, so the table does
 * not depend on the size.
 */
#include "textfx/common/paths/preset_paths.h"

#include <cmath>

namespace Qor {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

PresetPath::PresetPath(PF_InData* in_data, int kind, float size) : kind_(kind), size_(size) {
  if (in_data && in_data->utils) {
    const PF_ANSICallbacks& a = in_data->utils->ansi;
    // Taken all together or not at all, so the five helpers need only test the pointer.
    if (a.sin && a.cos && a.sqrt && a.floor && a.fmod) ansi_ = &a;
  }
  BuildLengths();
}

double PresetPath::Sin(double v) const { return ansi_ ? ansi_->sin(v) : std::sin(v); }
double PresetPath::Cos(double v) const { return ansi_ ? ansi_->cos(v) : std::cos(v); }
double PresetPath::Sqrt(double v) const { return ansi_ ? ansi_->sqrt(v) : std::sqrt(v); }
double PresetPath::Floor(double v) const { return ansi_ ? ansi_->floor(v) : std::floor(v); }
double PresetPath::Fmod(double a, double b) const { return ansi_ ? ansi_->fmod(a, b) : std::fmod(a, b); }

void PresetPath::BuildLengths() {
  auto curve = [this](double t, double& x, double& y) {
    switch (kind_) {
      case kPresetWave: x = 2 * kPi * t, y = Sin(2 * kPi * t); return true;
      case kPresetDoubleWave: x = 2 * kPi * t, y = Sin(2 * kPi * t) + 0.5 * Sin(kPi * t); return true;
      case kPresetInfinity: x = 2 * Sin(kPi * t), y = Sin(2 * kPi * t); return true;
      default: return false;
    }
  };
  lengths_[0] = 0;
  double px = 0, py = 0;
  if (!curve(0, px, py)) {
    for (double& l : lengths_) l = 0;
    return;
  }
  for (int i = 1; i <= kSteps; ++i) {
    double x = 0, y = 0;
    curve(static_cast<double>(i) / kSteps, x, y);
    // Sums of straight chords between neighbouring samples. They never decrease, which the binary
    // search in ParamAtLength relies on.
    lengths_[i] = lengths_[i - 1] + Sqrt((x - px) * (x - px) + (y - py) * (y - py));
    px = x, py = y;
  }
}

double PresetPath::ParamAtLength(double s) const {
  const double total = lengths_[kSteps];
  if (!(total > 0) || !std::isfinite(s)) return 0;
  // Fmod keeps the sign of s, so a negative remainder is moved up one lap: with total 4, s = -1
  // gives b = 3, and the lap term below becomes -1.
  double b = Fmod(s, total);
  if (b < 0) b += total;
  // A tiny negative s lands on total itself; the table's last interval ends just below it.
  if (!(b < total)) b = std::nextafter(total, 0.0);
  if (b < 0) b = 0;
  int lo = 0, hi = kSteps;
  // Keeps lengths_[lo] <= b < lengths_[hi], so the loop ends on the interval that holds b.
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (lengths_[mid] <= b) lo = mid; else hi = mid;
  }
  if (lo > kSteps - 1) lo = kSteps - 1;
  hi = lo + 1;
  // Whole laps plus the linearly interpolated place in the table. With total 4 and s = 9, b is 1
  // and the laps are 2; if b lies halfway through interval 64, the result is 2 + 64.5 / 256.
  return (s - b) / total + (lo + (b - lengths_[lo]) / (lengths_[hi] - lengths_[lo])) / kSteps;
}

void PresetPath::PositionAt(double s, double& x, double& y, double& tx, double& ty) const {
  x = y = tx = ty = 0;
  if (kind_ < kPresetSpiral || kind_ > kPresetInfinity) return;
  const double r = size_;
  // The quotient is tested as well, since a very small size can overflow it for a finite s.
  if (!(r > 0) || !std::isfinite(s) || !std::isfinite(s / r)) {
    tx = 1;
    return;
  }
  const double s3 = Sqrt(3.0);
  // The straight-sided shapes: segment start (x0, y0), heading (hx, hy), distance S into it.
  auto straight = [&](double x0, double y0, double hx, double hy, double S) {
    x = x0 + S * hx;
    y = y0 + S * hy;
    tx = hx;
    ty = hy;
  };
  switch (kind_) {
    case kPresetSpiral: {
      // The radius grows by r per turn, and u is the angle at which r·u²/(4π) equals the distance:
      // s = πr gives u = 2π, the point (r, 0). Negative distances follow the same arm as positive
      // ones. The tangent is the derivative by u, not by distance.
      const double u = Sqrt(std::fabs(4 * kPi * s / r));
      x = r * u * Cos(u) / (2 * kPi);
      y = r * u * Sin(u) / (2 * kPi);
      tx = r * Cos(u) / (2 * kPi) - y;
      ty = r * Sin(u) / (2 * kPi) + x;
      return;
    }
    case kPresetCircle:
      x = r * Cos(s / r);
      y = r * Sin(s / r);
      tx = -y;
      ty = x;
      return;
    case kPresetWave: {
      const double k = 2 * kPi * ParamAtLength(s / r);
      x = k * r;
      y = Sin(k) * r;
      tx = r;
      ty = Cos(k) * r;
      return;
    }
    case kPresetDoubleWave: {
      const double k = 2 * kPi * ParamAtLength(s / r);
      x = k * r;
      y = (Sin(k) + 0.5 * Sin(k / 2)) * r;
      tx = r;
      ty = (Cos(k) + 0.25 * Cos(k / 2)) * r;
      return;
    }
    case kPresetSquareSpiral: {
      // Segments of lengths r, r, 2r, 2r, 3r, ...: segments 2k and 2k + 1 have length r(k + 1).
      double S = std::fabs(s);
      // The first k pairs of segments take r·k(k + 1) in all, and this is the root of that
      // equation, floored. For S = 7r it gives k = 2, leaving r to walk in segment d = 4, which
      // starts at (-r, -r), so the point is (0, -r).
      const double k = Floor((Sqrt(4 * S / r + 1) - 1) / 2);
      if (!(k < 1e15)) {  // beyond any layer (and beyond exact integers in a double)
        tx = 1;
        return;
      }
      S -= r * k * (k + 1);
      double d = 2 * k;
      if (S >= r * (k + 1)) {
        d += 1;
        S -= r * (k + 1);
      }
      if (S < 0) S = 0;  // rounding at a segment's start
      // Before segment d come c horizontal and e vertical ones. Their signed lengths +1, -2, +3,
      // ... add up to 1, -1, 2, ..., which gives the start without a loop.
      const double c = Floor((d + 1) / 2), e = Floor(d / 2);
      const bool c_odd = Fmod(c, 2) != 0, e_odd = Fmod(e, 2) != 0;
      const double x0 = Floor((c + 1) / 2) * (c_odd ? r : -r);
      const double y0 = Floor((e + 1) / 2) * (e_odd ? r : -r);
      static const double kHeading[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
      const int dir = static_cast<int>(Fmod(d, 4)) & 3;
      straight(x0, y0, kHeading[dir][0], kHeading[dir][1], S);
      return;
    }
    case kPresetSquareWave: {
      const double v = Floor(s / r);
      const double lap = Floor(v / 4);
      const int f = static_cast<int>(v - 4 * lap) & 3;  // floored: 0..3 for negative s too
      // Four segments advance the wave by 2r. For s = -r/2, v and lap are -1 and f is 3, so the
      // point is (0, r/2), on the segment that ends at the origin.
      const double base = 2 * r * lap, S = s - v * r;
      switch (f) {
        case 0: straight(base, 0, 1, 0, S); break;
        case 1: straight(base + r, 0, 0, 1, S); break;
        case 2: straight(base + r, r, 1, 0, S); break;
        default: straight(base + 2 * r, r, 0, -1, S); break;
      }
      return;
    }
    case kPresetTriangle: {
      const double v = Floor(s / r);
      int e = static_cast<int>(v - 3 * Floor(v / 3));  // floored: 0..2 for negative s too
      if (e < 0 || e > 2) e = 0;
      const double S = s - v * r;
      switch (e) {
        // The corners lie around the origin as centroid, with sides of length r; each side ends
        // where the next starts.
        case 0: straight(0, -r / s3, 0.5, s3 / 2, S); break;
        case 1: straight(r / 2, r / (2 * s3), -1, 0, S); break;
        default: straight(-r / 2, r / (2 * s3), 0.5, -s3 / 2, S); break;
      }
      return;
    }
    case kPresetInfinity: {
      const double k = 2 * kPi * ParamAtLength(s / r);
      // The half angle makes one lap of the table trace the loop with x >= 0 and the next lap the
      // one with x <= 0.
      x = 2 * r * Sin(k / 2);
      y = r * Sin(k);
      tx = r * Cos(k / 2);
      ty = r * Cos(k);
      return;
    }
  }
}

}  // namespace Qor
