#include "imagefx/common/raster/scan_conversion.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/geometry/saturate.h"

void ScanCallBack::Plot(double x, double y) {
  if (std::isnan(x) || std::isnan(y)) return;
  const std::int32_t px = SaturateToInt(x + 0.5), py = SaturateToInt(y + 0.5);
  if (clip.Contains(px, py)) PlotPixel(px, py);
}

// ---- triangles ----

namespace {

__extension__ typedef __int128 Wide;

struct IntPoint {
  std::int64_t x, y;
};

// An edge walked downward; XAt(y) is where the walker stands for row y (start.y < y ≤ end.y).
struct TriangleEdge {
  IntPoint start, end;
  std::int64_t XAt(std::int64_t y) const {
    const Wide dx = end.x - start.x, dy = end.y - start.y;
    const Wide num = static_cast<Wide>(y - start.y) * dx;
    Wide q = num / dy;
    if ((num % dy != 0) && ((num < 0) != (dy < 0))) --q;  // floor division
    return start.x + static_cast<std::int64_t>(q);
  }
};

// Rows first..last (already inside the clip rows) between the two edges.
void FillRows(const TriangleEdge& left, const TriangleEdge& right, std::int64_t first, std::int64_t last,
              ScanCallBack& cb) {
  const PixelRect& c = cb.clip;
  for (std::int64_t y = first; y <= last; ++y) {
    const std::int64_t from = std::max<std::int64_t>(left.XAt(y) + 1, c.left);
    const std::int64_t to = std::min<std::int64_t>(right.XAt(y), c.right);
    for (std::int64_t x = from; x <= to; ++x)
      cb.PlotPixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
  }
}

}  // namespace

void ScanTriangle(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                  std::int32_t y2, ScanCallBack& callback) {
  const PixelRect& clip = callback.clip;
  if (clip.Empty()) return;
  IntPoint v[3] = {{x0, y0}, {x1, y1}, {x2, y2}};
  // Stable sort by y: vertices on one row keep their order.
  for (int i = 1; i < 3; ++i)
    for (int j = i; j > 0 && v[j].y < v[j - 1].y; --j) std::swap(v[j], v[j - 1]);
  const IntPoint p = v[0], q = v[1], r = v[2];

  const Wide k = static_cast<Wide>(r.x - p.x) * (q.y - p.y) - static_cast<Wide>(q.x - p.x) * (r.y - p.y);
  const TriangleEdge pr{p, r}, pq{p, q}, qr{q, r};
  const bool pr_left = k < 0;  // P→R is the first (left) edge

  // Upper part, rows yp + 1 .. yq; then the edge that ended at Q goes on as Q→R.
  std::int64_t first = std::max<std::int64_t>(p.y + 1, clip.top), last = std::min<std::int64_t>(q.y, clip.bottom);
  if (q.y != p.y && first <= last) {
    if (pr_left) {
      FillRows(pr, pq, first, last, callback);
    } else {
      FillRows(pq, pr, first, last, callback);
    }
  }
  first = std::max<std::int64_t>(q.y + 1, clip.top);
  last = std::min<std::int64_t>(r.y, clip.bottom);
  if (r.y != q.y && first <= last) {
    if (pr_left) {
      FillRows(pr, qr, first, last, callback);
    } else {
      FillRows(qr, pr, first, last, callback);
    }
  }
}

// ---- lines and arcs ----

namespace {

// The walk along the major axis a (minor axis b): a += 1, b += step while a ≤ a_end, cut to
// the clip's range lo..hi on a with a margin of two pixels for the rounding in Plot.
template <typename PlotFn>
void Walk(double a, double b, double a_end, double step, double lo, double hi, PlotFn plot) {
  const double a_low = lo - 2, a_high = hi + 2;
  if (a < a_low) {
    // Whole steps keep the walk's own sample points; far out (past 2^53) the sum is
    // inexact, and the walk restarts at the clip instead.
    const double a0 = a, b0 = b;
    const double skip = std::floor(a_low - a0);
    a = a0 + skip;
    b = b0 + skip * step;
    if (!(a >= a_low - 1 && a <= a_low)) {
      a = a_low;
      b = b0 + (a_low - a0) * step;
    }
  }
  // a now lies within a few pixels of the clip, where a += 1 always moves on.
  while (a <= a_end && a <= a_high) {
    a += 1;
    b += step;
    plot(a, b);
  }
}

}  // namespace

void DDALine(double x0, double y0, double x1, double y1, ScanCallBack& callback) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  const PixelRect& c = callback.clip;
  if (c.Empty()) return;
  const double dx = x1 - x0, dy = y1 - y0;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  if (std::fabs(dx) > std::fabs(dy)) {
    const bool forward = x1 >= x0;
    const double xs = forward ? x0 : x1, ys = forward ? y0 : y1, xe = forward ? x1 : x0, ye = forward ? y1 : y0;
    const double slope = (ye - ys) / (xe - xs);
    Walk(xs, ys, xe, slope, c.left, c.right, [&](double x, double y) { callback.Plot(x, y); });
  } else {
    const bool forward = y1 >= y0;
    const double xs = forward ? x0 : x1, ys = forward ? y0 : y1, xe = forward ? x1 : x0, ye = forward ? y1 : y0;
    // x per unit step of y; a line of no extent stands still.
    const double step = ye != ys ? (xe - xs) / (ye - ys) : 0.0;
    Walk(ys, xs, ye, step, c.top, c.bottom, [&](double y, double x) { callback.Plot(x, y); });
  }
}

void DrawArc(float cx, float cy, float radius, float start, float sweep, ScanCallBack& callback) {
  if (std::isnan(sweep)) return;
  // A sweep past a full turn would only retrace the circle.
  const float turns = std::min(std::floor(std::fabs(sweep)), 360.0f);
  const int chords = static_cast<int>(turns);
  const float a = start * 0.017453292519943295f;
  float px = radius * std::cos(a), py = radius * std::sin(a);
  const float s = sweep < 0 ? -0.017452406f : 0.017452406f;  // sin 1°
  const float c = 0.999847695f;                              // cos 1°
  for (int i = 1; i <= chords; ++i) {
    const float nx = px * c - s * py, ny = s * px + py * c;
    DDALine(px + cx, py + cy, nx + cx, ny + cy, callback);
    px = nx;
    py = ny;
  }
}

namespace {
// Double to float without leaving float's range (NaN stays NaN).
float ToFloat(double v) {
  if (std::isnan(v)) return static_cast<float>(v);
  return static_cast<float>(std::clamp(v, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}
}  // namespace

void DrawArcFromTop(double cx, double cy, double radius, double start, double sweep, ScanCallBack& callback) {
  DrawArc(ToFloat(cx), ToFloat(cy), ToFloat(radius), ToFloat(start + 90), ToFloat(sweep), callback);
}

// ---- polygons ----

namespace {

void ScanRect(const PixelRect& rect, GenericScanCallback& cb) {
  const bool single = rect.left == rect.right && rect.top == rect.bottom;
  const bool touched = PolygonTouchesRect(rect.left, rect.right, rect.top, rect.bottom, cb.points);
  if (single) {
    if (touched) {
      cb.Plot(rect.left, rect.top, kScanBoundary);
    } else if (cb.Inside(rect.left + 0.5, rect.top + 0.5)) {
      cb.Plot(rect.left, rect.top, kScanInside);
    }
    return;
  }
  if (!touched) {
    const double mx = (static_cast<double>(rect.left) + rect.right) * 0.5;
    const double my = (static_cast<double>(rect.top) + rect.bottom) * 0.5;
    if (!cb.Inside(mx, my)) return;
    for (std::int64_t x = rect.left; x <= rect.right; ++x)
      for (std::int64_t y = rect.top; y <= rect.bottom; ++y)
        cb.Plot(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), kScanInside);
    return;
  }
  PixelRect parts[4];
  const int n = QuadSplit(rect, parts);
  for (int i = 0; i < n; ++i) ScanRect(parts[i], cb);
}

}  // namespace

void ScanPolygon(GenericScanCallback& callback) {
  const std::int32_t n = callback.points.Count();
  if (n == 0) return;
  const Vec2d* p = callback.points.Data();
  for (std::int32_t i = 0; i < n; ++i) {
    if (std::isnan(p[i].x) || std::isnan(p[i].y)) return;
  }
  if (p[n - 1].x != p[0].x || p[n - 1].y != p[0].y) throw AEException(1, "ScanPolygon: PointList not initialized :(");
  double min_x = p[0].x, max_x = p[0].x, min_y = p[0].y, max_y = p[0].y;
  for (std::int32_t i = 1; i < n; ++i) {
    min_x = std::min(min_x, p[i].x);
    max_x = std::max(max_x, p[i].x);
    min_y = std::min(min_y, p[i].y);
    max_y = std::max(max_y, p[i].y);
  }
  // (int)min on the low sides and (int)(max + 0.5) on the high sides, truncating toward zero:
  // stored projects were drawn with a polygon that reaches less than a pixel left of or above
  // 0 starting at column or row 0.
  PixelRect rect{SaturateToInt(min_x), SaturateToInt(max_x + 0.5), SaturateToInt(min_y), SaturateToInt(max_y + 0.5)};
  const PixelRect& c = callback.clip;
  rect.left = std::max(rect.left, c.left);
  rect.right = std::min(rect.right, c.right);
  rect.top = std::max(rect.top, c.top);
  rect.bottom = std::min(rect.bottom, c.bottom);
  if (rect.Empty()) return;
  ScanRect(rect, callback);
}
