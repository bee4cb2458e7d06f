#include "imagefx/Mosavel/seam_tiling.h"

#include <cstdint>

#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/pixels/pixel_traits.h"

namespace {

// A negative position moved up by whole periods, two more than its truncated quotient, so
// the tile index keeps its parity (the copy at −1 is mirrored like the one at 1).
std::int64_t Wrap(std::int64_t v, std::int64_t period) {
  if (v >= 0) return v;
  const std::int64_t quo = v / period, rem = v % period;
  return rem + ((quo < 0 ? -quo : quo) + 2) * period;
}

template <typename P>
const Array1D<std::int32_t>& FadeX(const TilingData& d) {
  return PixelTraits<P>::kDeep ? d.fade16_x : d.fade8_x;
}
template <typename P>
const Array1D<std::int32_t>& FadeY(const TilingData& d) {
  return PixelTraits<P>::kDeep ? d.fade16_y : d.fade8_y;
}

// T(tx, ty): the tile's pixel, or for "Tiled Image" borders the border layer's pixel at the
// output position (ox, oy) reduced into its size.
template <typename P>
P TileSample(const TilingData& d, A_long tx, A_long ty, A_long out_x, A_long out_y) {
  const TilingSettings& s = d.Settings();
  if (s.tiled_border && s.border_layer != nullptr &&
      (tx < s.border_left || tx > d.width - s.border_right - 1 || ty < s.border_top ||
       ty > d.height - s.border_bottom - 1)) {
    const PF_EffectWorld* b = s.border_layer;
    A_long bx = out_x % b->width, by = out_y % b->height;
    if (bx < 0) bx += b->width;
    if (by < 0) by += b->height;
    return WorldRow<P>(b, by)[bx];
  }
  return WorldRow<P>(d.Tile(), ty)[tx];
}

template <typename P>
P Pattern(TilingData& d, A_long x, A_long y) {
  const bool reflect = d.Settings().arrangement == kReflect;
  const PF_TransferMode mode = d.Settings().transfer;
  const A_long w = d.width, h = d.height, px = d.period_x, py = d.period_y;
  const A_long bx = w - px, by = h - py;
  const std::int64_t X = Wrap(static_cast<std::int64_t>(x) + d.pixel_offset_x, px);
  const std::int64_t Y = Wrap(static_cast<std::int64_t>(y) + d.pixel_offset_y, py);
  const std::int64_t ix = X / px, iy = Y / py;
  const auto rx = static_cast<A_long>(X % px), ry = static_cast<A_long>(Y % py);
  const bool flip_x = reflect && (ix & 1) != 0;
  const bool flip_y = reflect && (iy & 1) != 0;
  const A_long r1 = flip_y ? h - ry - 1 : ry;

  auto row_value = [&](A_long r) -> P {
    const A_long own = flip_x ? w - rx - 1 : rx;
    const P b_pixel = TileSample<P>(d, own, r, x, y);
    if (rx >= bx) return b_pixel;
    const A_long other = flip_x ? rx + px : reflect ? w - rx - px - 1 : rx + px;
    const P a_pixel = TileSample<P>(d, other, r, x, y);
    return d.SeamBlend(a_pixel, b_pixel, FadeX<P>(d).At(rx), mode);
  };

  if (ry >= by) return row_value(r1);
  const A_long r2 = flip_y ? ry + py : reflect ? h - ry - py - 1 : ry + py;
  const P a_row = row_value(r2);
  const P b_row = row_value(r1);
  return d.SeamBlend(a_row, b_row, FadeY<P>(d).At(ry), mode);
}

template <typename P>
PF_Err PatternInto(TilingData* d, A_long x, A_long y, P* out) noexcept {
  try {
    if (!d->HasTile()) return PF_Err_NONE;
    *out = Pattern<P>(*d, x, y);
    return PF_Err_NONE;
  } catch (const AEException& e) {
    return e.code != PF_Err_NONE ? e.code : kAEErr_Framework;
  } catch (...) {
    return kAEErr_Framework;
  }
}

}  // namespace

PF_Pixel PatternPixel(TilingData& data, A_long x, A_long y, const PF_Pixel&) { return Pattern<PF_Pixel>(data, x, y); }
PF_Pixel16 PatternPixel(TilingData& data, A_long x, A_long y, const PF_Pixel16&) {
  return Pattern<PF_Pixel16>(data, x, y);
}

PF_Err PatternPixel8(void* refcon, A_long x, A_long y, PF_Pixel*, PF_Pixel* out) {
  return PatternInto(static_cast<TilingData*>(refcon), x, y, out);
}
PF_Err PatternPixel16(void* refcon, A_long x, A_long y, PF_Pixel16*, PF_Pixel16* out) {
  return PatternInto(static_cast<TilingData*>(refcon), x, y, out);
}

PF_Err ShiftedPatternPixel8(void* refcon, A_long x, A_long y, PF_Pixel*, PF_Pixel* out) {
  const auto* s = static_cast<const ShiftedPattern*>(refcon);
  return PatternInto(s->data, x + s->dx, y + s->dy, out);
}
PF_Err ShiftedPatternPixel16(void* refcon, A_long x, A_long y, PF_Pixel16*, PF_Pixel16* out) {
  const auto* s = static_cast<const ShiftedPattern*>(refcon);
  return PatternInto(s->data, x + s->dx, y + s->dy, out);
}
