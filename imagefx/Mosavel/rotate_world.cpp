#include "imagefx/Mosavel/rotate_world.h"

#include <cmath>

#include "imagefx/Mosavel/saturating_conversion.h"
#include "imagefx/common/pixels/pixel_traits.h"
#include "imagefx/common/worlds/sampling.h"
#include "imagefx/common/host/ui_ping.h"

namespace {

void Sample(PF_InData* in_data, PF_Fixed x, PF_Fixed y, const PF_SampPB* pb, PF_Pixel* out) {
  PointSample8(in_data, x, y, pb, out);
}
void Sample(PF_InData* in_data, PF_Fixed x, PF_Fixed y, const PF_SampPB* pb, PF_Pixel16* out) {
  PointSample16(in_data, x, y, pb, out);
}

template <typename P>
void Rotate(PF_InData* in_data, const PF_EffectWorld* source, double degrees, PF_EffectWorld* destination) {
  const double r = degrees * 0.017453292519943295;
  const double c = std::cos(r), s = std::sin(r);
  const double sw = source->width, sh = source->height, dw = destination->width, dh = destination->height;
  PF_SampPB pb{};
  pb.src = const_cast<PF_EffectWorld*>(source);
  // Columns outer: the destination's centre lies on the source's.
  for (A_long x = 0; x < destination->width; ++x) {
    const double dx = x + 0.5 + sw / 2 - dw / 2 - sw / 2;
    for (A_long y = 0; y < destination->height; ++y) {
      const double dy = y + 0.5 + sh / 2 - dh / 2 - sh / 2;
      const double u = c * dx - s * dy + sw / 2, v = s * dx + c * dy + sh / 2;
      Sample(in_data, ToFixedRounded(u), ToFixedRounded(v), &pb, WorldRow<P>(destination, y) + x);
    }
    UIAbortCheck(in_data);
  }
}

}  // namespace

PF_Err RotateWorld(PF_InData* in_data, const PF_EffectWorld* source, double degrees, PF_EffectWorld* destination) {
  if (source == nullptr || destination == nullptr || source->data == nullptr || destination->data == nullptr ||
      source->width < 1 || source->height < 1 || PF_WorldIsDeep(source) != PF_WorldIsDeep(destination))
    return 1;
  if (!std::isfinite(degrees)) degrees = 0.0;
  if (PF_WorldIsDeep(destination))
    Rotate<PF_Pixel16>(in_data, source, degrees, destination);
  else
    Rotate<PF_Pixel>(in_data, source, degrees, destination);
  return PF_Err_NONE;
}
