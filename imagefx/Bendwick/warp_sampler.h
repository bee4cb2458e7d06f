// WarpSampler: maps a point of the layer back onto the band around a section of the path:
// source x is the distance along the section (start..end of the path's length, 0..W
// pixels), source y the signed distance from the path (the path at H / 2, distance h at 0
// and at H). Points beyond the section or farther than h from the path map nowhere.
#pragma once

#include "hostapi/pf_effect.h"
#include "imagefx/common/paths/bezier_path.h"
#include "imagefx/common/paths/thick_path_helper.h"

class WarpSampler {
 public:
  // h: the band's half-width, pixels; start < end: fractions of the path's length; W and H:
  // the source view's size, pixels.
  WarpSampler(PF_InData* in_data, BezierPath& path, double h, double start, double end, double W, double H);
  WarpSampler(const WarpSampler&) = delete;
  WarpSampler& operator=(const WarpSampler&) = delete;
  virtual ~WarpSampler() = default;

  // True with the source point (sx, sy) when (x, y) lies on the band's section.
  bool Map(double x, double y, double* sx, double* sy);

  ThickPathHelper& Band() { return band_; }

 private:
  bool AcceptAt(double f, const Vec2d& p, const Vec2d& on_path, const Vec2d& tangent, double* sx, double* sy) const;

  BezierPath& path_;
  double h_, h2_;
  std::int32_t segments_;
  ThickPathHelper band_;
  double start_, end_;
  double w_, h_src_, half_h_src_;
};
