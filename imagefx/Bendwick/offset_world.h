// OffsetWorld: the output world seen in layer coordinates: view point (x, y) is output pixel
// (x − ox, y − oy), where (ox, oy) is the layer point at the output's top-left corner after
// the buffer was expanded. The view has no size of its own; Extent gives the view points
// that reach the output.
#pragma once

#include "imagefx/Bendwick/world_wrapper.h"
#include "imagefx/common/geometry/geometry.h"

class OffsetWorld : public WorldWrapper {
 public:
  OffsetWorld(PF_InData* in_data, PF_EffectWorld* output, A_long ox, A_long oy) noexcept;

  // Never used by the engines: AEException (1, "OffsetWorld has no size").
  A_long Width() const override;
  A_long Height() const override;
  // The output's pixels in view coordinates (inclusive).
  PixelRect Extent() const;

 protected:
  void MapPixel(A_long x, A_long y, std::int64_t* wx, std::int64_t* wy) const override;
  void MapPoint(double x, double y, double* wx, double* wy) const override;

 private:
  A_long ox_, oy_;
};
