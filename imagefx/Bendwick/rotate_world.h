// RotateWorld: the warped layer seen turned by r quarter turns clockwise (0..3), so that the
// warp engines read an upright source whatever "Rotation" says. A quarter or three-quarter
// turn swaps the view's width and height and the radii of an area sample.
#pragma once

#include "imagefx/Bendwick/world_wrapper.h"

class RotateWorld : public WorldWrapper {
 public:
  // r outside 0..3 is taken modulo 4.
  RotateWorld(PF_InData* in_data, PF_EffectWorld* source, int r) noexcept;

  A_long Width() const override;
  A_long Height() const override;
  int Rotation() const noexcept { return r_; }

 protected:
  void MapPixel(A_long x, A_long y, std::int64_t* wx, std::int64_t* wy) const override;
  void MapPoint(double x, double y, double* wx, double* wy) const override;
  void MapRadii(double* rx, double* ry) const override;

 private:
  int r_;
};
