// CurveSampler<P>: Huetrail's shading of one pixel of the stroke (8 or 16 bits): the
// distance to the path over the segments whose box holds the pixel, the inside/outside
// filter of "Gradient Mode" on closed paths, 4 × 4 supersampling near flat ends at high
// quality, and the blend of the gradient colour onto the pixel.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "hostapi/pf_effect.h"
#include "imagefx/Huetrail/gradient.h"
#include "imagefx/Huetrail/path_classifier.h"
#include "imagefx/Huetrail/render_settings.h"
#include "imagefx/common/paths/bezier_path.h"
#include "imagefx/common/paths/thick_path_helper.h"

template <typename P>
class CurveSampler {
 public:
  // path: checked out, with at least one vertex. width × height: the layer (the raster of the
  // inside/outside filter covers no more). gradient and path are not owned.
  CurveSampler(const PF_InData* in_data, const RenderSettings& settings, PathObject* path, Gradient* gradient,
               std::int32_t width, std::int32_t height);
  virtual ~CurveSampler() = default;

  // The stroke's pixel bounds (inclusive), before clipping to the layer.
  BBox Bounds() { return helper_.Bounds(); }
  // The new value of pixel (x, y) that holds d.
  P Shade(std::int32_t x, std::int32_t y, const P& d);
  // Distance (pixels) from (px, py) to the path, searching the segments whose box holds
  // pixel (ix, iy); false when none is near. Segments that lie wholly farther than reach
  // from (px, py) are not searched: a distance beyond reach may then come out larger than
  // the true one, or not at all.
  bool Distance(std::int32_t ix, std::int32_t iy, double px, double py, double* distance,
                double reach = std::numeric_limits<double>::infinity());
  bool FiltersInside() const { return classifier_ != nullptr; }
  const PathClassifier* Classifier() const { return classifier_.get(); }

 private:
  bool NearestOnSegment(std::int32_t i, const Vec2d& p, double* d2);
  // Whether every point of segment i lies farther than reach from p.
  bool SegmentBeyond(std::int32_t i, const Vec2d& p, double reach) const;
  // Whether a sample point passes "Inside Only" / "Outside Only" (always without filter).
  bool SamplePasses(double x, double y) const;

  RenderSettings settings_;
  BezierPath bezier_;
  ThickPathHelper helper_;
  Gradient* gradient_;
  std::int32_t segments_ = 0;
  bool hasCaps_ = false;
  bool highQuality_ = false;
  std::unique_ptr<PathClassifier> classifier_;
  // kPieces boxes per segment, each holding the control points of one piece of the segment
  // cut at equal parameter steps (so holding that piece); NaN-free segments only.
  struct PieceBox {
    double min_x, max_x, min_y, max_y;
  };
  static constexpr int kPieces = 16;
  std::vector<PieceBox> pieces_;
  std::vector<bool> boxed_;  // per segment: its piece boxes are finite
};

extern template class CurveSampler<PF_Pixel>;
extern template class CurveSampler<PF_Pixel16>;
