// The glyph layout: a run of character codes set along a line with FreeType, each
// character's pen position (26.6) stored in its CharRecord. Nothing is drawn.
#pragma once

#include <cstdint>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "textfx/common/layout/char_record.h"
#include "textfx/common/fonts/font_record.h"

namespace Qor {

// Layout flags.
enum : uint32_t {
  kLayoutKerning = 0x01,     // FT_Get_Kerning and the side-bearing correction (not with fixed advance)
  kLayoutHinting = 0x02,     // hinted glyphs, grid-fitted kerning; else unhinted, unfitted kerning
  kLayoutCharFonts = 0x08,   // each record's face is used when set (and inherited by the next)
  kLayoutCharSizes = 0x10,   // each record's size is used
  kLayoutFixedAdvance = 0x20,  // the pen advances by the font size instead of the glyph's advance
};

// Lays count codes out into records[0 .. count-1], starting at (x, y) pixels (y grows
// downward in the layer; the records hold -y × 64, y up). size: font size in pixels; angle:
// radians, stored in every written record; tracking: pixels added after every character but
// the last. pen_out (optional) receives the final pen (26.6 x, y). Positions are pixels at
// 72 dpi, so one point is one pixel.
//
// A character whose glyph is 0 (missing from the font) is skipped: its record keeps what it
// held and the pen does not move. A kerning pair is never taken across two faces: a change of
// face restarts kerning. The records array grows to count records when it holds fewer
// (added records start as CharRecord::InitNew makes them). count <= 0 lays nothing out.
// Throws what font.Face() throws when the run's font cannot be opened.
void LayoutRun(CharRecordArray& records, FontRecord& font, float x, float y, float size, float angle,
               float tracking, const uint32_t* codes, int64_t count, FT_Vector* pen_out, uint32_t flags);

}  // namespace Qor
