/*
 * Makes a path out of point parameters and draws it as an overlay. ReadPointVertex turns one
 * parameter group into a vertex with two handles, and FakePath keeps the active vertices in their
 * given order. A closed path stores its first vertex again at the end, so GetVertex and the curve
 * loop in Draw need no special case for the closing segment. Curves, handles and squares are all
 * plotted through one TmpScanCallBack.
 */
#include "imagefx/Huetrail/fake_path.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "imagefx/Huetrail/huetrail_params.h"
#include "imagefx/Huetrail/tmp_scan_callback.h"
#include "imagefx/common/geometry/geometry.h"
#include "imagefx/common/geometry/saturate.h"

namespace {

constexpr int kMaxHalvings = 24;  // 2^24 pieces: far below a pixel on any layer

Vec2d Cubic(const Vec2d& p0, const Vec2d& p1, const Vec2d& p2, const Vec2d& p3, double t) {
  const double s = 1 - t;
  return s * s * s * p0 + 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t * p3;
}

struct CurveDrawer {
  Vec2d p0, p1, p2, p3;
  TmpScanCallBack& plot;

  // Each half whose ends lie at most 2 pixels apart is a line; longer halves are split again.
  void Halve(double t0, double t1, int depth) {
    // The curve is split before any test, so one whose two ends meet still gets drawn. A straight,
    // evenly spaced curve of 16 pixels passes through halves of 8 and 4 and ends as eight lines of
    // 2.
    const double mid = 0.5 * (t0 + t1);
    const double ends[2][2] = {{t0, mid}, {mid, t1}};
    for (const auto& e : ends) {
      const Vec2d a = Cubic(p0, p1, p2, p3, e[0]), b = Cubic(p0, p1, p2, p3, e[1]);
      // A NaN would fail the length test at every level and drive the recursion to full depth.
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
      const Vec2d d = b - a;
      if (Dot(d, d) <= 4 || depth >= kMaxHalvings)
        DDALine(a.x, a.y, b.x, b.y, plot);
      else
        Halve(e[0], e[1], depth + 1);
    }
  }
};

void FilledSquare(TmpScanCallBack& plot, double cx, double cy, std::int32_t side) {
  if (side < 1) return;
  // 64-bit, since a saturated centre plus or minus the side could leave the 32-bit range. Side 5
  // covers cx - 2 to cx + 2.
  const std::int64_t left = std::int64_t{SaturateToInt(cx)} - side / 2;
  const std::int64_t top = std::int64_t{SaturateToInt(cy)} - side / 2;
  // Only the part inside the world is walked.
  const std::int64_t x0 = std::max<std::int64_t>(left, plot.clip.left);
  const std::int64_t x1 = std::min<std::int64_t>(left + side - 1, plot.clip.right);
  const std::int64_t y0 = std::max<std::int64_t>(top, plot.clip.top);
  const std::int64_t y1 = std::min<std::int64_t>(top + side - 1, plot.clip.bottom);
  for (std::int64_t y = y0; y <= y1; ++y)
    for (std::int64_t x = x0; x <= x1; ++x) plot.PlotPixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
}

void OutlinedSquare(TmpScanCallBack& plot, double cx, double cy, std::int32_t side) {
  // Integer division on purpose of matching FilledSquare: side 5 gives 2, so both squares span the
  // same five pixels.
  const double h = side / 2;
  const Vec2d c[4] = {{cx - h, cy - h}, {cx + h, cy - h}, {cx + h, cy + h}, {cx - h, cy + h}};
  for (int i = 0; i < 4; ++i) DDALine(c[i].x, c[i].y, c[(i + 1) % 4].x, c[(i + 1) % 4].y, plot);
}

}  // namespace

PointVertex ReadPointVertex(PF_ParamDef* params[], A_long g) {
  PointVertex v;
  v.param = g;
  v.active = params[g + kPointActivate]->u.bd.value != 0;
  const PF_PointDef& point = params[g + kPointPoint]->u.td;
  const PF_PointDef& handle = params[g + kPointHandle]->u.td;
  v.x = point.x_value / 65536.0;
  v.y = point.y_value / 65536.0;
  v.in_x = handle.x_value / 65536.0;
  v.in_y = handle.y_value / 65536.0;
  // A handle lying exactly on its point would give no direction, so it is moved by half a unit on
  // both axes.
  if (v.in_x == v.x && v.in_y == v.y) {
    v.in_x += 0.5;
    v.in_y += 0.5;
  }
  // The outgoing handle mirrors the incoming one through the point: point (10, 20) with in (7, 18)
  // gives out (13, 22).
  v.out_x = v.x + (v.x - v.in_x);
  v.out_y = v.y + (v.y - v.in_y);
  return v;
}

FakePath::FakePath(Array1D<PointVertex> vertices, bool close) : open_(!close) {
  std::int32_t active = 0;
  for (std::int32_t i = 0; i < vertices.Count(); ++i)
    if (vertices.At(i).active) ++active;
  // A lone active vertex is not repeated, even when closing is asked for. Three active ones on a
  // closed path give a count of four.
  repeated_ = close && active > 1;
  count_ = active + (repeated_ ? 1 : 0);
  if (count_ == 0) return;
  vertices_.Resize(count_, PointVertex{});
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < vertices.Count(); ++i)
    if (vertices.At(i).active) vertices_.At(n++) = vertices.At(i);
  if (repeated_) vertices_.At(n) = vertices_.At(0);
}

PF_PathVertex FakePath::GetVertex(std::int32_t index) {
  if (index < 0 || index >= count_) throw std::out_of_range("invalid vector<T> subscript");
  const PointVertex& v = vertices_.At(index);
  return PF_PathVertex{v.x, v.y, v.in_x, v.in_y, v.out_x, v.out_y};
}

void FakePath::Draw(PF_EffectWorld* world, const AEColor& colour, std::int32_t side) {
  if (world == nullptr || world->data == nullptr || world->width < 1 || world->height < 1) return;
  TmpScanCallBack plot(world, colour);
  // With the repeated vertex at the end, the last pair is the closing curve. A single vertex draws
  // no curve, only its handles.
  for (std::int32_t i = 0; i + 1 < count_; ++i) {
    const PointVertex& a = vertices_.At(i);
    const PointVertex& b = vertices_.At(i + 1);
    CurveDrawer drawer{{a.x, a.y}, {a.out_x, a.out_y}, {b.in_x, b.in_y}, {b.x, b.y}, plot};
    drawer.Halve(0, 1, 0);
  }
  // Leaves out the repeated vertex, whose handles and squares would otherwise be plotted twice.
  const std::int32_t own = count_ - (repeated_ ? 1 : 0);
  for (std::int32_t i = 0; i < own; ++i) {
    const PointVertex& v = vertices_.At(i);
    DDALine(v.in_x, v.in_y, v.out_x, v.out_y, plot);
    FilledSquare(plot, v.x, v.y, side);
    FilledSquare(plot, v.in_x, v.in_y, side);
    OutlinedSquare(plot, v.out_x, v.out_y, side);
  }
}
