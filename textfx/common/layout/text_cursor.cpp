/*
 * Measures a text cursor, rounds positions to whole pixels, decides from a clock whether the
 * cursor is hidden, and fills a clipped box. No state is kept here, but measuring changes the size
 * set on the face and the glyph loaded in it.
 */
#include "textfx/common/layout/text_cursor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "textfx/common/render/fixed_conversion.h"
#include "textfx/common/layout/glyph_lookup.h"
#include "textfx/common/render/pixel_traits.h"

namespace Qor {

namespace {

// The advance (26.6) of code's glyph, 0 when it has none or fails to load.
FT_Pos Advance(FT_Face face, uint32_t code, bool is_symbol, bool hinting) {
  const FT_UInt glyph = GlyphIndexForCode(face, code, is_symbol);
  if (glyph == 0) return 0;
  const FT_Int32 load = FT_LOAD_PEDANTIC | FT_LOAD_NO_BITMAP | (hinting ? 0 : FT_LOAD_NO_HINTING);
  if (FT_Load_Glyph(face, glyph, load) != 0) return 0;
  return face->glyph->advance.x;
}

template <class Pixel>
void FillPixels(PF_EffectWorld& world, const PF_Rect& r, const Pixel& p) {
  // The rectangle must already lie inside the world, as nothing is checked here. Rows are stepped
  // in bytes because rowbytes may exceed the width in pixels.
  for (A_long y = r.top; y < r.bottom; ++y) {
    Pixel* row = reinterpret_cast<Pixel*>(static_cast<char*>(world.data) + int64_t{y} * world.rowbytes);
    std::fill(row + r.left, row + r.right, p);
  }
}

}  // namespace

int32_t CursorWidth26_6(FontRecord& font, float size, bool hinting) {
  FT_Face face = font.face;
  if (face == nullptr) return 0;
  SetCharSize26(face, CharSize26(size, 0));
  FT_Pos w = Advance(face, 't', font.is_symbol, hinting);
  // Bit 31 with nothing else asks for 0 mod num_glyphs + 1, which is glyph 1.
  if (w == 0) w = Advance(face, kRandomGlyphCode, font.is_symbol, hinting);
  if (w == 0 && face->size != nullptr) {
    // The last resort is the smaller of the ascender's height and the widest advance, both at the
    // size set above.
    const FT_Pos ascender = face->size->metrics.ascender;
    w = std::min<FT_Pos>(ascender < 0 ? -ascender : ascender, face->size->metrics.max_advance);
  }
  return ClampToInt32(w);
}

A_long Round26_6(double v26) { return SaturateToInt32((v26 + 32.0) / 64.0, 0); }

A_long RoundPixels(double v) { return SaturateToInt32(v + 0.5, 0); }

bool BlinkOff(double clock) {
  // A negative or NaN clock leaves the cursor on. Otherwise odd whole units are off: 1.4 is off,
  // 2.9 is on.
  if (!(clock >= 0.0)) return false;
  return std::fmod(std::floor(clock), 2.0) == 1.0;
}

PF_Err FillClippedBox(PF_InData* in_data, PF_EffectWorld* world, A_long left, A_long top, A_long right, A_long bottom,
                      const PF_Pixel& colour) {
  if (world == nullptr || world->data == nullptr) return PF_Err_NONE;
  const PF_Rect& hint = world->extent_hint;
  PF_Rect r;
  // Right and bottom are exclusive: with a hint covering a world 12 wide, a box from -5 to 20
  // becomes 0 to 12.
  r.left = std::max({left, hint.left, A_long{0}});
  r.top = std::max({top, hint.top, A_long{0}});
  r.right = std::min({right, hint.right, world->width});
  r.bottom = std::min({bottom, hint.bottom, world->height});
  if (r.left >= r.right || r.top >= r.bottom) return PF_Err_NONE;
  if (in_data != nullptr && in_data->utils != nullptr && in_data->utils->fill != nullptr)
    return in_data->utils->fill(in_data->effect_ref, &colour, &r, world);
  // Without the host's fill the pixels are written directly, the 8-bit colour converted first for
  // a deep world.
  if (PF_WorldIsDeep(world)) FillPixels(*world, r, PixelTraits<PF_Pixel16>::From8(colour));
  else FillPixels(*world, r, colour);
  return PF_Err_NONE;
}

}  // namespace Qor
