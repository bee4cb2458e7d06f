// DrawGlyphRun: the glyph drawing of the first text effects, each character moved through
// its own 4x4 transform and the layer's perspective, painted by the effect's painters.
#pragma once

#include <cstdint>

#include "hostapi/pf_effect.h"
#include "textfx/common/fonts/font_record.h"
#include "textfx/common/render/glyph_painter.h"
#include "textfx/common/render/glyph_run.h"

namespace Qor {

// Draws count codes (negative: up to the first 0 code) of run into world's extent. x, y: the
// run origin, full-resolution pixels of the world; sx, sy: the downsample factors. flags:
// kRunKerning, kRunHinting, kRunMonochrome, kRunFixedWidth; mono_when_low_quality adds
// kRunMonochrome at PF_Quality_LO. painters: the hooks (null hooks: plain painters), the
// marked character, the processor features. See RasteriseRun for what is not drawn.
void DrawGlyphRun(PF_InData* in_data, PF_EffectWorld* world, const GlyphRun& run, float x, float y, float sx, float sy,
                  FontRecord& font, const uint32_t* codes, int64_t count, uint32_t flags, bool mono_when_low_quality,
                  const GlyphPainterSetup& painters = GlyphPainterSetup{});

}  // namespace Qor
