// Widening drawing worlds and sampling layers across depths.
#include "gridfx/common/depth_bridge.h"

#include <algorithm>
#include <cstdint>

namespace gridfx {

namespace {

// Converts 8-bit colour to the deep range 0..32768 and back, so that 8-bit worlds can be put onto
// deep ones and deep layers read as 8-bit. source_for widens a rectangle into a deep world that it
// keeps between calls, while sample_8bit lets the host sample at the layer's own depth and narrows
// the result. Both leave worlds of matching depth unconverted.
A_u_short Widen(A_u_char c) { return static_cast<A_u_short>((static_cast<uint32_t>(c) * 32768 + 128) / 255); }
// The clamp keeps values above 32768 from wrapping in the 8-bit cast. Widening 128 gives 16448,
// and narrowing that gives 128 again.
A_u_char Narrow(A_u_short c) { return static_cast<A_u_char>((std::min<uint32_t>(c, 32768) * 255 + 16384) >> 15); }

}  // namespace

PF_Err depth_bridge::source_for(PF_EffectWorld* src, const PF_Rect* rect, const PF_EffectWorld* dst,
                                PF_EffectWorld** out) {
  *out = src;
  if (!PF_WorldIsDeep(dst) || PF_WorldIsDeep(src)) return PF_Err_NONE;
  PF_EffectWorld* deep = deep_.get();
  // The kept world is reused only at exactly the same size, because it shares src's coordinates.
  if (!deep_.made() || deep->width != src->width || deep->height != src->height) {
    const PF_Err err = deep_.make(src->width, src->height, PF_NewWorldFlag_DEEP_PIXELS);
    if (err != PF_Err_NONE) return err;
  }
  // The rectangle is held to src's bounds, so an outside part is skipped and an empty one copies
  // nothing. Only these pixels are refreshed: a reused world keeps earlier pixels elsewhere, so
  // the caller should composite no more than rect.
  const A_long left = std::max<A_long>(rect != nullptr ? rect->left : 0, 0);
  const A_long top = std::max<A_long>(rect != nullptr ? rect->top : 0, 0);
  const A_long right = std::min<A_long>(rect != nullptr ? rect->right : src->width, src->width);
  const A_long bottom = std::min<A_long>(rect != nullptr ? rect->bottom : src->height, src->height);
  for (A_long y = top; y < bottom; ++y) {
    const auto* from = reinterpret_cast<const PF_Pixel*>(static_cast<const char*>(src->data) + int64_t{y} * src->rowbytes);
    auto* to = reinterpret_cast<PF_Pixel16*>(static_cast<char*>(deep->data) + int64_t{y} * deep->rowbytes);
    for (A_long x = left; x < right; ++x) {
      to[x] = PF_Pixel16{Widen(from[x].alpha), Widen(from[x].red), Widen(from[x].green), Widen(from[x].blue)};
    }
  }
  *out = deep;
  return PF_Err_NONE;
}

PF_Err sample_8bit(PF_InData* in_data, PF_Fixed x, PF_Fixed y, PF_EffectWorld* layer, PF_Pixel* out) {
  PF_SampPB pb{};
  pb.src = layer;
  if (!PF_WorldIsDeep(layer)) return in_data->utils->subpixel_sample(in_data->effect_ref, x, y, &pb, out);
  PF_Pixel16 deep{};
  const PF_Err err = in_data->utils->subpixel_sample16(in_data->effect_ref, x, y, &pb, &deep);
  // On failure in the deep case out keeps its old value.
  if (err == PF_Err_NONE) *out = PF_Pixel{Narrow(deep.alpha), Narrow(deep.red), Narrow(deep.green), Narrow(deep.blue)};
  return err;
}

}  // namespace gridfx
