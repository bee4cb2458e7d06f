// CharRecord: one laid-out character of a text run, filled by the glyph layout, animated by
// the effects' renders and read by the glyph drawing; held in a CharRecordArray.
#pragma once

#include <cstdint>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "textfx/common/memory/record_array.h"
#include "textfx/common/paths/transform4.h"

namespace Qor {

struct CharRecord {
  int32_t pen_x;          // pen x, 26.6 pixels at 72 dpi
  int32_t pen_y;          // pen y, 26.6; y grows upward (a run laid out at y starts at -y × 64)
  float angle;            // the character's rotation, radians (counter-clockwise, y up)
  float size;             // font size, pixels (one point is one pixel at 72 dpi)
  Transform4 transform;   // the character's own transform; the layout resets it to the identity
  FT_Face face;           // the face of this character (per-character fonts), or null: the run's
  uint8_t is_symbol;      // the face uses a symbol character map (codes + 0xF000)
  uint8_t flag;           // the effects' per-character mark; cleared by the layout

  // A record that an array adds: face null and flag 0 as the layout expects, and the other
  // fields zero (size 0, angle 0) with an identity transform, so that a record the layout
  // skipped (a character missing from the font) never holds undefined values.
  static void InitNew(CharRecord& r) {
    r.pen_x = 0;
    r.pen_y = 0;
    r.angle = 0.0f;
    r.size = 0.0f;
    r.transform.Identity();
    r.face = nullptr;
    r.is_symbol = 0;
    r.flag = 0;
  }
};

}  // namespace Qor
