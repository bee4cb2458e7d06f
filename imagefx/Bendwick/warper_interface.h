// WarperInterface: what the render asks of a warp engine (linear or Bézier): a low-quality
// and a high-quality warp of the source view into the output view, and a wireframe of the
// engine's grid in a colour.
#pragma once

#include "hostapi/pf_effect.h"
#include "imagefx/Bendwick/offset_world.h"
#include "imagefx/Bendwick/rotate_world.h"
#include "imagefx/common/pixels/ae_color.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// A number of grid lines along an extent of the given pixels, no more than one a pixel (and
// two ends): denser lines fall into the same pixels and draw the same picture. At least 2.
inline A_long SubdivisionWithinPixels(A_long count, double pixels) {
  if (!(pixels < 1e9)) return std::max<A_long>(count, 2);  // also NaN: the count as it is
  const auto most = static_cast<A_long>(std::ceil(std::max(pixels, 0.0))) + 2;
  return std::max<A_long>(std::min(count, most), 2);
}

class WarperInterface {
 public:
  virtual ~WarperInterface() = default;
  virtual void RenderLow(PF_InData* in_data, RotateWorld& source, OffsetWorld& output) = 0;
  virtual void RenderHigh(PF_InData* in_data, RotateWorld& source, OffsetWorld& output) = 0;
  // columns and rows: the number of cells along and across the band.
  virtual void Wireframe(PF_InData* in_data, RotateWorld& source, OffsetWorld& output, const AEColor& colour,
                         A_long columns, A_long rows) = 0;
};
