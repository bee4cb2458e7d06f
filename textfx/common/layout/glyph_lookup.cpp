/*
 * Turns character codes into glyph indices and pixel sizes into FreeType sizes, so that layout and
 * drawing agree on both.
 */
#include "textfx/common/layout/glyph_lookup.h"

#include "textfx/common/render/fixed_conversion.h"

namespace Qor {

FT_UInt GlyphIndexForCode(FT_Face face, uint32_t code, bool is_symbol) {
  if (face == nullptr) return 0;
  const uint64_t glyphs = face->num_glyphs > 0 ? static_cast<uint64_t>(face->num_glyphs) : 0;
  // Bit 31 is tested first, so it wins when both marks are set. With 100 glyphs, a rest of 250
  // gives 250 mod 100 + 1 = 51.
  if ((code & kRandomGlyphCode) != 0) {
    if (glyphs == 0) return 1;
    // Index num_glyphs names no glyph: it fails to load and the character is skipped.
    return static_cast<FT_UInt>((code & ~kRandomGlyphCode) % glyphs + 1);
  }
  if ((code & kGlyphIndexCode) != 0) {
    return static_cast<FT_UInt>(code & ~kGlyphIndexCode);
  }
  return FT_Get_Char_Index(face, is_symbol ? code + kSymbolCodeOffset : code);
}

int32_t CharSize26(double size, int32_t fallback) {
  const int32_t size26 = PixelsTo26_6(size, fallback);
  return size26 < 0 ? 0 : size26 > kMaxCharSize26 ? kMaxCharSize26 : size26;
}

void SetCharSize26(FT_Face face, int32_t size26) {
  if (face != nullptr) FT_Set_Char_Size(face, size26, size26, 72, 72);
}

}  // namespace Qor
