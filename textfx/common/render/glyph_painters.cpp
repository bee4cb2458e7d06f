// The painters with blur and with the marked-character bar, written once over the pixel type.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "textfx/common/memory/bad_allocation.h"
#include "textfx/common/render/blur.h"
#include "textfx/common/layout/char_record.h"
#include "textfx/common/render/fill_bar.h"
#include "textfx/common/layout/glyph_lookup.h"
#include "textfx/common/render/glyph_painter.h"
#include "textfx/common/render/pixel_traits.h"

namespace Qor {
namespace {

// NaN fails the comparison and so becomes 0 along with negative radii; infinity is held to
// kMaxBlurSigma.
float CleanRadius(float r) { return r > 0.0f ? std::min(r, kMaxBlurSigma) : 0.0f; }

// Overloads on the painter's type let the templates below reach the blit and the bar of their own
// depth without a branch.
void BlitAtDepth(Painter<PF_Pixel>& p, A_long w, A_long h, FT_BitmapGlyph g, const GlyphRun& run, A_long i) {
  BlitGlyph8(p, w, h, g, run, i);
}
void BlitAtDepth(Painter<PF_Pixel16>& p, A_long w, A_long h, FT_BitmapGlyph g, const GlyphRun& run, A_long i) {
  BlitGlyph16(p, w, h, g, run, i);
}
void BarAtDepth(const PF_Pixel& c, A_long x0, A_long x1, A_long y0, A_long y1, A_long w, A_long h,
                Painter<PF_Pixel>& p) {
  FillBar8(c, x0, x1, y0, y1, w, h, p.origin, p.rowbytes);
}
void BarAtDepth(const PF_Pixel16& c, A_long x0, A_long x1, A_long y0, A_long y1, A_long w, A_long h,
                Painter<PF_Pixel16>& p) {
  FillBar16(c, x0, x1, y0, y1, w, h, p.origin, p.rowbytes);
}

// A 1-bit or gray bitmap as one byte a pixel, 0..255, rows top-down, in buffer.
void ExpandCoverage(const FT_Bitmap& bitmap, unsigned char* out) {
  const int64_t w = bitmap.width;
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  // Held to at least 1 so that the division below never divides by zero. With 4 gray levels n is
  // 3, and a sample of 2 becomes 170.
  const int64_t n = mono ? 1 : std::max<int64_t>(1, int64_t{bitmap.num_grays} - 1);
  for (int64_t r = 0; r < bitmap.rows; ++r) {
    const int64_t pitch = bitmap.pitch;
    const unsigned char* src =
        pitch >= 0 ? bitmap.buffer + r * pitch : bitmap.buffer + (int64_t{bitmap.rows} - 1 - r) * -pitch;
    unsigned char* dst = out + r * w;
    for (int64_t c = 0; c < w; ++c) {
      if (mono) dst[c] = (src[c >> 3] & (0x80 >> (c & 7))) != 0 ? 255 : 0;
      else dst[c] = static_cast<unsigned char>(std::min<int64_t>(src[c], n) * 255 / n);
    }
  }
}

// Expands the glyph's coverage to bytes, blurs it into a plane enlarged by a margin on each side,
// and blits the visible part as if it were an ordinary gray glyph. Colour and compositing are
// therefore the same as for a glyph without blur.
template <class Pixel>
void Blurred(Painter<Pixel>& painter, A_long width, A_long height, const GlyphPaint& glyph) {
  FT_BitmapGlyph g = glyph.bitmap;
  if (g == nullptr || glyph.run == nullptr) return;
  const GlyphRun& run = *glyph.run;
  SetBandCount(1);
  float rx = 0, ry = 0;
  CharBlurRadii(run, glyph.index, &rx, &ry);
  const FT_Bitmap& bm = g->bitmap;
  const bool coverage = bm.pixel_mode == FT_PIXEL_MODE_MONO || bm.pixel_mode == FT_PIXEL_MODE_GRAY;
  // With nothing to blur, or a bitmap or region that cannot be used, the plain blit decides what
  // is drawn. A blur along one axis alone still takes the path below.
  if (!coverage || bm.buffer == nullptr || (rx <= 0 && ry <= 0) || width <= 0 || height <= 0) {
    BlitAtDepth(painter, width, height, g, run, glyph.index);
    return;
  }
  ScratchBuffer own[2];
  // The painter's buffers are reused from glyph to glyph when given; otherwise the local pair
  // serves this call and is released on return.
  ScratchBuffer& source_buffer = painter.scratch[0] != nullptr ? *painter.scratch[0] : own[0];
  ScratchBuffer& plane_buffer = painter.scratch[1] != nullptr ? *painter.scratch[1] : own[1];

  // The margin is three sigma, rounded up to whole pixels: rx = 1.5 gives mx = 5, so a glyph 20
  // wide gets a plane 30 wide.
  const int64_t mx = static_cast<int64_t>(painter.environ.Ceil(3.0 * rx));
  const int64_t my = static_cast<int64_t>(painter.environ.Ceil(3.0 * ry));
  const int64_t w = bm.width, h = bm.rows;
  const int64_t plane_w = w + 2 * mx, plane_h = h + 2 * my;
  // The enlarged plane, y up: its top edge is my rows above the glyph's, its left edge mx
  // columns left of it. Only the columns and rows inside the region are kept; the rows the
  // vertical pass reads (the glyph's own) stay in the plane.
  const int64_t plane_left = int64_t{g->left} - mx;
  const int64_t plane_top = int64_t{g->top} + my;
  const int64_t c0 = std::max<int64_t>(0, -plane_left);
  const int64_t c1 = std::min<int64_t>(plane_w, int64_t{width} - plane_left);
  int64_t j0 = 0, j1 = 0;  // visible plane rows
  if (painter.flip) {
    // Plane row j falls on region row base - j. With plane_top = 12 and height = 10, base is 11,
    // so j starts at 2 (region row 9) and ends with 11 (region row 0).
    const int64_t base = plane_top - 1;  // region row of plane row 0; rows run upward
    j0 = std::max<int64_t>(0, base - height + 1);
    j1 = std::min<int64_t>(plane_h, base + 1);
  } else {
    // Here plane row j falls on region row base + j, the same mapping as in BlitCoverage. A base
    // of -4 hides the first four plane rows.
    const int64_t base = int64_t{height} - 1 - plane_top;
    j0 = std::max<int64_t>(0, -base);
    j1 = std::min<int64_t>(plane_h, int64_t{height} - base);
  }
  // A plane wholly outside the region ends here, before any buffer is reserved.
  if (c0 >= c1 || j0 >= j1) return;
  // Widens the visible rows to take in the glyph's own, my .. my + h - 1. With my = 5, h = 10 and
  // visible rows 12..19, the plane keeps rows 5..19.
  const int64_t d0 = std::min(j0, my), d1 = std::max(j1, my + h);

  auto* source = static_cast<unsigned char*>(source_buffer.Reserve(CheckedBytes(w, h)));
  ExpandCoverage(bm, source);
  const int64_t dest_w = c1 - c0, dest_h = d1 - d0;
  // One reservation holds two planes of equal size, the result first and the intermediate pass
  // after it; the checked sums guard the doubled size.
  const int64_t plane_bytes = CheckedBytes(dest_w, dest_h);
  auto* planes = static_cast<unsigned char*>(plane_buffer.Reserve(CheckedAddBytes(plane_bytes, plane_bytes)));
  unsigned char* destination = planes;
  unsigned char* intermediate = planes + plane_bytes;
  // Both rectangles are in coordinates of the enlarged plane: the glyph sits mx, my in from its
  // corner, and the destination is the part of the plane that is kept.
  const Cadra_Rect source_rect{static_cast<A_long>(mx), static_cast<A_long>(mx + w), static_cast<A_long>(my),
                               static_cast<A_long>(my + h)};
  const Cadra_Rect destination_rect{static_cast<A_long>(c0), static_cast<A_long>(c1), static_cast<A_long>(d0),
                                    static_cast<A_long>(d1)};
  Cadra_Blur blur(painter.environ, source, destination, intermediate, static_cast<A_long>(w),
                  static_cast<A_long>(dest_w), source_rect, destination_rect, rx, static_cast<A_long>(dest_w), ry);
  blur.Run();

  // The visible rows of the blurred plane as an 8-bit gray glyph.
  FT_BitmapGlyphRec blurred = *g;
  // The shallow copy leaves the caller's glyph untouched, and its bitmap points into plane_buffer,
  // so it is valid only until that buffer is reused. Left and top move with the columns and rows
  // cut off: plane_left = -4 gives c0 = 4 and a left of 0.
  blurred.left = static_cast<FT_Int>(plane_left + c0);
  blurred.top = static_cast<FT_Int>(plane_top - j0);
  blurred.bitmap.width = static_cast<unsigned>(dest_w);
  blurred.bitmap.rows = static_cast<unsigned>(j1 - j0);
  blurred.bitmap.pitch = static_cast<int>(dest_w);
  // Skips the rows kept just for the vertical pass, so the bitmap starts at the first visible row.
  blurred.bitmap.buffer = destination + (j0 - d0) * dest_w;
  // The blit divides by num_grays - 1, so 256 makes a blurred value of 255 full coverage.
  blurred.bitmap.num_grays = 256;
  blurred.bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  BlitAtDepth(painter, width, height, &blurred, run, glyph.index);
}

// Paints the glyph first so that the bar lies on top of it. The bar does not depend on the bitmap:
// a marked character whose glyph is null can still get one.
template <class Pixel>
void Marking(Painter<Pixel>& painter, A_long width, A_long height, const GlyphPaint& glyph) {
  Blurred(painter, width, height, glyph);
  // The sign test keeps a marked_index of -1 from matching a glyph whose index is also negative.
  if (glyph.run == nullptr || glyph.index != painter.marked_index || painter.marked_index < 0) return;
  const GlyphRun& run = *glyph.run;
  float size = run.size;
  // The record's size wins over the run's, so the bar follows the size of the marked character
  // itself; an index past the records falls back to run.size.
  if (run.records != nullptr && glyph.index < run.records->Count()) size = (*run.records)[glyph.index].size;
  // The glyph's origin and the point its font size above it (26.6, glyph y up).
  FT_Vector p0{0, 0};
  FT_Vector p1{0, static_cast<FT_Pos>(CharSize26(size, 0))};
  if (glyph.transform != nullptr) {
    // A bar with an end at or behind the viewer is not drawn.
    if (!glyph.transform->ProjectPoint26_6(p0) || !glyph.transform->ProjectPoint26_6(p1)) return;
  } else if (glyph.placement != nullptr) {
    // FT_Vector_Transform applies just the 2x2 matrix, so the delta is added afterwards; added
    // before, it would be scaled and rotated too.
    for (FT_Vector* p : {&p0, &p1}) {
      FT_Vector_Transform(p, &glyph.placement->matrix);
      p->x += glyph.placement->delta.x;
      p->y += glyph.placement->delta.y;
    }
  } else {
    // Without a transform or a placement there is no way to position the bar, so none is drawn.
    return;
  }
  // Region pixels, y up, to rows of the world.
  auto row = [&](FT_Pos y) {
    // From 26.6 to whole pixels, then to a row: y = 640 is pixel 10, which is row 89 in a host
    // region 100 high. The clamp matters because FT_Pos can be wider than A_long.
    const int64_t py = y / 64;
    const int64_t r = painter.flip ? py : int64_t{height} - 1 - py;
    return static_cast<A_long>(std::clamp<int64_t>(r, INT32_MIN, INT32_MAX));
  };
  auto col = [](FT_Pos x) { return static_cast<A_long>(std::clamp<int64_t>(x / 64, INT32_MIN, INT32_MAX)); };
  // The bar keeps within the box of its end points.
  const A_long x0 = col(p0.x), x1 = col(p1.x), y0 = row(p0.y), y1 = row(p1.y);
  // The bar fill does not record its writes, so its box is added here. The + 1 turns the inclusive
  // end points into the half-open bounds Add takes, and clipping to the region can leave an empty
  // box, which Add drops.
  painter.drawn.Add(std::max<int64_t>(std::min(x0, x1), 0), std::max<int64_t>(std::min(y0, y1), 0),
                    std::min<int64_t>(int64_t{std::max(x0, x1)} + 1, width),
                    std::min<int64_t>(int64_t{std::max(y0, y1)} + 1, height));
  BarAtDepth(PixelTraits<Pixel>::From8(painter.marker), x0, x1, y0, y1, width, height, painter);
}

}  // namespace

void CharBlurRadii(const GlyphRun& run, A_long index, float* rx, float* ry) {
  // Two floats a character, so index 3 reads floats 6 and 7; the index is widened before doubling
  // so that it cannot overflow. The array's length is not checked.
  const float* pair = run.blur != nullptr ? run.blur + 2 * int64_t{index} : run.blur_default;
  *rx = CleanRadius(pair[0]);
  *ry = CleanRadius(pair[1]);
}

void BlurredBlit8(Painter<PF_Pixel>& painter, A_long width, A_long height, const GlyphPaint& glyph) {
  Blurred(painter, width, height, glyph);
}
void BlurredBlit16(Painter<PF_Pixel16>& painter, A_long width, A_long height, const GlyphPaint& glyph) {
  Blurred(painter, width, height, glyph);
}
void MarkingPaint8(Painter<PF_Pixel>& painter, A_long width, A_long height, const GlyphPaint& glyph) {
  Marking(painter, width, height, glyph);
}
void MarkingPaint16(Painter<PF_Pixel16>& painter, A_long width, A_long height, const GlyphPaint& glyph) {
  Marking(painter, width, height, glyph);
}

}  // namespace Qor
