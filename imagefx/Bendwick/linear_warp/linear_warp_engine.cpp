/*
 * Draws the warped band as a grid of bilinear patches. Build must run first: it limits the
 * subdivisions, places the grid points along the path, makes a patch per cell and records for each
 * output pixel the patches that cover it. For the high-quality view it also maps every covered
 * pixel's centre and corners back to the source. The renderers then only read these tables, so
 * their items can run in parallel, each writing its own output pixel. The wireframe needs nothing
 * but the grid.
 */
#include "imagefx/Bendwick/linear_warp/linear_warp_engine.h"

#include <algorithm>
#include <cmath>

#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/geometry/saturate.h"
#include "imagefx/common/raster/scan_conversion.h"
#include "imagefx/common/host/iterate_items.h"
#include "imagefx/common/host/ui_ping.h"

namespace {

// Turns a host error code into an exception, so a failed pass stops the work before a later step
// reads half-filled tables.
void Check(PF_Err err, const char* message) {
  if (err != PF_Err_NONE) throw AEException(err, message);
}

constexpr const char* kWireframeError = "Render called while in WireFrame Mode :(";

// Pixels of a triangle fill, handed to the engine.
class TriangleCover : public ScanCallBack {
 public:
  TriangleCover(const PixelRect& clip_rect, LinearSquare* patch, void (*add)(void*, LinearSquare*, A_long, A_long),
                void* engine)
      : ScanCallBack(clip_rect), patch_(patch), add_(add), engine_(engine) {}
  void PlotPixel(std::int32_t x, std::int32_t y) override { add_(engine_, patch_, x, y); }
  // Reports no pixel as taken, because patches may overlap and each must be recorded; Cover drops
  // the repeats of a single patch.
  bool IsPlotted(std::int32_t, std::int32_t) override { return false; }

 private:
  LinearSquare* patch_;
  void (*add_)(void*, LinearSquare*, A_long, A_long);
  void* engine_;
};

// Pixels of a quad-tree polygon scan, inside and boundary alike.
class PolygonCover : public GenericScanCallback {
 public:
  PolygonCover(const PixelRect& clip_rect, LinearSquare* patch, void (*add)(void*, LinearSquare*, A_long, A_long),
               void* engine)
      : GenericScanCallback(clip_rect), patch_(patch), add_(add), engine_(engine) {}
  void Plot(std::int32_t x, std::int32_t y, int) override { add_(engine_, patch_, x, y); }
  bool Inside(double x, double y) override { return PointInPolygon(points, x, y); }

 private:
  LinearSquare* patch_;
  void (*add_)(void*, LinearSquare*, A_long, A_long);
  void* engine_;
};

Vec2d Dst(const GridPoint& g) { return {g.dstX, g.dstY}; }

}  // namespace

// At least two grid lines each way make one cell, and keep the divisors columns_ − 1 and rows_ − 1
// in BuildGrid above zero.
LinearWarpEngine::LinearWarpEngine(A_long columns, A_long rows, int view, RotateWorld& source)
    : view_(view), columns_(std::max<A_long>(columns, 2)), rows_(std::max<A_long>(rows, 2)), source_(source) {}

void LinearWarpEngine::Build(PF_InData* in_data, RotateWorld& source, BezierPath& path, double start, double end,
                             double stretch, const OffsetWorld& output) {
  path.CheckInitialized();
  // The order matters: this call fixes the counts that size the grid, and the patches are made
  // from neighbouring grid points.
  BoundSubdivisions(source.Height() * stretch, (end - start) * path.Length(), output.Extent());
  BuildGrid(source, path, start, end, stretch);
  if (view_ != kWireframe) MakePatches(in_data, output);
}

// No more grid points along the section or across the band than they have pixels, and no more
// patches than the output has pixels (at least kMinPatchBudget): the rows go first, since
// splitting a patch across the band draws the same bilinear map.
void LinearWarpEngine::BoundSubdivisions(double width, double length, const PixelRect& output) {
  constexpr std::int64_t kMinPatchBudget = 4096;
  columns_ = SubdivisionWithinPixels(columns_, length);
  rows_ = SubdivisionWithinPixels(rows_, width);
  const std::int64_t pixels =
      output.Empty() ? 0
                     : (static_cast<std::int64_t>(output.right) - output.left + 1) *
                           (static_cast<std::int64_t>(output.bottom) - output.top + 1);
  const std::int64_t budget = std::max(pixels, kMinPatchBudget);
  // The cast makes the product 64-bit. With a budget of 4096, 101 columns and 101 rows give 10000
  // patches, so rows_ becomes 4096 / 100 + 1 = 41 and 4000 patches remain. With 5001 columns even
  // the minimum of 2 rows leaves 5000 patches, so columns_ is then cut to 4097.
  if (static_cast<std::int64_t>(columns_ - 1) * (rows_ - 1) <= budget) return;
  rows_ = static_cast<A_long>(std::max<std::int64_t>(2, budget / (columns_ - 1) + 1));
  if (static_cast<std::int64_t>(columns_ - 1) * (rows_ - 1) > budget)
    columns_ = static_cast<A_long>(std::max<std::int64_t>(2, budget / (rows_ - 1) + 1));
}

void LinearWarpEngine::BuildGrid(RotateWorld& source, BezierPath& path, double start, double end, double stretch) {
  const double h = source.Height() * stretch * 0.5;
  path.CheckInitialized();
  const double len = path.Length();
  const double span = (end - start) * len;  // the section's length, pixels
  const double s0 = start * len;
  // Columns are evenly spaced by length along the path, not by curve parameter, so the source is
  // not stretched unevenly within a segment. The last column falls on the section's end.
  const double step = span / (columns_ - 1);
  const double W = source.Width(), H = source.Height();
  grid_.Resize(columns_, rows_, GridPoint{});
  // The direction used if the very first column has neither a derivative nor a chord.
  Vec2d previous{1, 0};
  for (A_long i = 0; i < columns_; ++i) {
    const double s = s0 + i * step;
    const PathParameter at = path.ParameterAtLength(s);
    const BezierCurve& curve = path.Curve(at.segment);
    const Vec2d P = curve.Evaluate(at.t);
    Vec2d T = curve.Derivative(at.t);
    // A segment that stands still (coincident control points) has no direction: take its
    // chord, else the previous column's.
    if (!(VectorLength(T) > 1e-12) || !std::isfinite(VectorLength(T))) {
      const Vec2d chord = curve.P3 - curve.P0;
      T = VectorLength(chord) > 1e-12 ? chord : previous;
    }
    previous = T;
    // T is longer than 1e-12 here thanks to the fallback above, so the division holds. S is the
    // band's edge at v = 0 and S + V the one at v = 1, with the path at v = 0.5. For T = (5, 0)
    // and h = 10, k is 2, S lies 10 pixels above the path and V is (0, 20).
    const double k = h / VectorLength(T);
    const Vec2d S{P.x + k * T.y, P.y - k * T.x};
    const Vec2d V{-2 * k * T.y, 2 * k * T.x};
    const double u = span > 0 ? std::clamp((s - s0) / span, 0.0, 1.0) : 0.0;
    for (A_long j = 0; j < rows_; ++j) {
      const double v = std::clamp(static_cast<double>(j) / (rows_ - 1), 0.0, 1.0);
      GridPoint& g = grid_.At(i, j);
      g.dstX = S.x + v * V.x;
      g.dstY = S.y + v * V.y;
      g.u = u;
      g.v = v;
      g.srcX = std::clamp((W - 1) * u, 0.0, std::max(W - 1, 0.0));
      g.srcY = std::clamp((H - 1) * v, 0.0, std::max(H - 1, 0.0));
      g.dirX = T.x;
      g.dirY = -T.y;
      // The running bound is the first argument on purpose: a comparison with NaN is false, so a
      // NaN point leaves the bounds as they were.
      min_x_ = std::min(min_x_, g.dstX);
      max_x_ = std::max(max_x_, g.dstX);
      min_y_ = std::min(min_y_, g.dstY);
      max_y_ = std::max(max_y_, g.dstY);
    }
  }
}

void LinearWarpEngine::MakePatches(PF_InData* in_data, const OffsetWorld& output) {
  UIPing(in_data, 0, 1);
  const A_long pc = columns_ - 1, pr = rows_ - 1;
  patches_.Resize(pc, pr, LinearSquare());
  // Each item writes only its own cell, so the items need no lock. With pc = 3, item 7 is row 2,
  // column 1. Progress is reported from thread 0 alone.
  auto make = [&](A_long thread, A_long k) {
    const A_long j = k / pc, i = k % pc;
    patches_.At(i, j) = LinearSquare(grid_.At(i, j + 1), grid_.At(i + 1, j + 1), grid_.At(i, j), grid_.At(i + 1, j));
    if (thread == 0) UIPing(in_data, k, pc * pr);
  };
  Check(IterateItems(in_data, pc * pr, make), "Linear Square Maker Aborted");

  // The coverage spans the grid's bounds cut to the output: no pixel outside the output
  // could be written, and a far-flung mask costs no more than the output.
  PixelRect cover{SaturateToInt(min_x_), SaturateToInt(max_x_), SaturateToInt(min_y_), SaturateToInt(max_y_)};
  const PixelRect out = output.Extent();
  cover.left = std::max(cover.left, out.left);
  cover.right = std::min(cover.right, out.right);
  cover.top = std::max(cover.top, out.top);
  cover.bottom = std::min(cover.bottom, out.bottom);
  // A band wholly outside the output leaves the coverage and the nodes untouched.
  if (cover.Empty() || out.Empty()) return;
  x0_ = cover.left;
  y0_ = cover.top;
  coverage_.Resize(cover.right - cover.left + 1, cover.bottom - cover.top + 1, nullptr);

  auto add = [](void* engine, LinearSquare* patch, A_long x, A_long y) {
    static_cast<LinearWarpEngine*>(engine)->Cover(patch, x, y);
  };
  const bool hq = view_ == kHighQuality;
  // This loop stays on one thread because Cover appends to shared lists. Its order also sets the
  // order within each list: where the band overlaps itself, the patch nearer the section's start
  // comes first, and RenderLow uses that first entry.
  for (A_long i = 0; i < pc; ++i) {
    for (A_long j = 0; j < pr; ++j) {
      LinearSquare& patch = patches_.At(i, j);
      if (!patch.valid) continue;
      // The corners go round the outline; in the order K, L, M, N the polygon would cross itself.
      const Vec2d c[4] = {Dst(patch.M), Dst(patch.N), Dst(patch.L), Dst(patch.K)};
      if (hq) {
        std::int32_t xs[4], ys[4];
        for (int n = 0; n < 4; ++n) {
          xs[n] = SaturateToInt(c[n].x);
          ys[n] = SaturateToInt(c[n].y);
        }
        // For example, xs all 5 and ys 2, 2, 4, 4 mark the pixels (5, 2), (5, 3) and (5, 4).
        const bool same_x = xs[0] == xs[1] && xs[1] == xs[2] && xs[2] == xs[3];
        const bool same_y = ys[0] == ys[1] && ys[1] == ys[2] && ys[2] == ys[3];
        if (same_x || same_y) {
          // A patch thinner than a pixel: a run of pixels along its one non-zero extent.
          const std::int32_t lo_x = *std::min_element(xs, xs + 4), hi_x = *std::max_element(xs, xs + 4);
          const std::int32_t lo_y = *std::min_element(ys, ys + 4), hi_y = *std::max_element(ys, ys + 4);
          for (std::int64_t x = std::max(lo_x, cover.left); x <= std::min(hi_x, cover.right); ++x)
            for (std::int64_t y = std::max(lo_y, cover.top); y <= std::min(hi_y, cover.bottom); ++y)
              Cover(&patch, static_cast<A_long>(x), static_cast<A_long>(y));
          continue;
        }
        PolygonCover scan(cover, &patch, add, this);
        scan.points.Resize(5, Vec2d{});
        // The index n % 4 repeats the first corner as the fifth point and so closes the outline.
        for (int n = 0; n < 5; ++n) scan.points.At(n) = Vec2d{static_cast<double>(xs[n % 4]), static_cast<double>(ys[n % 4])};
        ScanPolygon(scan);
      } else {
        // Two triangles cover a twisted patch too, as its halves meet at the crossing.
        TriangleCover scan(cover, &patch, add, this);
        for (const auto& tri : patch.triangles)
          FillTriangleSorted(SaturateToInt(tri[0].x), SaturateToInt(tri[0].y), SaturateToInt(tri[1].x),
                             SaturateToInt(tri[1].y), SaturateToInt(tri[2].x), SaturateToInt(tri[2].y), scan);
      }
    }
    UIPing(in_data, i, pc);
  }
  // Only now are the lists complete; a node made earlier could miss a patch that covers its pixel.
  if (hq) BuildNodes(in_data);
}

// A list is created at a pixel's first hit, so a null entry means that no patch covers it. The
// lists and nodes keep plain pointers into patches_, which must therefore not be resized while
// they are in use.
void LinearWarpEngine::Cover(LinearSquare* patch, A_long x, A_long y) {
  PatchList*& list = coverage_.At(x - x0_, y - y0_);
  if (list == nullptr) list = lists_.Get();
  // Patches are scanned one after another, so a repeat, such as a pixel on the edge shared by two
  // triangles, finds its own patch on top.
  if (list->Size() > 0 && list->Top() == patch) return;
  list->Push(patch);
}

// Takes the first listed patch that contains the point and can invert it. The lists come from
// corners reduced to whole pixels, so the point may lie outside all of them; the second pass then
// takes the patch whose sides are nearest and extrapolates. If none can be inverted, the node's
// patch stays null and RenderHigh skips the pixel.
HQ_Sample_Node LinearWarpEngine::NodeOf(const PatchList* list, double x, double y) const {
  HQ_Sample_Node node;
  if (list == nullptr) return node;
  const std::int64_t n = list->Size();
  for (std::int64_t i = 0; i < n; ++i) {
    const LinearSquare* patch = list->At(i);
    if (patch->TrianglesContain(x, y) && patch->InverseMap(x, y, &node.u, &node.v)) {
      node.patch = patch;
      return node;
    }
  }
  double best = 1e50;
  for (std::int64_t i = 0; i < n; ++i) {
    const LinearSquare* patch = list->At(i);
    float u = 0, v = 0;
    if (!patch->InverseMap(x, y, &u, &v)) continue;
    const double d = patch->SideDistanceSquared(x, y);
    if (d < best) {
      best = d;
      node = HQ_Sample_Node{patch, u, v};
    }
  }
  return node;
}

// Each corner node is written by one item only: the corner of its own pixel when that pixel
// is covered, else of the covered neighbour whose right, lower or diagonal corner it is (in
// that order), so the nodes do not depend on the order in which the host runs the items.
void LinearWarpEngine::BuildNodes(PF_InData* in_data) {
  const A_long W = coverage_.Width(), H = coverage_.Height();
  // One more corner than pixels each way: pixel (c, r) uses the corners c and c + 1, r and r + 1,
  // and neighbours share them, so each is mapped once.
  corner_nodes_.Resize(W + 1, H + 1, HQ_Sample_Node{});
  centre_nodes_.Resize(W, H, HQ_Sample_Node{});
  auto list_at = [&](A_long c, A_long r) -> const PatchList* {
    if (c < 0 || r < 0 || c >= W || r >= H) return nullptr;
    const PatchList* list = coverage_.At(c, r);
    return list != nullptr && list->Size() > 0 ? list : nullptr;
  };
  auto item = [&](A_long thread, A_long k) {
    const A_long r = k / (W + 1), c = k % (W + 1);
    const double x = static_cast<double>(x0_) + c, y = static_cast<double>(y0_) + r;
    const PatchList* own = list_at(c, r);
    const PatchList* from = own;
    // In the last column or row there is no own pixel, and list_at returns null for such
    // positions, so a neighbour to the left or above must serve.
    if (from == nullptr) from = list_at(c - 1, r);
    if (from == nullptr) from = list_at(c, r - 1);
    if (from == nullptr) from = list_at(c - 1, r - 1);
    if (from != nullptr) corner_nodes_.At(c, r) = NodeOf(from, x, y);
    // A non-null own list implies c < W and r < H, which keeps this write inside the smaller
    // centre table.
    if (own != nullptr) centre_nodes_.At(c, r) = NodeOf(own, x + 0.5, y + 0.5);
    if (thread == 0 && c == 0) UIPing(in_data, r, H + 1);
  };
  Check(IterateItems(in_data, (W + 1) * (H + 1), item), "HQ Sampler Aborted");
}

void LinearWarpEngine::RenderLow(PF_InData* in_data, RotateWorld& source, OffsetWorld& output) {
  // In the wireframe view Build makes no patches, so there is nothing to render from.
  if (view_ == kWireframe) throw AEException(kAEErr_Framework, kWireframeError);
  const A_long W = coverage_.Width(), H = coverage_.Height();
  const A_long sw = source.Width(), sh = source.Height();
  auto item = [&](A_long thread, A_long k) {
    const A_long row = k / W, column = k % W;
    if (thread == 0 && column == 0) UIPing(in_data, row, H);
    const PatchList* list = coverage_.At(column, row);
    if (list == nullptr || list->Size() == 0) return;
    const A_long x = x0_ + column, y = y0_ + row;
    // The pixel's corner point, as stored projects were drawn.
    float u = 0, v = 0;
    if (!list->At(0)->InverseMap(x, y, &u, &v)) return;
    const std::int32_t sx = SaturateToInt(static_cast<double>(u) * sw);
    const std::int32_t sy = SaturateToInt(static_cast<double>(v) * sh);
    // u or v may fall outside 0..1 through extrapolation, and u = 1 with sw = 200 gives sx = 200,
    // one past the last column. Such pixels are left unwritten rather than clamped to the edge.
    if (sx >= 0 && sy >= 0 && sx < sw && sy < sh) source.CopyPixel(sx, sy, output, x, y);
  };
  Check(IterateItems(in_data, W * H, item), "LQ Renderer Aborted");
}

void LinearWarpEngine::RenderHigh(PF_InData* in_data, RotateWorld& source, OffsetWorld& output) {
  if (view_ == kWireframe) throw AEException(kAEErr_Framework, kWireframeError);
  // The centre table is filled only when the view is high quality, so Build must have run with
  // that view.
  const A_long W = centre_nodes_.Width(), H = centre_nodes_.Height();
  const double sw = source.Width(), sh = source.Height();
  auto item = [&](A_long thread, A_long k) {
    const A_long row = k / W, column = k % W;
    if (thread == 0 && column == 0) UIPing(in_data, row, H);
    const HQ_Sample_Node& centre = centre_nodes_.At(column, row);
    const HQ_Sample_Node* four[4] = {&corner_nodes_.At(column, row), &corner_nodes_.At(column + 1, row),
                                     &corner_nodes_.At(column, row + 1), &corner_nodes_.At(column + 1, row + 1)};
    // The footprint needs the centre and all four corners; with one of them unmapped the output
    // pixel stays as it was.
    if (centre.patch == nullptr) return;
    for (const HQ_Sample_Node* n : four)
      if (n->patch == nullptr) return;
    double min_x = four[0]->u * sw, max_x = min_x, min_y = four[0]->v * sh, max_y = min_y;
    for (const HQ_Sample_Node* n : four) {
      min_x = std::min(min_x, n->u * sw);
      max_x = std::max(max_x, n->u * sw);
      min_y = std::min(min_y, n->v * sh);
      max_y = std::max(max_y, n->v * sh);
    }
    const double cx = centre.u * sw, cy = centre.v * sh;
    // Half the footprint's width when the centre lies between the extremes: corners from 10 to 14
    // around 12 give (2 + 2) / 2 = 2. A centre outside them, say at 20, gives (6 + 10) / 2 = 8, so
    // the area widens.
    const double rx = (std::fabs(cx - max_x) + std::fabs(cx - min_x)) * 0.5;
    const double ry = (std::fabs(cy - max_y) + std::fabs(cy - min_y)) * 0.5;
    source.CopyArea(cx, cy, rx, ry, output, x0_ + column, y0_ + row);
  };
  Check(IterateItems(in_data, W * H, item), "HQ Renderer Aborted");
}

// Draws the grid as Build left it, so the column and row arguments have no effect here.
void LinearWarpEngine::Wireframe(PF_InData* /*in_data*/, RotateWorld& /*source*/, OffsetWorld& output,
                                 const AEColor& colour, A_long /*columns*/, A_long /*rows*/) {
  auto at = [&](A_long i, A_long j) {
    const GridPoint& g = grid_.At(i, j);
    return std::pair<A_long, A_long>{SaturateToInt(g.dstX), SaturateToInt(g.dstY)};
  };
  // Each point draws only towards the next column and the next row, so no edge is drawn twice: a 3
  // × 2 grid gives 4 lines along the band and 3 across it.
  for (A_long i = 0; i < grid_.Width(); ++i) {
    for (A_long j = 0; j < grid_.Height(); ++j) {
      const auto [x, y] = at(i, j);
      if (i < grid_.Width() - 1) {
        const auto [x1, y1] = at(i + 1, j);
        output.DrawLine(x, y, x1, y1, colour);
      }
      if (j < grid_.Height() - 1) {
        const auto [x1, y1] = at(i, j + 1);
        output.DrawLine(x, y, x1, y1, colour);
      }
    }
  }
}
