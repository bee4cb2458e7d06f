/*
 * Flattens a Bezier path into a closed polygon, indexes its edges by y and fills a byte raster, so
 * that most pixel queries become a single lookup. The constructor runs the stages in a fixed
 * order: segment lengths, points, bounds, edge index, raster. The raster stage itself calls
 * BoxTouched and Inside, which read the sorted index and band_, so the index has to exist first.
 * After construction the queries only read this state, and InsideFraction goes back to the polygon
 * for boundary pixels alone.
 */
#include "imagefx/Huetrail/path_classifier.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "imagefx/Huetrail/path_length.h"
#include "imagefx/common/geometry/saturate.h"

namespace {

// More polygon points than this (a path millions of pixels long) is refused as out of memory
// rather than walked for minutes.
constexpr double kMaxPoints = double{1 << 25};

}  // namespace

PathClassifier::PathClassifier(BezierPath& path, std::int32_t width, std::int32_t height) {
  const std::int32_t segments = path.NumCurves();
  PathObject& source = path.Path();
  Array1D<double> lengths(std::max(segments, 1), 0.0);
  for (std::int32_t i = 0; i < segments; ++i) {
    lengths.At(i) = HuetrailSegmentLength(path.Curve(i));
    // The lengths are kept as well as summed: the total sizes the point array before any point is
    // written, and each length later sets its own segment's step.
    total_ += lengths.At(i);
  }
  // A path of 4 points and about 300 pixels of arc gets 8 + 1000 + 5 = 1013 slots.
  const double capacity = 2.0 * source.NumPoints() + total_ / kStep + 5;
  // Written as a negated comparison so that a NaN length is refused too, before the cast to a
  // 32-bit count.
  if (!(capacity <= kMaxPoints)) throw std::bad_alloc();
  points_.Resize(static_cast<std::int32_t>(capacity), Vec2d{});

  for (std::int32_t i = 0; i < segments; ++i) {
    BezierCurve& c = path.Curve(i);
    const double len = lengths.At(i);
    // A segment of zero or NaN length adds just its start point; dividing kStep by it would give
    // no usable step.
    if (!(len > 0)) {
      Append(c.Evaluate(0));
      continue;
    }
    // The step is in curve parameter, not pixels: a length of 1.2 gives 0.25 and points at t = 0,
    // 0.25, 0.5 and 0.75. The end at t = 1 is left to the next segment's start, which avoids a
    // duplicate.
    const double step = kStep / len;
    // The count of steps bounds the walk even where t + step rounds back to t.
    const double steps = std::ceil(1.0 / step);
    for (double n = 0; n < steps; ++n) {
      const double t = n * step;
      if (!(t < 1)) break;
      Append(c.Evaluate(t));
    }
  }
  // No segment follows the last one of an open path, so its end point is added here; the closing
  // copy below then joins it to the start by a straight edge.
  if (segments > 0 && source.IsOpen()) Append(path.Curve(segments - 1).Evaluate(1));
  if (count_ > 0) Append(points_.At(0), true);

  for (std::int32_t i = 0; i < count_; ++i) {
    const Vec2d& p = points_.At(i);
    if (i == 0) {
      minX_ = maxX_ = p.x;
      minY_ = maxY_ = p.y;
    } else {
      minX_ = std::min(minX_, p.x);
      maxX_ = std::max(maxX_, p.x);
      minY_ = std::min(minY_, p.y);
      maxY_ = std::max(maxY_, p.y);
    }
  }
  // Must come before BuildRaster, whose queries find no edges until the index is built.
  BuildEdgeIndex();
  BuildRaster(width, height);
}

void PathClassifier::Append(const Vec2d& p, bool closing) {
  // The capacity holds every step with room to spare; the last slot is kept for the
  // closing point.
  if (count_ >= points_.Count() - (closing ? 0 : 1)) return;
  points_.At(count_++) = p;
}

void PathClassifier::BuildEdgeIndex() {
  // The closing point repeats the first, so edge k always runs from point k to k + 1 without
  // wrapping round.
  numEdges_ = count_ > 1 ? count_ - 1 : 0;
  if (numEdges_ == 0) return;
  edges_.Resize(numEdges_, EdgeRecord{});
  double longest = 0;
  for (std::int32_t k = 0; k < numEdges_; ++k) {
    const Vec2d& a = points_.At(k);
    const Vec2d& b = points_.At(k + 1);
    // The key is the y of the edge's first point only, so a query for a row has to look band_
    // above and below it.
    edges_.At(k) = {a.y, k};
    const double dy = std::fabs(b.y - a.y);
    if (dy > longest) longest = dy;
  }
  // The search must reach every edge that crosses a row: where the parameter runs unevenly
  // an edge may span more than the usual band.
  if (std::isfinite(longest)) band_ = std::max(band_, longest);
  std::sort(edges_.Data(), edges_.Data() + numEdges_,
            [](const EdgeRecord& l, const EdgeRecord& r) { return l.y < r.y; });
}

// With keys 1, 3, 3, 7, Search(3) stops at lo = 3 and returns 2, while Search(0) returns 0.
std::int32_t PathClassifier::Search(double y) const {
  if (numEdges_ == 0) return 0;
  // First record with record.y > y, then one back.
  std::int32_t lo = 0, hi = numEdges_;
  while (lo < hi) {
    const std::int32_t mid = lo + (hi - lo) / 2;
    if (edges_.At(mid).y <= y)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo > 0 ? lo - 1 : 0;
}

bool PathClassifier::Inside(double x, double y) const {
  if (numEdges_ == 0) return false;
  const std::int32_t first = Search(y - band_), last = Search(y + band_);
  int winding = 0;
  for (std::int32_t r = first; r <= last; ++r) {
    const std::int32_t k = edges_.At(r).index;
    const double ax = points_.At(k).x - x, ay = points_.At(k).y - y;
    const double cx = points_.At(k + 1).x - x, cy = points_.At(k + 1).y - y;
    if (ax > 0 && cx > 0) continue;
    // Half-open rule: an edge counts when one end is above the row and the other on or below it.
    // Relative ends −1 and 0 count, 0 and 1 do not, so a vertex on the row is not counted twice.
    // Horizontal edges drop out, which keeps dy non-zero below.
    if (std::min(ay, cy) >= 0 || std::max(ay, cy) < 0) continue;
    const double dy = ay - cy;
    // Multiplying by the sign of dy tests the crossing without a division. For a = (−3, −1) and c
    // = (1, 1) relative to the point, the product is (−1 + 3) · −1 = −2, so the crossing at x = −1
    // counts.
    const int s = dy < 0 ? -1 : 1;
    // The edge crosses the row at x = (ay·cx − ax·cy) / dy; it counts at or left of the point.
    if (std::max(ax, cx) <= 0 || (ay * cx - ax * cy) * s <= 0) winding += s;
  }
  return winding != 0;
}

bool PathClassifier::BoxTouched(double x0, double x1, double y0, double y1) const {
  if (numEdges_ == 0) return false;
  for (std::int32_t r = Search(y0 - band_), last = Search(y1 + band_); r <= last; ++r) {
    const std::int32_t k = edges_.At(r).index;
    const Vec2d& a = points_.At(k);
    const Vec2d& b = points_.At(k + 1);
    // Needed besides the side test, because an edge lying wholly within the box crosses none of
    // its sides.
    if (a.x >= x0 && a.x <= x1 && a.y >= y0 && a.y <= y1) return true;
    if (SegmentCrossesRectSide(a, b, x0, x1, y0, y1)) return true;
  }
  return false;
}

void PathClassifier::BuildRaster(std::int32_t width, std::int32_t height) {
  if (count_ < 2 || !std::isfinite(minX_) || !std::isfinite(maxX_) || !std::isfinite(minY_) ||
      !std::isfinite(maxY_))
    return;
  // A maxX_ of 10.4 gives 11 columns, 0 to 10, before the cut to the layer; the saturating steps
  // keep huge coordinates from overflowing.
  rasterWidth_ = std::min(SaturatingAdd(SaturateFloorToInt(maxX_), 1), width);
  rasterHeight_ = std::min(SaturatingAdd(SaturateFloorToInt(maxY_), 1), height);
  if (rasterWidth_ < 1 || rasterHeight_ < 1) {
    rasterWidth_ = rasterHeight_ = 0;
    return;
  }
  // Everything starts as outside, so Classify writes only inside and boundary pixels.
  raster_.Resize(rasterWidth_, rasterHeight_, kRasterOutside);
  PixelRect rect{std::max(SaturateFloorToInt(minX_), 0), rasterWidth_ - 1, std::max(SaturateFloorToInt(minY_), 0),
                 rasterHeight_ - 1};
  if (!rect.Empty()) Classify(rect);
}

// Pixel x covers the continuous span x to x + 1, hence the + 1 on the far sides. Quartering goes
// on only where the boundary touches, down to single pixels.
void PathClassifier::Classify(const PixelRect& rect) {
  const double x0 = rect.left, x1 = static_cast<double>(rect.right) + 1;
  const double y0 = rect.top, y1 = static_cast<double>(rect.bottom) + 1;
  if (rect.left == rect.right && rect.top == rect.bottom) {
    if (BoxTouched(x0, x1, y0, y1))
      raster_.At(rect.left, rect.top) = kRasterBoundary;
    else if (Inside(x0 + 0.5, y0 + 0.5))
      raster_.At(rect.left, rect.top) = kRasterInside;
    return;
  }
  if (BoxTouched(x0, x1, y0, y1)) {
    PixelRect parts[4];
    const int n = QuadSplit(rect, parts);
    for (int i = 0; i < n; ++i) Classify(parts[i]);
    return;
  }
  // No edge touches this rectangle, so the winding is the same all over it and one sample decides
  // for every pixel.
  if (Inside((rect.left + static_cast<double>(rect.right)) * 0.5, (rect.top + static_cast<double>(rect.bottom)) * 0.5)) {
    for (std::int32_t y = rect.top; y <= rect.bottom; ++y)
      for (std::int32_t x = rect.left; x <= rect.right; ++x) raster_.At(x, y) = kRasterInside;
  }
}

std::uint8_t PathClassifier::RasterValue(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= rasterWidth_ || y >= rasterHeight_) return kRasterOutside;
  return raster_.At(x, y);
}

double PathClassifier::InsideFraction(std::int32_t x, std::int32_t y) const {
  const std::uint8_t v = RasterValue(x, y);
  if (v != kRasterBoundary) return v == kRasterInside ? 1.0 : 0.0;
  int hits = 0;
  // Samples sit at 1/6, 1/2 and 5/6 of the pixel on each axis; 4 hits give 4/9.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (Inside(x + 1.0 / 6 + i / 3.0, y + 1.0 / 6 + j / 3.0)) ++hits;
  return hits / 9.0;
}
