// PathClassifier: inside and outside of a closed path for Huetrail's "Inside Only" and
// "Outside Only" modes. The path is flattened into a polygon of points at most 0.3 pixel
// (of arc) apart, its edges indexed by y, and a raster of one byte per layer pixel tells
// outside (0), inside (1) and boundary (2) pixels; boundary pixels are split by 3 × 3 samples.
#pragma once

#include <cstdint>

#include "imagefx/common/paths/bezier_path.h"
#include "imagefx/common/geometry/geometry.h"
#include "imagefx/common/memory/array1d.h"
#include "imagefx/common/memory/array2d.h"

enum : std::uint8_t { kRasterOutside = 0, kRasterInside = 1, kRasterBoundary = 2 };

class PathClassifier {
 public:
  static constexpr double kStep = 0.3;  // pixels of arc between polygon points

  // path: built, of a checked-out path object. The raster covers (0, 0) to the polygon's
  // bounds, cut to width × height (the layer: no other pixel is ever asked for).
  PathClassifier(BezierPath& path, std::int32_t width, std::int32_t height);
  virtual ~PathClassifier() = default;

  // Non-zero winding at a point (pixels).
  bool Inside(double x, double y) const;
  // 0, 1 or 2; 0 outside the raster.
  std::uint8_t RasterValue(std::int32_t x, std::int32_t y) const;
  // 0 or 1 for outside or inside pixels; for boundary pixels the share of 3 × 3 samples
  // inside. 0 outside the raster.
  double InsideFraction(std::int32_t x, std::int32_t y) const;

  const Array1D<Vec2d>& Points() const { return points_; }
  std::int32_t NumPoints() const { return count_; }
  double TotalLength() const { return total_; }
  double Band() const { return band_; }

 private:
  struct EdgeRecord {
    double y;
    std::int32_t index;  // the edge from point index to point index + 1
  };

  void Append(const Vec2d& p, bool closing = false);
  void BuildEdgeIndex();
  // The last record whose y is ≤ y (0 below the first, the last above the last).
  std::int32_t Search(double y) const;
  // The boundary meets the continuous box [x0, x1] × [y0, y1].
  bool BoxTouched(double x0, double x1, double y0, double y1) const;
  void Classify(const PixelRect& rect);
  void BuildRaster(std::int32_t width, std::int32_t height);

  Array1D<Vec2d> points_;
  std::int32_t count_ = 0;
  Array1D<EdgeRecord> edges_;
  std::int32_t numEdges_ = 0;
  double total_ = 0;
  double band_ = 3 * kStep;
  double minX_ = 0, maxX_ = -1, minY_ = 0, maxY_ = -1;
  Array2D<std::uint8_t> raster_;
  std::int32_t rasterWidth_ = 0, rasterHeight_ = 0;
};
