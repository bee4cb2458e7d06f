#include "imagefx/common/raster/draw_line.h"

#include <cstdint>

#include "imagefx/common/pixels/pixel_traits.h"

namespace {

template <typename P>
void Plot(PF_EffectWorld* w, std::int64_t x, std::int64_t y, const P& p) {
  if (x < 0 || y < 0 || x > w->width - 1 || y > w->height - 1) return;
  WorldRow<P>(w, static_cast<A_long>(y))[x] = p;
}

template <typename P>
void DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, PF_EffectWorld* w, const P& p) {
  if (w == nullptr || w->data == nullptr) return;
  const std::int64_t dx = 2 * (x1 > x0 ? x1 - x0 : x0 - x1);
  const std::int64_t dy = 2 * (y1 > y0 ? y1 - y0 : y0 - y1);
  const std::int64_t sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
  std::int64_t x = x0, y = y0;
  if (dx <= dy) {
    std::int64_t error = dx - (dy >> 1);
    for (;;) {
      Plot(w, x, y, p);
      if (y == y1) break;
      if (error >= 0) {
        error -= dy;
        x += sx;
      }
      y += sy;
      error += dx;
    }
  } else {
    std::int64_t error = dy - (dx >> 1);
    for (;;) {
      Plot(w, x, y, p);
      if (x == x1) break;
      if (error >= 0) {
        error -= dx;
        y += sy;
      }
      x += sx;
      error += dy;
    }
  }
}

}  // namespace

void DrawLine8(A_long x0, A_long y0, A_long x1, A_long y1, PF_EffectWorld* world, const PF_Pixel& pixel) {
  DrawLine<PF_Pixel>(x0, y0, x1, y1, world, pixel);
}

void DrawLine16(A_long x0, A_long y0, A_long x1, A_long y1, PF_EffectWorld* world, const PF_Pixel16& pixel) {
  DrawLine<PF_Pixel16>(x0, y0, x1, y1, world, pixel);
}
