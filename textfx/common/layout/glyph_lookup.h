// The rules shared by glyph layout and glyph drawing: which glyph a character code asks for,
// the font size a face is set to (26.6), and FreeType's side-bearing correction.
#pragma once

#include <cstdint>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Qor {

// Character codes as the effects pass them (unsigned 32 bits a character).
constexpr uint32_t kRandomGlyphCode = 0x80000000u;  // bit 31: a random glyph from the rest
constexpr uint32_t kGlyphIndexCode = 0x40000000u;   // bit 30: the rest is a glyph index
constexpr uint32_t kSymbolCodeOffset = 0xF000u;     // added to characters of symbol-map faces

// The glyph index for code in face; 0 means no glyph (missing from the font, or no face).
// Random: (code without bit 31) mod num_glyphs + 1; the one result past the face's last glyph
// (num_glyphs) fails to load, as does the 1 that a face without glyphs gives.
// Glyph index: code without bit 30 (an index past the face fails to load). Character: the
// character map's glyph of code (+ 0xF000 when is_symbol).
FT_UInt GlyphIndexForCode(FT_Face face, uint32_t code, bool is_symbol);

// Font sizes FreeType accepts: 0 to 65535 pixels, in 26.6.
constexpr int32_t kMaxCharSize26 = 65535 * 64;

// size pixels in 26.6, truncated, held to 0..kMaxCharSize26; NaN keeps fallback.
int32_t CharSize26(double size, int32_t fallback);

// FT_Set_Char_Size(face, size26, size26, 72, 72): one point is one pixel. Null face: nothing.
void SetCharSize26(FT_Face face, int32_t size26);

// The pen x correction (26.6) for a glyph whose left-side delta is lsb_delta after one whose
// right-side delta was previous_rsb_delta: d = previous - lsb; -64 when d >= 32, +64 when
// d < -32, else 0.
inline int32_t SideBearingCorrection(FT_Pos previous_rsb_delta, FT_Pos lsb_delta) {
  const FT_Pos d = previous_rsb_delta - lsb_delta;
  return d >= 32 ? -64 : d < -32 ? 64 : 0;
}

}  // namespace Qor
