// GlyphPlacement: the affine placement of one glyph by the glyph-run rasteriser, a FreeType
// matrix (16.16) and a delta (26.6) applied to the glyph's outline.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Qor {

struct GlyphPlacement {
  FT_Matrix matrix;  // xx, xy, yx, yy in 16.16: downsample scale × rotation by the record's angle
  FT_Vector delta;   // 26.6 pixels of the drawing region, y up
};

}  // namespace Qor
