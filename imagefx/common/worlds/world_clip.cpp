#include "imagefx/common/worlds/world_clip.h"

#include <algorithm>
#include <cstdint>

#include "imagefx/common/errors/ae_exception.h"

namespace {
std::int64_t Clamp(std::int64_t v, std::int64_t lo, std::int64_t hi) { return std::max(lo, std::min(v, hi)); }
}  // namespace

WorldClip ClipBlit(const PF_EffectWorld* source, const PF_EffectWorld* destination, const PF_Rect* rect, A_long x,
                   A_long y) {
  if (source == nullptr || destination == nullptr) throw AEException(kAEErr_Framework, "AEWorld not initialized");
  if ((source->world_flags & PF_WorldFlag_DEEP) != (destination->world_flags & PF_WorldFlag_DEEP))
    throw AEException(kAEErr_Framework, "Blit Error: Worlds have different bitdepths");
  WorldClip clip;
  const std::int64_t sw = source->width, sh = source->height;
  const std::int64_t dw = destination->width, dh = destination->height;
  if (sw < 1 || sh < 1 || dw < 1 || dh < 1 || source->data == nullptr || destination->data == nullptr) return clip;

  // 64-bit throughout: placements near the ends of the 32-bit range must not overflow.
  std::int64_t left = rect ? rect->left : 0, top = rect ? rect->top : 0;
  std::int64_t right = rect ? rect->right : sw - 1, bottom = rect ? rect->bottom : sh - 1;
  left = Clamp(left, 0, sw - 1);
  right = Clamp(right, 0, sw - 1);
  top = Clamp(top, 0, sh - 1);
  bottom = Clamp(bottom, 0, sh - 1);

  std::int64_t dx = x, dy = y;
  std::int64_t end_x = dx + right - left, end_y = dy + bottom - top;
  if (!(dx < dw && dy < dh && end_x >= 0 && end_y >= 0)) return clip;
  if (dx < 0) {
    left += -dx;
    dx = 0;
  }
  if (dy < 0) {
    top += -dy;
    dy = 0;
  }
  end_x = Clamp(end_x, 0, dw - 1);
  end_y = Clamp(end_y, 0, dh - 1);
  left = Clamp(left, 0, sw - 1);
  right = Clamp(right, 0, sw - 1);
  top = Clamp(top, 0, sh - 1);
  bottom = Clamp(bottom, 0, sh - 1);

  // A rectangle with right < left (or bottom < top) gives a count of 0 or below: nothing.
  std::int64_t width = std::min(right - left, end_x - dx) + 1;
  std::int64_t height = std::min(bottom - top, end_y - dy) + 1;
  if (width <= 0 || height <= 0) return clip;
  clip.src_left = static_cast<A_long>(left);
  clip.src_top = static_cast<A_long>(top);
  clip.dst_x = static_cast<A_long>(dx);
  clip.dst_y = static_cast<A_long>(dy);
  clip.width = static_cast<A_long>(width);
  clip.height = static_cast<A_long>(height);
  return clip;
}
