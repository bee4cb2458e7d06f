// WorldWrapper: a view of a host pixel world (8 or 16 bits) through which the warp engines
// read and write pixels, with a mapping from view coordinates to the world's pixels that the
// derived views (RotateWorld, OffsetWorld) supply. Continuous coordinates put pixel (x, y)
// over [x, x + 1] × [y, y + 1]; they reach the host's samplers as 16.16 values.
#pragma once

#include <cstdint>

#include "hostapi/pf_effect.h"
#include "imagefx/common/pixels/ae_color.h"

class WorldWrapper {
 public:
  WorldWrapper(PF_InData* in_data, PF_EffectWorld* world) noexcept : in_data_(in_data), world_(world) {}
  WorldWrapper(const WorldWrapper&) = delete;
  WorldWrapper& operator=(const WorldWrapper&) = delete;
  virtual ~WorldWrapper() = default;

  virtual bool IsDeep() const;
  virtual A_long Width() const = 0;
  virtual A_long Height() const = 0;
  // Pixel (x, y) of this view to (tx, ty) of target; nothing when (x, y) lies outside.
  virtual bool CopyPixel(A_long x, A_long y, WorldWrapper& target, A_long tx, A_long ty);
  // Area sample at (x, y) with radii (rx, ry), pixels, stored at (tx, ty) of target.
  virtual bool CopyArea(double x, double y, double rx, double ry, WorldWrapper& target, A_long tx, A_long ty);
  virtual void DrawLine(A_long x0, A_long y0, A_long x1, A_long y1, const AEColor& colour);
  // A pixel of either depth is converted to the world's depth; false when outside.
  virtual bool SetPixel8(const PF_Pixel& pixel, A_long x, A_long y);
  virtual bool SetPixel16(const PF_Pixel16& pixel, A_long x, A_long y);
  // Bilinear point sample at (x, y); transparent for a point that is not finite.
  virtual PF_Pixel Sample8(double x, double y);
  virtual PF_Pixel16 Sample16(double x, double y);

  PF_InData* InData() const noexcept { return in_data_; }
  PF_EffectWorld* World() const noexcept { return world_; }

 protected:
  // The world pixel behind view pixel (x, y), in 64 bits (it may lie outside the world).
  virtual void MapPixel(A_long x, A_long y, std::int64_t* wx, std::int64_t* wy) const = 0;
  // The world point behind the continuous view point (x, y), and radii turned with it.
  virtual void MapPoint(double x, double y, double* wx, double* wy) const = 0;
  virtual void MapRadii(double* /*rx*/, double* /*ry*/) const {}

 private:
  // SetPixel8 and SetPixel16, and Sample8 and Sample16, in the pixel kind P.
  template <typename P>
  bool StorePixel(const P& pixel, A_long x, A_long y);
  template <typename P>
  P PointSample(double x, double y);

  PF_InData* in_data_;
  PF_EffectWorld* world_;
};

// v × 65536 rounded to the nearest integer, halves away from zero, held in the 16.16 range;
// false for NaN (the caller skips the sample).
bool DoubleToFixed(double v, PF_Fixed* out) noexcept;
