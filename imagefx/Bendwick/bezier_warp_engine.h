// BezierWarpEngine: the "Bezier Warp" method. Every output pixel of the band is mapped
// straight back onto the path section by a WarpSampler; the high-quality render area-samples
// each pixel's footprint, or averages 4 × 4 point samples where the footprint is cut by the
// band's edges or ends. The wireframe draws lines across the band and curves along it.
#pragma once

#include "imagefx/Bendwick/warper_interface.h"
#include "imagefx/common/paths/bezier_path.h"

class BezierWarpEngine : public WarperInterface {
 public:
  // start < end: the section, fractions of the path's length; h: the band's half-width,
  // pixels. path is not owned.
  BezierWarpEngine(PF_InData* in_data, BezierPath& path, int flag, double start, double end, double h);

  void RenderLow(PF_InData* in_data, RotateWorld& source, OffsetWorld& output) override;
  void RenderHigh(PF_InData* in_data, RotateWorld& source, OffsetWorld& output) override;
  void Wireframe(PF_InData* in_data, RotateWorld& source, OffsetWorld& output, const AEColor& colour,
                 A_long columns, A_long rows) override;

 private:
  PF_InData* in_data_;
  BezierPath& path_;
  int flag_;
  double start_, end_;
  double h_;
};

// The mapped point of one pixel corner or centre: valid, and the source point, pixels.
struct HQ_Sample {
  bool valid = false;
  float sx = 0, sy = 0;
};
