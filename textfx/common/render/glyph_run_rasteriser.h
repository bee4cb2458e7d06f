// The glyph-run rasteriser: one loop that turns each character of a run into a FreeType
// glyph, places it (projectively through its 4x4 transform and the layer's perspective, or
// affinely by the downsample scale and the character's angle), rasterises the part that can
// reach the drawing region and hands it to the painter of the world's depth. The run entries
// of the later effects (plain and with a marked character) are here too.
#pragma once

#include <cstdint>

#include "hostapi/pf_effect.h"
#include "textfx/common/fonts/font_record.h"
#include "textfx/common/render/glyph_painter.h"
#include "textfx/common/render/glyph_placement.h"
#include "textfx/common/render/glyph_run.h"

namespace Qor {

enum class GlyphPlacementKind {
  kProjective,  // record (or run) transform, run origin, perspective of the layer
  kAffine,      // pen + run origin, scaled by the downsample factors, turned by the record's angle
};

// One run to draw. Coordinates are full-resolution pixels of the world (x right, y down from
// its top-left); sx, sy are the downsample factors (0 < s; 1 at full resolution).
struct RunDrawing {
  PF_InData* in_data = nullptr;     // quality, ANSI callbacks for the blur; may be null
  PF_EffectWorld* world = nullptr;  // drawn over its extent_hint (clipped to the world)
  const GlyphRun* run = nullptr;
  float x = 0.0f, y = 0.0f;         // the run origin (the baseline's start)
  float sx = 1.0f, sy = 1.0f;
  FontRecord* font = nullptr;       // the run's font
  const uint32_t* codes = nullptr;  // character codes (see GlyphIndexForCode)
  int64_t count = 0;                // negative: the codes end at the first 0
  uint32_t flags = 0;               // kRunKerning | kRunHinting | kRunMonochrome | kRunFixedWidth
  bool mono_when_low_quality = false;  // adds kRunMonochrome when in_data->quality is PF_Quality_LO
  GlyphPainterSetup painters;       // null hooks: the plain painters
  GlyphPlacementKind placement = GlyphPlacementKind::kAffine;
};

// Draws the run. A null world or font, a world without pixels, an empty drawing region,
// non-positive or non-finite downsample factors, or no codes draw nothing. A character whose
// glyph is 0, or whose size is 0, is not drawn; one whose glyph fails to load, transform or
// rasterise is skipped. Throws what font.Face() throws, and BadAllocation.
void RasteriseRun(const RunDrawing& drawing);

// The affine placement of a character: x, y the run origin in region pixels (full
// resolution, y down), mirrored to y up unless flip; the pen (26.6, y up) is the record's
// (pen_x / 64 + x_off, pen_y / 64 + y_off, pixels) when the run has a record for index, else
// pen; matrix = diag(sx, sy) × rotation by the record's angle (16.16); delta =
// (sx (pen + x), sy (pen + y')) in 26.6.
GlyphPlacement PlaceGlyph(const GlyphRun& run, A_long mirror_height, int flip, const FT_Vector& pen, float x_off,
                          float y_off, float x, float y, float sx, float sy, A_long index);

// The entries of the later effects: the world's extent as drawing region, the 16-bit painter
// for deep worlds. Plain: no marked character. Marked: mark_colour (8-bit, widened for deep
// worlds by (c × 32768) / 255) and the marked index (-1 for none) reach the painters.
// placement chooses the affine rasteriser (default) or the projective one.
void DrawGlyphRunPlain(PF_InData* in_data, PF_EffectWorld* world, const GlyphRun& run, float x, float y, float sx,
                       float sy, FontRecord& font, const uint32_t* codes, int64_t count, uint32_t flags,
                       bool mono_when_low_quality, PaintFn<PF_Pixel> paint8, PaintFn<PF_Pixel16> paint16,
                       void* user = nullptr, GlyphPlacementKind placement = GlyphPlacementKind::kAffine);
void DrawGlyphRunMarked(PF_InData* in_data, PF_EffectWorld* world, const GlyphRun& run, const PF_Pixel& mark_colour,
                        A_long marked_index, float x, float y, float sx, float sy, FontRecord& font,
                        const uint32_t* codes, int64_t count, uint32_t flags, bool mono_when_low_quality,
                        PaintFn<PF_Pixel> paint8, PaintFn<PF_Pixel16> paint16, void* user = nullptr,
                        GlyphPlacementKind placement = GlyphPlacementKind::kAffine);

}  // namespace Qor
