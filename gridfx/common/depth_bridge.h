// Between the grid generators' 8-bit drawing worlds and worlds of the host's depth: a drawing
// world to composite onto a deep world is widened into a deep copy first, and a layer of
// either depth is sampled as 8-bit colour. Channels widen as (c × 32768 + 128) / 255 and
// narrow as (c × 255 + 16384) >> 15.
#pragma once

#include "gridfx/common/world_guard.h"
#include "hostapi/pf_effect.h"

namespace gridfx {

class depth_bridge {
 public:
  explicit depth_bridge(PF_InData* in_data) : deep_(in_data) {}

  // The world to hand transfer_rect or transform_world for putting rect of the 8-bit world
  // src (null: all of it) onto dst: src itself when dst is 8-bit too, else a deep world of
  // src's size holding that part widened (made on first need and kept). The host's result
  // when the deep world cannot be made.
  PF_Err source_for(PF_EffectWorld* src, const PF_Rect* rect, const PF_EffectWorld* dst, PF_EffectWorld** out);

 private:
  world_guard deep_;
};

// The layer's colour at (x, y), 16.16 layer pixels, as 8-bit colour whatever the layer's
// depth; the host's result.
PF_Err sample_8bit(PF_InData* in_data, PF_Fixed x, PF_Fixed y, PF_EffectWorld* layer, PF_Pixel* out);

}  // namespace gridfx
