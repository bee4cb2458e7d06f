/*
 * Walks a pen along the run and writes its position into a record before moving it on by the
 * glyph's advance. Face, size, previous glyph and right-side delta carry over from one character
 * to the next, so the loop must run in order. The faces it uses are left at the last size set on
 * them.
 */
#include "textfx/common/layout/glyph_layout.h"

#include "textfx/common/render/fixed_conversion.h"
#include "textfx/common/layout/glyph_lookup.h"

namespace Qor {

void LayoutRun(CharRecordArray& records, FontRecord& font, float x, float y, float size, float angle,
               float tracking, const uint32_t* codes, int64_t count, FT_Vector* pen_out, uint32_t flags) {
  FT_Face const run_face = font.Face();
  const bool fixed = (flags & kLayoutFixedAdvance) != 0;
  const bool kerning = (flags & kLayoutKerning) != 0 && !fixed;
  const bool hinting = (flags & kLayoutHinting) != 0;
  const bool char_fonts = (flags & kLayoutCharFonts) != 0;
  const bool char_sizes = (flags & kLayoutCharSizes) != 0;
  const FT_Int32 load_flags = hinting ? (FT_LOAD_NO_BITMAP | FT_LOAD_PEDANTIC)
                                      : (FT_LOAD_NO_BITMAP | FT_LOAD_PEDANTIC | FT_LOAD_NO_HINTING);
  const FT_UInt kerning_mode = hinting ? FT_KERNING_DEFAULT : FT_KERNING_UNFITTED;

  FT_Face face = run_face;
  bool symbol = font.is_symbol;
  int32_t size26 = CharSize26(size, 0);
  float size_px = size;
  SetCharSize26(face, size26);

  // The pen, 26.6, summed in 64 bits and held to 32 on every step.
  int64_t x26 = PixelsTo26_6(x, 0);
  // Records count y upward, so a y of 10 pixels starts the pen at -640; widening to 64 bits first
  // keeps the negation from overflowing.
  int64_t y26 = -static_cast<int64_t>(PixelsTo26_6(y, 0));
  FT_UInt previous = 0;
  FT_Pos previous_rsb = 0;

  if (count > 0 && codes != nullptr) {
    if (records.Count() < count) records.Resize(count);
    CharRecord* const out = records.Data();
    for (int64_t i = 0; i < count; ++i) {
      CharRecord& r = out[i];
      if (char_sizes) {
        size26 = CharSize26(r.size, size26);
        size_px = r.size;
      }
      // A change of face keeps the previous glyph and its right-side delta: the pair across
      // it is kerned in the new face, as stored projects were laid out.
      if (char_fonts) {
        // A record without a face takes the current one and stores it. A newly taken face needs
        // the size set, as FreeType keeps the size per face.
        if (r.face != nullptr) {
          face = r.face;
          symbol = r.is_symbol != 0;
          SetCharSize26(face, size26);
        } else {
          r.face = face;
          if (char_sizes) SetCharSize26(face, size26);
        }
      } else {
        r.face = nullptr;
        if (char_sizes) SetCharSize26(face, size26);
      }
      r.is_symbol = char_fonts && symbol ? 1 : 0;

      const auto write_record = [&] {
        r.pen_x = ClampToInt32(x26);
        r.pen_y = ClampToInt32(y26);
        r.angle = angle;
        r.size = size_px;
        r.transform.Identity();
        r.flag = 0;
      };
      if (face == nullptr) {
        write_record();
        continue;
      }
      const FT_UInt glyph = GlyphIndexForCode(face, codes[i], symbol);
      // Pen, previous glyph and right-side delta stay as they are, so the next character kerns
      // against the one before the gap. A face or size taken from this record still carries on.
      if (glyph == 0) continue;

      if (kerning) {
        if (previous != 0) {
          FT_Vector delta{0, 0};
          if (FT_Get_Kerning(face, previous, glyph, kerning_mode, &delta) == 0) {
            x26 = ClampToInt32(x26 + delta.x);
            y26 = ClampToInt32(y26 + delta.y);
          }
        }
        previous = glyph;
      }
      write_record();

      const bool loaded = FT_Load_Glyph(face, glyph, load_flags) == 0;
      if (loaded && kerning) {
        // This runs after write_record, so the one-pixel correction moves the characters that
        // follow and not this one.
        x26 = ClampToInt32(x26 + SideBearingCorrection(previous_rsb, face->glyph->lsb_delta));
        previous_rsb = face->glyph->rsb_delta;
      }
      if (fixed) {
        // Fixed advance moves the pen even when the glyph failed to load: a size of 20 pixels adds
        // 1280.
        x26 = ClampToInt32(x26 + size26);
      } else if (loaded) {
        x26 = ClampToInt32(x26 + face->glyph->advance.x);
        y26 = ClampToInt32(y26 + face->glyph->advance.y);
      } else {
        continue;  // a glyph that did not load takes no room, tracking included
      }
      if (i + 1 < count) x26 = SaturateToInt32(static_cast<double>(tracking) * 64.0 + static_cast<double>(x26), ClampToInt32(x26));
    }
  }
  // With nothing laid out this is the starting position.
  if (pen_out != nullptr) {
    pen_out->x = ClampToInt32(x26);
    pen_out->y = ClampToInt32(y26);
  }
}

}  // namespace Qor
