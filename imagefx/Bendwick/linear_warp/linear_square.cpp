/*
 * Inverts a bilinear patch: the constructor classifies the four layer corners once, and the const
 * methods then answer for single points from what it stored. Solve finds the point's position (s,
 * t) in the patch, by distance ratios when two sides are parallel and by a quadratic otherwise,
 * and InverseMap blends the corners' (u, v) with it. The quadratic can give two positions, and the
 * orientation flags set at construction pick the one to try first.
 */
#include "imagefx/Bendwick/linear_warp/linear_square.h"

#include <algorithm>
#include <cmath>

namespace {

Vec2d Dst(const GridPoint& g) { return {g.dstX, g.dstY}; }

double Cross(const Vec2d& a, const Vec2d& b) { return a.x * b.y - a.y * b.x; }

// (P1.y − P2.y)(P0.x − P2.x) − (P0.y − P2.y)(P1.x − P2.x)
double Orient(const Vec2d& p0, const Vec2d& p1, const Vec2d& p2) {
  return (p1.y - p2.y) * (p0.x - p2.x) - (p0.y - p2.y) * (p1.x - p2.x);
}

bool Finite(const Vec2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// How far (s, t) lies outside the unit square (0 inside).
double OutsideUnit(double s, double t) {
  auto d = [](double v) { return v < 0 ? -v : (v > 1 ? v - 1 : 0); };
  return d(s) + d(t);
}

constexpr double kTiny = 1e-12;

}  // namespace

LinearSquare::LinearSquare(const GridPoint& k, const GridPoint& l, const GridPoint& m, const GridPoint& n)
    : K(k), L(l), M(m), N(n) {
  const Vec2d pk = Dst(k), pl = Dst(l), pm = Dst(m), pn = Dst(n);
  valid = Finite(pk) && Finite(pl) && Finite(pm) && Finite(pn);
  // A NaN or infinite corner leaves the flags and triangles at their defaults, and InverseMap then
  // refuses every point.
  if (!valid) return;
  rowsParallel = std::fabs(Cross(pn - pm, pl - pk)) < kParallelTolerance;
  columnsParallel = std::fabs(Cross(pk - pm, pl - pn)) < kParallelTolerance;

  if (PointInTriangle(pm, pn, pk, pl))
    concave = 3;
  else if (PointInTriangle(pn, pk, pl, pm))
    concave = 4;
  else if (PointInTriangle(pk, pl, pm, pn))
    concave = 1;
  else if (PointInTriangle(pl, pm, pn, pk))
    concave = 2;

  double x = 0, y = 0;
  auto set = [&](int i, const Vec2d& a, const Vec2d& b, const Vec2d& c) {
    triangles[i][0] = a;
    triangles[i][1] = b;
    triangles[i][2] = c;
  };
  // Crossing sides come first, since the patch is then two triangles meeting at the crossing.
  // Otherwise it is cut along a diagonal, and at a concave corner only the diagonal through that
  // corner stays inside: M–L for L or M, N–K for K or N.
  if (SegmentIntersect(pk.x, pk.y, pl.x, pl.y, pm.x, pm.y, pn.x, pn.y, &x, &y) == kSegmentsCross) {
    twisted = true;
    set(0, {x, y}, pk, pm);
    set(1, {x, y}, pl, pn);
  } else if (SegmentIntersect(pk.x, pk.y, pm.x, pm.y, pl.x, pl.y, pn.x, pn.y, &x, &y) == kSegmentsCross) {
    twisted = true;
    set(0, {x, y}, pm, pn);
    set(1, {x, y}, pk, pl);
  } else if (concave == 2 || concave == 3) {
    set(0, pm, pl, pk);
    set(1, pm, pl, pn);
  } else {
    set(0, pn, pk, pl);
    set(1, pn, pk, pm);
  }

  if (twisted) {
    // Both triangles turn the same way about the crossing, so the opposite comparisons give
    // opposite flags: the map folds over at a twist, and the two halves try different roots first.
    orientation[0] = Orient(triangles[0][0], triangles[0][1], triangles[0][2]) < 0;
    orientation[1] = Orient(triangles[1][0], triangles[1][1], triangles[1][2]) > 0;
  } else if (concave == 2) {
    orientation[0] = orientation[1] = Orient(pk, pn, pm) > 0;
  } else {
    orientation[0] = orientation[1] = Orient(pk, pn, pl) < 0;
  }
}

bool LinearSquare::TrianglesContain(double x, double y) const {
  const Vec2d p{x, y};
  return PointInTriangle(p, triangles[0][0], triangles[0][1], triangles[0][2]) ||
         PointInTriangle(p, triangles[1][0], triangles[1][1], triangles[1][2]);
}

double LinearSquare::SideDistanceSquared(double x, double y) const {
  const Vec2d p{x, y}, pk = Dst(K), pl = Dst(L), pm = Dst(M), pn = Dst(N);
  const double d = std::min({PointLineDistance(p, pk, pl), PointLineDistance(p, pl, pn), PointLineDistance(p, pn, pm),
                             PointLineDistance(p, pm, pk)});
  return d * d;
}

// s runs from side M–N (0) to side K–L (1), t from side M–K (0) to side N–L (1).
bool LinearSquare::Solve(const Vec2d& p, double* s, double* t) const {
  const Vec2d pk = Dst(K), pl = Dst(L), pm = Dst(M), pn = Dst(N);
  // Distance of p from line a–b as a share of the distance between the parallel lines a–b
  // and c–d, negative when p lies on the far side of a–b from c–d.
  auto share = [&](const Vec2d& a, const Vec2d& b, const Vec2d& c, const Vec2d& d, double* out) {
    const Vec2d f1 = ProjectOntoLine(p, a, b), f2 = ProjectOntoLine(p, c, d);
    const double span = VectorLength(f2 - f1);
    if (!(span > kTiny)) return false;
    *out = VectorLength(p - f1) / span;
    // A length has no sign, so points beyond line a–b are made negative here.
    if (!SameSide(p, f2, a, b)) *out = -*out;
    return true;
  };
  // The fraction of p between two points r1 and r2, signed by the side of line a–b.
  auto along = [&](const Vec2d& r1, const Vec2d& r2, const Vec2d& a, const Vec2d& b, double* out) {
    const double span = VectorLength(r2 - r1);
    if (!(span > kTiny)) return false;
    *out = VectorLength(p - r1) / span;
    if (!SameSide(p, r2, a, b)) *out = -*out;
    return true;
  };
  // With M (0, 0), N (10, 0), K (0, 10), L (10, 10) and p (2, 5), t is 2 / 10 = 0.2; the points at
  // t on M–N and K–L are (2, 0) and (2, 10), so s is 0.5.
  if (columnsParallel) {
    if (!share(pm, pk, pn, pl, t)) return false;
    return along(pm + (pn - pm) * *t, pk + (pl - pk) * *t, pm, pn, s);
  }
  if (rowsParallel) {
    if (!share(pm, pn, pk, pl, s)) return false;
    return along(pm + (pk - pm) * *s, pn + (pl - pn) * *s, pm, pk, t);
  }

  // p = M + sE + tF + stG, and eliminating t leaves a·s² + b·s + c = 0. With M (0, 0), N (4, 0), K
  // (0, 4), L (8, 8) and p (3, 3), a = 16, b = 16 and c = −12 give s = 0.5 or −1.5; 0.5 lies in
  // the unit square and wins.
  const Vec2d E = pk - pm, F = pn - pm, G = pl - pk - pn + pm, q = p - pm;
  const double a = E.y * G.x - G.y * E.x;
  const double b = q.x * G.y - q.y * G.x - F.y * E.x + E.y * F.x;
  const double c = q.x * F.y - q.y * F.x;
  auto t_of = [&](double sv) {
    // The component with the larger divisor: the other may vanish on an upright side.
    const double dx = sv * G.x + F.x, dy = sv * G.y + F.y;
    return std::fabs(dx) >= std::fabs(dy) ? (q.x - sv * E.x) / dx : (q.y - sv * E.y) / dy;
  };
  double roots[2];
  int n = 0;
  const double scale = std::fabs(E.x * F.y) + std::fabs(E.y * F.x) + kTiny;
  if (std::fabs(a) <= 1e-12 * scale) {
    if (std::fabs(b) <= kTiny) return false;
    roots[n++] = -c / b;  // the bilinear form is linear in s here
  } else {
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return false;
    const double root = std::sqrt(disc);
    bool flag = orientation[0];
    if (twisted && !PointInTriangle(p, triangles[0][0], triangles[0][1], triangles[0][2])) flag = orientation[1];
    roots[n++] = flag ? (-b - root) / (2 * a) : (-b + root) / (2 * a);
    roots[n++] = flag ? (-b + root) / (2 * a) : (-b - root) / (2 * a);
  }
  // The root named by the orientation flag, unless the other one lies nearer the patch.
  bool found = false;
  double best = 0;
  for (int i = 0; i < n; ++i) {
    const double sv = roots[i], tv = t_of(sv);
    // When both divisors in t_of are zero, t is not finite and the root is dropped.
    if (!std::isfinite(sv) || !std::isfinite(tv)) continue;
    const double out = OutsideUnit(sv, tv);
    // Strictly less, so a tie, such as both roots inside the square, keeps the flagged root.
    if (!found || out < best) {
      found = true;
      best = out;
      *s = sv;
      *t = tv;
    }
  }
  return found;
}

bool LinearSquare::InverseMap(double x, double y, float* u, float* v) const {
  if (!valid) return false;
  double s = 0, t = 0;
  if (!Solve({x, y}, &s, &t) || !std::isfinite(s) || !std::isfinite(t)) return false;
  // s and t are not limited to 0..1, so a point outside the patch gets an extrapolated (u, v).
  const double su = M.u + (K.u - M.u) * s + (N.u - M.u) * t + (L.u - K.u - N.u + M.u) * s * t;
  const double sv = M.v + (K.v - M.v) * s + (N.v - M.v) * t + (L.v - K.v - N.v + M.v) * s * t;
  if (!std::isfinite(su) || !std::isfinite(sv)) return false;
  *u = static_cast<float>(su);
  *v = static_cast<float>(sv);
  return true;
}
