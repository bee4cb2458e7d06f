// Triangulation and clipping of Tessly's polygons.
#include "gridfx/Tessly/polygon.h"

#include <cmath>
#include <cstddef>

namespace gridfx::tessly {

namespace {

// Orientation once the polygon's winding is taken into account: 1 is convex.
int turn(const fpoint& p, const fpoint& q, const fpoint& r, int winding) { return orientation(p, q, r) * winding; }

// True when x lies in triangle a, b, c of the polygon's winding (edges included).
bool in_triangle(const fpoint& x, const fpoint& a, const fpoint& b, const fpoint& c, int winding) {
  // A point within orientation()'s tolerance of an edge counts as inside, so it also stops an ear
  // from being cut.
  return turn(a, b, x, winding) >= 0 && turn(b, c, x, winding) >= 0 && turn(c, a, x, winding) >= 0;
}

// Drops vertices collinear with their neighbours until none is left (or fewer than 3).
void drop_collinear(std::vector<fpoint>& v) {
  bool again = true;
  while (again && v.size() >= 3) {
    again = false;
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
      // Repeated points give 0 here too and are dropped. The scan restarts after each removal,
      // because the neighbours now meet at a new angle.
      if (orientation(v[(i + n - 1) % n], v[i], v[(i + 1) % n]) == 0) {
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        again = true;
        break;
      }
    }
  }
}

enum class side { top, bottom, left, right };

bool inside(const fpoint& p, side s, double bound) {
  switch (s) {
    case side::top: return p.y >= bound;
    case side::bottom: return p.y <= bound;
    case side::left: return p.x >= bound;
    case side::right: return p.x <= bound;
  }
  return false;
}

// Where segment a-b crosses the side's line; the crossing coordinate is the bound itself.
fpoint crossing(const fpoint& a, const fpoint& b, side s, double bound) {
  if (s == side::top || s == side::bottom) {
    // The divisor is not 0: clip_side() asks for a crossing when one end is inside and the other
    // is not, so their coordinates differ. From (0, -2) to (8, 6) with a bound of 0, t is 2/8 and
    // the crossing is (2, 0).
    const double t = (bound - a.y) / (static_cast<double>(b.y) - a.y);
    return {static_cast<float>(a.x + t * (static_cast<double>(b.x) - a.x)), static_cast<float>(bound)};
  }
  const double t = (bound - a.x) / (static_cast<double>(b.x) - a.x);
  return {static_cast<float>(bound), static_cast<float>(a.y + t * (static_cast<double>(b.y) - a.y))};
}

// in and out must be different vectors, since out is cleared before in is read.
void clip_side(const std::vector<fpoint>& in, std::vector<fpoint>& out, side s, double bound) {
  out.clear();
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const fpoint& cur = in[i];
    const fpoint& prev = in[(i + n - 1) % n];
    const bool cur_in = inside(cur, s, bound);
    const bool prev_in = inside(prev, s, bound);
    if (cur_in) {
      // The crossing goes in before the vertex, which keeps the points in outline order.
      if (!prev_in) out.push_back(crossing(prev, cur, s, bound));
      out.push_back(cur);
    } else if (prev_in) {
      out.push_back(crossing(prev, cur, s, bound));
    }
  }
}

}  // namespace

int orientation(const fpoint& p, const fpoint& q, const fpoint& r) {
  const float a = r.y - p.y, b = q.x - p.x, c = r.x - p.x, d = q.y - p.y;
  // This is twice the signed area of the triangle, so triangles under 0.005 square pixels count as
  // collinear. For (0,0), (1,0), (1,1) it is 1 * 1 - 1 * 0 = 1.
  const double e = static_cast<double>(a) * b - static_cast<double>(c) * d;
  if (e < -0.01) return -1;
  if (e > 0.01) return 1;
  return 0;
}

double signed_area(const polygon& poly) {
  double sum = 0;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const fpoint& a = poly[i];
    const fpoint& b = poly[(i + 1) % n];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return sum * 0.5;
}

int polygon::triangulate(std::vector<polygon>& list) const {
  if (points.size() < 3) return -1;
  // Three points are passed on as they are, without the collinearity test that larger polygons
  // get.
  if (points.size() == 3) {
    list.push_back(*this);
    return 1;
  }
  std::vector<fpoint> v = points;
  drop_collinear(v);
  if (v.size() < 3) return 0;
  polygon rest;
  rest.points = v;
  // Multiplying each turn by this sign lets the tests below treat both windings alike.
  const int winding = signed_area(rest) < 0 ? -1 : 1;
  const size_t n = v.size();
  bool convex = true;
  for (size_t i = 0; i < n && convex; ++i) convex = turn(v[(i + n - 1) % n], v[i], v[(i + 1) % n], winding) == 1;
  int made = 0;
  if (convex) {
    // Five vertices give three triangles: 0-1-2, 0-2-3 and 0-3-4.
    for (size_t k = 2; k < n; ++k) {
      list.push_back(polygon{v[0], v[k - 1], v[k]});
      ++made;
    }
    return made;
  }
  // Ear clipping over the remaining vertices. A lap without an ear drops a vertex, so the
  // loop always ends.
  size_t i = 0, since_ear = 0;
  while (v.size() > 3) {
    const size_t m = v.size();
    const size_t a = (i + m - 1) % m, b = i % m, c = (i + 1) % m;
    // An ear is a convex corner whose triangle holds none of the other vertices.
    bool ear = turn(v[a], v[b], v[c], winding) > 0;
    for (size_t k = 0; ear && k < m; ++k) {
      if (k != a && k != b && k != c && in_triangle(v[k], v[a], v[b], v[c], winding)) ear = false;
    }
    if (ear) {
      list.push_back(polygon{v[a], v[b], v[c]});
      ++made;
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(b));
      drop_collinear(v);
      since_ear = 0;
      // Cutting the ear changes the angle at the vertex before it, so the search steps back to
      // that one.
      i = b == 0 ? 0 : b - 1;
    } else if (++since_ear >= m) {
      // This vertex leaves without a triangle, so the result can be smaller than the vertex count
      // less 2.
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(b));
      since_ear = 0;
    } else {
      i = (b + 1) % m;
    }
    // drop_collinear() may have removed several vertices, so the index is brought back into range.
    if (!v.empty()) i %= v.size();
  }
  // The loop can also end with fewer than 3 vertices, or with a flat triangle; neither is
  // appended.
  if (v.size() == 3 && orientation(v[0], v[1], v[2]) != 0) {
    list.push_back(polygon{v[0], v[1], v[2]});
    ++made;
  }
  return made;
}

bool clip_to_rect(polygon& poly, double top, double left, double bottom, double right) {
  std::vector<fpoint> tmp;
  // The two arrays are paired by index, so their order must change together.
  const side sides[] = {side::top, side::bottom, side::left, side::right};
  const double bounds[] = {top, bottom, left, right};
  for (int s = 0; s < 4; ++s) {
    clip_side(poly.points, tmp, sides[s], bounds[s]);
    // The swap makes the cut polygon the input of the next side and reuses the old storage as its
    // output.
    poly.points.swap(tmp);
    if (poly.points.size() < 2) {
      poly.points.clear();
      return false;
    }
  }
  if (poly.points.size() < 3) {
    poly.points.clear();
    return false;
  }
  // True does not promise any area: a triangle that touches the top bound with one vertex comes
  // out as that point three times.
  return true;
}

}  // namespace gridfx::tessly
