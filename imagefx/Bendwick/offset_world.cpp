/*
 * Moves between layer coordinates and the output buffer's pixels by one fixed offset: the mappings
 * subtract it, pixels in 64 bits so the difference cannot overflow, and the extent adds it back.
 */
#include "imagefx/Bendwick/offset_world.h"

#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/geometry/saturate.h"

OffsetWorld::OffsetWorld(PF_InData* in_data, PF_EffectWorld* output, A_long ox, A_long oy) noexcept
    : WorldWrapper(in_data, output), ox_(ox), oy_(oy) {}

A_long OffsetWorld::Width() const { throw AEException(kAEErr_Framework, "OffsetWorld has no size"); }
A_long OffsetWorld::Height() const { throw AEException(kAEErr_Framework, "OffsetWorld has no size"); }

PixelRect OffsetWorld::Extent() const {
  if (World() == nullptr || World()->width < 1 || World()->height < 1) return PixelRect{};
  // Both ends are inclusive: with ox_ = −20 and a width of 100 the view's columns run from −20 to
  // 79.
  return PixelRect{ox_, SaturatingAdd(ox_, World()->width - 1), oy_, SaturatingAdd(oy_, World()->height - 1)};
}

void OffsetWorld::MapPixel(A_long x, A_long y, std::int64_t* wx, std::int64_t* wy) const {
  *wx = static_cast<std::int64_t>(x) - ox_;
  *wy = static_cast<std::int64_t>(y) - oy_;
}

void OffsetWorld::MapPoint(double x, double y, double* wx, double* wy) const {
  *wx = x - ox_;
  *wy = y - oy_;
}
