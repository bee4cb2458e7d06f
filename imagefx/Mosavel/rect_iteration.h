// Mosavel's own iteration over a rectangle of a destination world, used where the host's
// must not run (a pass that draws random numbers or uses the one-pixel worlds, and hosts
// without origin-taking iteration): on the calling thread, column by column (x outer, y
// inner), asking the host's abort callback after each column.
#pragma once

#include <algorithm>
#include <cstdint>

#include "hostapi/pf_effect.h"
#include "imagefx/common/pixels/pixel_traits.h"
#include "imagefx/common/host/ui_ping.h"

template <typename P>
using RectPixelFunc = PF_Err (*)(void* refcon, A_long x, A_long y, P* in, P* out);

// Calls fn(refcon, x, y, source pixel, destination pixel) for every pixel of area (right
// and bottom exclusive; null: the whole destination) that lies inside the destination.
// The source pixel is the one at (x + origin.h, y + origin.v) (origin null: the same
// place); outside the source, or without one, a zeroed scratch pixel stands in. A non-zero
// result ends the iteration after the current column and is returned; an abort throws
// AEException ("UI Ping: Error or user Abort.").
template <typename P>
PF_Err IterateRect(PF_InData* in_data, const PF_EffectWorld* source, const PF_Rect* area, const PF_Point* origin,
                   void* refcon, RectPixelFunc<P> fn, PF_EffectWorld* destination) {
  if (destination == nullptr || destination->data == nullptr || fn == nullptr) return PF_Err_NONE;
  std::int64_t left = 0, top = 0, right = destination->width, bottom = destination->height;
  if (area != nullptr) {
    left = std::max<std::int64_t>(left, area->left);
    top = std::max<std::int64_t>(top, area->top);
    right = std::min<std::int64_t>(right, area->right);
    bottom = std::min<std::int64_t>(bottom, area->bottom);
  }
  const std::int64_t ox = origin != nullptr ? origin->h : 0, oy = origin != nullptr ? origin->v : 0;
  const bool has_source = source != nullptr && source->data != nullptr;
  PF_Err result = PF_Err_NONE;
  for (std::int64_t x = left; x < right; ++x) {
    for (std::int64_t y = top; y < bottom && result == PF_Err_NONE; ++y) {
      P scratch{};
      P* in = &scratch;
      const std::int64_t sx = x + ox, sy = y + oy;
      if (has_source && sx >= 0 && sx < source->width && sy >= 0 && sy < source->height)
        in = WorldRow<P>(source, static_cast<A_long>(sy)) + sx;
      P* out = WorldRow<P>(destination, static_cast<A_long>(y)) + x;
      result = fn(refcon, static_cast<A_long>(x), static_cast<A_long>(y), in, out);
    }
    UIAbortCheck(in_data);
    if (result != PF_Err_NONE) return result;
  }
  return result;
}
