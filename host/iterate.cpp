// iterate, iterate16 and the origin forms: a pixel function called for every pixel of an
// area of the destination (null: all of it), with the source pixel at the same place (or
// offset by the origin), spread over the iterate pool. The calling thread checks abort and
// reports progress from progress_base to progress_final once per row it takes; the first
// non-zero result (the lowest row's) ends the iteration and is returned. A null source, or
// a source pixel outside the source, passes a transparent black pixel as the input.
#include <algorithm>
#include <cstdint>

#include "host/host_state.h"
#include "host/iterate_pool.h"
#include "host/pixel_math.h"

namespace host {
namespace {

template <typename P, typename Fn>
PF_Err Iterate(PF_InData* in_data, A_long progress_base, A_long progress_final, PF_EffectWorld* src,
               const PF_Rect* area, const PF_Point* origin, void* refcon, Fn pix_fn, PF_EffectWorld* dst) {
  constexpr bool kDeep = PixelTraits<P>::kDeep;
  if (pix_fn == nullptr || dst == nullptr || dst->data == nullptr || PF_WorldIsDeep(dst) != kDeep)
    return PF_Err_BAD_CALLBACK_PARAM;
  if (src != nullptr && (src->data == nullptr || PF_WorldIsDeep(src) != kDeep)) return PF_Err_BAD_CALLBACK_PARAM;
  std::int64_t left = 0, top = 0, right = dst->width, bottom = dst->height;
  if (area != nullptr) {
    left = std::max<std::int64_t>(left, area->left);
    top = std::max<std::int64_t>(top, area->top);
    right = std::min<std::int64_t>(right, area->right);
    bottom = std::min<std::int64_t>(bottom, area->bottom);
  }
  if (right <= left || bottom <= top) return PF_Err_NONE;
  const std::int64_t ox = origin ? origin->h : 0, oy = origin ? origin->v : 0;
  const A_long rows = static_cast<A_long>(bottom - top);

  // Each row runs from locals (the pixel function may write anywhere, which would otherwise
  // have the loop load every value again after each call): the pixels left of the source,
  // those over it and those right of it, each in its own loop.
  const std::int64_t src_width = src != nullptr ? src->width : 0;
  auto row = [&, pix_fn, refcon, left, right, ox](A_long r) -> PF_Err {
    const std::int64_t y = top + r;
    const A_long row_y = static_cast<A_long>(y);
    P* const out = PixelAt<P>(*dst, 0, row_y);
    const std::int64_t sy = y + oy;
    const bool src_row = src != nullptr && sy >= 0 && sy < src->height;
    P* const in_row = src_row ? PixelAt<P>(*src, 0, static_cast<A_long>(sy)) : nullptr;
    std::int64_t over_left = right, over_right = right;
    if (in_row != nullptr) {
      over_left = std::min(std::max(left, -ox), right);
      over_right = std::max(std::min(right, src_width - ox), over_left);
    }
    auto beside = [&](std::int64_t from, std::int64_t to) -> PF_Err {
      for (std::int64_t x = from; x < to; ++x) {
        P outside{};
        const PF_Err err = pix_fn(refcon, static_cast<A_long>(x), row_y, &outside, out + x);
        if (err != PF_Err_NONE) return err;
      }
      return PF_Err_NONE;
    };
    if (const PF_Err err = beside(left, over_left)) return err;
    for (std::int64_t x = over_left; x < over_right; ++x) {
      const PF_Err err = pix_fn(refcon, static_cast<A_long>(x), row_y, in_row + (x + ox), out + x);
      if (err != PF_Err_NONE) return err;
    }
    return beside(over_right, right);
  };
  auto caller_step = [&](A_long done) -> PF_Err {
    if (in_data == nullptr) return PF_Err_NONE;
    if (in_data->inter.abort != nullptr) {
      PF_Err err = in_data->inter.abort(in_data->effect_ref);
      if (err != PF_Err_NONE) return err;
    }
    if (in_data->inter.progress != nullptr) {
      std::int64_t current =
          progress_base + (static_cast<std::int64_t>(progress_final) - progress_base) * done / rows;
      return in_data->inter.progress(in_data->effect_ref, static_cast<A_long>(current), progress_final);
    }
    return PF_Err_NONE;
  };
  return RunRows(rows, IterateThreads(), row, caller_step);
}

PF_Err Iterate8(PF_InData* in_data, A_long base, A_long final, PF_EffectWorld* src, const PF_Rect* area,
                void* refcon, PF_IteratePixel8Func fn, PF_EffectWorld* dst) {
  return Iterate<PF_Pixel>(in_data, base, final, src, area, nullptr, refcon, fn, dst);
}
PF_Err Iterate16(PF_InData* in_data, A_long base, A_long final, PF_EffectWorld* src, const PF_Rect* area,
                 void* refcon, PF_IteratePixel16Func fn, PF_EffectWorld* dst) {
  return Iterate<PF_Pixel16>(in_data, base, final, src, area, nullptr, refcon, fn, dst);
}
PF_Err IterateOrigin8(PF_InData* in_data, A_long base, A_long final, PF_EffectWorld* src, const PF_Rect* area,
                      const PF_Point* origin, void* refcon, PF_IteratePixel8Func fn, PF_EffectWorld* dst) {
  return Iterate<PF_Pixel>(in_data, base, final, src, area, origin, refcon, fn, dst);
}
PF_Err IterateOrigin16(PF_InData* in_data, A_long base, A_long final, PF_EffectWorld* src, const PF_Rect* area,
                       const PF_Point* origin, void* refcon, PF_IteratePixel16Func fn, PF_EffectWorld* dst) {
  return Iterate<PF_Pixel16>(in_data, base, final, src, area, origin, refcon, fn, dst);
}

}  // namespace

void InstallIterateCallbacks(PF_UtilCallbacks& utils) {
  utils.iterate = Iterate8;
  utils.iterate16 = Iterate16;
  utils.iterate_origin = IterateOrigin8;
  utils.iterate_origin16 = IterateOrigin16;
}

}  // namespace host
