/*
 * Works out a bordered tile one pixel at a time: positions inside the frame read the tile shifted
 * by the left and top sizes, and frame positions take what the border kind asks for. Both
 * iteration functions hand over to one template, which only reads the request, so pixels may be
 * computed in any order.
 */
#include "imagefx/Mosavel/border_tile.h"

#include <algorithm>

#include "imagefx/common/pixels/pixel_traits.h"

namespace {

template <typename P>
P PixelClamped(const PF_EffectWorld* world, A_long x, A_long y) {
  x = std::clamp<A_long>(x, 0, world->width - 1);
  y = std::clamp<A_long>(y, 0, world->height - 1);
  return WorldRow<P>(world, y)[x];
}

template <typename P>
P BorderedTilePixel(const BorderRequest& r, A_long x, A_long y) {
  using C = typename PixelTraits<P>::Channel;
  // With width 10, left 3 and right 2, columns 0 to 2 and 8 to 9 are border.
  const bool in_border = x < r.left || x > r.width - r.right - 1 || y < r.top || y > r.height - r.bottom - 1;
  // Clamping repeats the tile's edge rows and columns outward ("Edge Pixels").
  const P tile = PixelClamped<P>(r.tile, x - r.left, y - r.top);
  if (!in_border) return tile;
  const P black{static_cast<C>(PixelTraits<P>::kMax), 0, 0, 0};
  switch (r.kind) {
    case kSolidColor:
      return r.colour.Get<P>();
    case kStretchedImage:
      return r.stretched != nullptr && r.stretched->data != nullptr && r.stretched->width > 0 && r.stretched->height > 0
                 ? PixelClamped<P>(r.stretched, x, y)
                 : black;
    case kTiledImage:
      // The tiling pass reads the border layer for these pixels.
      return black;
    // kEdgePixels ends here, since the clamped read already gave its pixel.
    default:
      return tile;
  }
}

}  // namespace

PF_Err BorderedTilePixel8(void* refcon, A_long x, A_long y, PF_Pixel*, PF_Pixel* out) {
  *out = BorderedTilePixel<PF_Pixel>(*static_cast<const BorderRequest*>(refcon), x, y);
  return PF_Err_NONE;
}

PF_Err BorderedTilePixel16(void* refcon, A_long x, A_long y, PF_Pixel16*, PF_Pixel16* out) {
  *out = BorderedTilePixel<PF_Pixel16>(*static_cast<const BorderRequest*>(refcon), x, y);
  return PF_Err_NONE;
}
