// The plain glyph painters: coverage bitmaps composited in a colour into a world's rows,
// written once over the pixel type.
#include <algorithm>
#include <cstdint>

#include "textfx/common/render/glyph_painter.h"
#include "textfx/common/render/pixel_traits.h"

namespace Qor {
namespace {

// The bitmap row r counted from the glyph's top row, whatever the sign of the pitch.
const unsigned char* BitmapRow(const FT_Bitmap& bitmap, int64_t r) {
  // With a negative pitch the buffer starts at the bottom row, so row r is reached from the far
  // end: with 3 rows and pitch -8, row 0 lies at byte 16 and row 2 at byte 0.
  const int64_t pitch = bitmap.pitch;
  return pitch >= 0 ? bitmap.buffer + r * pitch : bitmap.buffer + (int64_t{bitmap.rows} - 1 - r) * -pitch;
}

template <class Pixel>
void BlitCoverage(Painter<Pixel>& painter, A_long width, A_long height, FT_BitmapGlyph glyph, const Pixel& colour) {
  using Traits = PixelTraits<Pixel>;
  using Channel = typename Traits::Channel;
  // Tested before glyph->bitmap is read; an empty region draws nothing.
  if (glyph == nullptr || painter.origin == nullptr || width <= 0 || height <= 0) return;
  const FT_Bitmap& bitmap = glyph->bitmap;
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  // Pixel modes other than 1-bit and gray are skipped, since the loop below can read just these
  // two layouts.
  if (bitmap.buffer == nullptr || (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)) return;
  // Gray samples run 0..N; a bitmap with one gray level holds no coverage.
  const int64_t n = mono ? 1 : int64_t{bitmap.num_grays} - 1;
  if (n <= 0) return;

  // The products below are formed in 64 bits, so 16-bit channels multiplied together cannot
  // overflow before the division by M.
  constexpr int64_t M = Traits::kMax;
  const int64_t a = colour.alpha;
  const int64_t left = glyph->left;
  // Bitmap columns that land inside the region. With left = -3, a bitmap 10 wide and a region 5
  // wide, col0 = 3 and col1 = 8, so columns 3..7 go to region columns 0..4.
  const int64_t col0 = std::max<int64_t>(0, -left);
  const int64_t col1 = std::min<int64_t>(bitmap.width, int64_t{width} - left);
  if (col0 >= col1) return;
  // The rows the bitmap reaches: top - rows .. top - 1 (flip), else from height - 1 - top down.
  const int64_t first_row = painter.flip ? int64_t{glyph->top} - bitmap.rows : int64_t{height} - 1 - glyph->top;
  // Records the clipped box of the whole bitmap, pixels without coverage included. If all its rows
  // lie outside the region, top is not below bottom and Add ignores the rectangle.
  painter.drawn.Add(left + col0, std::max<int64_t>(first_row, 0), left + col1,
                    std::min<int64_t>(first_row + bitmap.rows, height));
  for (int64_t r = 0; r < bitmap.rows; ++r) {
    // Host worlds (flip 0): the top row at row height - 1 - top, the rest below it.
    const int64_t y = painter.flip ? int64_t{glyph->top} - 1 - r : int64_t{height} - 1 - glyph->top + r;
    if (y < 0 || y >= height) continue;
    const unsigned char* src = BitmapRow(bitmap, r);
    Pixel* row = reinterpret_cast<Pixel*>(reinterpret_cast<char*>(painter.origin) + y * int64_t{painter.rowbytes});
    for (int64_t c = col0; c < col1; ++c) {
      Pixel& d = row[left + c];
      if (mono) {
        // Bits run from the high end of each byte: column 10 is bit 0x20 of byte 1.
        if ((src[c >> 3] & (0x80 >> (c & 7))) == 0) continue;
        const int64_t f = M - a;
        // The destination is premultiplied and the colour is straight, so the colour is multiplied
        // by a here. For M = 255, a = 128 and red 200 over an empty pixel, alpha becomes 128 and
        // red 100. An opaque colour gives f = 0 and replaces the pixel.
        d.alpha = static_cast<Channel>((d.alpha * f + a * M) / M);
        d.red = static_cast<Channel>((d.red * f + a * colour.red) / M);
        d.green = static_cast<Channel>((d.green * f + a * colour.green) / M);
        d.blue = static_cast<Channel>((d.blue * f + a * colour.blue) / M);
      } else {
        // A sample above the bitmap's top gray level counts as full coverage, which keeps k at or
        // below a and M - k from going negative.
        const int64_t v = std::min<int64_t>(src[c], n);
        if (v == 0) continue;
        // k is the colour's alpha weighted by coverage: a = 128 at half coverage, v = 2 of n = 4,
        // gives k = 64. It fades the old pixel and scales the new colour, so the sums stay
        // premultiplied.
        const int64_t k = a * v / n;
        d.alpha = static_cast<Channel>(((M - k) * d.alpha + a * (v * M / n)) / M);
        d.red = static_cast<Channel>(((M - k) * d.red + k * colour.red) / M);
        d.green = static_cast<Channel>(((M - k) * d.green + k * colour.green) / M);
        d.blue = static_cast<Channel>(((M - k) * d.blue + k * colour.blue) / M);
      }
    }
  }
}

}  // namespace

// Colours of the painter's own depth come first, and the run colour is the last resort. The index
// is not checked against the arrays, so the caller must keep it within them.
PF_Pixel CharColour8(const GlyphRun& run, A_long index) {
  if (run.colours != nullptr) return run.colours[index];
  if (run.colours16 != nullptr) return PixelTraits<PF_Pixel>::From16(run.colours16[index]);
  return run.colour;
}

// The order is the reverse of CharColour8: 16-bit colours are used unchanged if present, otherwise
// the 8-bit ones or the run colour are widened.
PF_Pixel16 CharColour16(const GlyphRun& run, A_long index) {
  if (run.colours16 != nullptr) return run.colours16[index];
  return PixelTraits<PF_Pixel16>::From8(run.colours != nullptr ? run.colours[index] : run.colour);
}

void BlitGlyphColour8(Painter<PF_Pixel>& painter, A_long width, A_long height, FT_BitmapGlyph glyph,
                      const PF_Pixel& colour) {
  BlitCoverage(painter, width, height, glyph, colour);
}

void BlitGlyphColour16(Painter<PF_Pixel16>& painter, A_long width, A_long height, FT_BitmapGlyph glyph,
                       const PF_Pixel16& colour) {
  BlitCoverage(painter, width, height, glyph, colour);
}

// The null test comes before the call because CharColour8 would otherwise look up the colour at
// index before BlitCoverage sees the glyph.
void BlitGlyph8(Painter<PF_Pixel>& painter, A_long width, A_long height, FT_BitmapGlyph glyph, const GlyphRun& run,
                A_long index) {
  if (glyph != nullptr) BlitCoverage(painter, width, height, glyph, CharColour8(run, index));
}

void BlitGlyph16(Painter<PF_Pixel16>& painter, A_long width, A_long height, FT_BitmapGlyph glyph,
                 const GlyphRun& run, A_long index) {
  if (glyph != nullptr) BlitCoverage(painter, width, height, glyph, CharColour16(run, index));
}

// Adapts the blit to the hook signature; the pen, transform and placement in glyph are not used.
// The run is tested because it is dereferenced here, while a null bitmap is left to BlitGlyph8.
void PlainPaint8(Painter<PF_Pixel>& painter, A_long width, A_long height, const GlyphPaint& glyph) {
  if (glyph.run != nullptr) BlitGlyph8(painter, width, height, glyph.bitmap, *glyph.run, glyph.index);
}

void PlainPaint16(Painter<PF_Pixel16>& painter, A_long width, A_long height, const GlyphPaint& glyph) {
  if (glyph.run != nullptr) BlitGlyph16(painter, width, height, glyph.bitmap, *glyph.run, glyph.index);
}

}  // namespace Qor
