/*
 * Packs the arguments of one run into a RunDrawing and hands it to RasteriseRun, which does the
 * drawing; nothing is checked or painted here.
 */
#include "textfx/common/render/glyph_drawing.h"

#include "textfx/common/render/glyph_run_rasteriser.h"

namespace Qor {

void DrawGlyphRun(PF_InData* in_data, PF_EffectWorld* world, const GlyphRun& run, float x, float y, float sx, float sy,
                  FontRecord& font, const uint32_t* codes, int64_t count, uint32_t flags, bool mono_when_low_quality,
                  const GlyphPainterSetup& painters) {
  RunDrawing d;
  d.in_data = in_data;
  d.world = world;
  d.run = &run;
  d.x = x;
  d.y = y;
  d.sx = sx;
  d.sy = sy;
  d.font = &font;
  d.codes = codes;
  d.count = count;
  d.flags = flags;
  d.mono_when_low_quality = mono_when_low_quality;
  d.painters = painters;
  // The one field not taken from the caller: it selects projective placement, so glyphs go through
  // 4x4 transforms.
  d.placement = GlyphPlacementKind::kProjective;
  RasteriseRun(d);
}

}  // namespace Qor
