// The painters of the glyph drawing: the Painter record (where and how a glyph is painted
// into the drawing region of a world, one per bit depth), what a paint call receives, and the
// hooks an effect passes to wrap the plain painters with marks or blur.
#pragma once

#include <cstdint>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include "hostapi/pf_types.h"
#include "textfx/common/render/drawn_area.h"
#include "textfx/common/render/glyph_placement.h"
#include "textfx/common/render/glyph_run.h"
#include "textfx/common/threads/parallel_for.h"
#include "textfx/common/memory/scratch_buffer.h"
#include "textfx/common/paths/transform4.h"

namespace Qor {

template <class Pixel>
struct Painter {
  Pixel* origin = nullptr;    // the drawing region's top-left pixel
  A_long rowbytes = 0;        // bytes from one row of the world to the next
  A_long mirror_height = 0;   // full-resolution pixels: region height / sy, truncated
  int flip = 0;               // 0: glyph y grows upward and rows run down (host worlds)
  PF_Pixel marker = {0, 0, 0, 0};  // the marked character's bar colour (8-bit; widened for 16 bits)
  A_long marked_index = -1;   // the marked character, -1 for none
  Cadra_AE_Environ environ;   // the call's in_data and the processor features, for the blur
  ScratchBuffer* scratch[2] = {nullptr, nullptr};  // reused coverage and blur planes (may be null)
  void* user = nullptr;       // an effect's own painter context
  // The region pixels the framework's painters (the blits and the marking bar) wrote.
  DrawnArea drawn;
};

// One glyph handed to a painter.
struct GlyphPaint {
  FT_BitmapGlyph bitmap = nullptr;  // 1-bit or 8-bit gray coverage; null: the glyph lies outside
  const GlyphRun* run = nullptr;
  A_long index = 0;                 // the character's index in the run
  FT_Vector pen = {0, 0};           // the running pen before this character's advance, 26.6
  // The glyph's full transform to region pixels (y up) of the projective drawing, or null.
  const Transform4* transform = nullptr;
  // The glyph's placement by the affine rasteriser, or null.
  const GlyphPlacement* placement = nullptr;
};

// A painter hook: the region is width × height pixels from painter.origin.
template <class Pixel>
using PaintFn = void (*)(Painter<Pixel>& painter, A_long width, A_long height, const GlyphPaint& glyph);

// What a run entry paints with: a hook for each depth (null: the plain painter), the marked
// character and its bar colour, the processor features for the blur, and the effect's data.
struct GlyphPainterSetup {
  PaintFn<PF_Pixel> paint8 = nullptr;
  PaintFn<PF_Pixel16> paint16 = nullptr;
  PF_Pixel marker = {0, 0, 0, 0};
  A_long marked_index = -1;
  A_u_long features = 0;
  void* user = nullptr;
  // When set, takes in the world pixels the run's painters wrote (the framework's painters
  // record their writes; an effect's hook that writes pixels itself does not).
  DrawnArea* drawn = nullptr;
};

// The plain painters: the glyph's coverage composited in the character's colour into the
// region, accumulating premultiplied colour (alpha is coverage, colour channels colour ×
// coverage). A null glyph draws nothing.
void BlitGlyph8(Painter<PF_Pixel>& painter, A_long width, A_long height, FT_BitmapGlyph glyph, const GlyphRun& run,
                A_long index);
void BlitGlyph16(Painter<PF_Pixel16>& painter, A_long width, A_long height, FT_BitmapGlyph glyph,
                 const GlyphRun& run, A_long index);
// The same with the character's colour given (at the painter's depth).
void BlitGlyphColour8(Painter<PF_Pixel>& painter, A_long width, A_long height, FT_BitmapGlyph glyph,
                      const PF_Pixel& colour);
void BlitGlyphColour16(Painter<PF_Pixel16>& painter, A_long width, A_long height, FT_BitmapGlyph glyph,
                       const PF_Pixel16& colour);

// Hook forms of the painters.
void PlainPaint8(Painter<PF_Pixel>& painter, A_long width, A_long height, const GlyphPaint& glyph);
void PlainPaint16(Painter<PF_Pixel16>& painter, A_long width, A_long height, const GlyphPaint& glyph);
// The character's coverage blurred by its blur radii (separable Gaussian, sigma in pixels,
// black outside the glyph) before it is blitted; radii of 0 blit the glyph as it is.
void BlurredBlit8(Painter<PF_Pixel>& painter, A_long width, A_long height, const GlyphPaint& glyph);
void BlurredBlit16(Painter<PF_Pixel16>& painter, A_long width, A_long height, const GlyphPaint& glyph);
// BlurredBlit, then for the marked character a one-pixel bar in the marker colour from the
// glyph's origin up its font size (record size, else run size) on the glyph's own transform.
void MarkingPaint8(Painter<PF_Pixel>& painter, A_long width, A_long height, const GlyphPaint& glyph);
void MarkingPaint16(Painter<PF_Pixel16>& painter, A_long width, A_long height, const GlyphPaint& glyph);

// The character's blur radii (sigma, pixels of the world): the run's pair for index, else its
// default pair; negative radii and NaN count as 0, and radii are held to kMaxBlurSigma, past
// which a glyph's blur is spread too thin to show.
constexpr float kMaxBlurSigma = 1024.0f;
void CharBlurRadii(const GlyphRun& run, A_long index, float* rx, float* ry);

// The character's colour at the painter's depth (per-character colours, else the run's).
PF_Pixel CharColour8(const GlyphRun& run, A_long index);
PF_Pixel16 CharColour16(const GlyphRun& run, A_long index);

}  // namespace Qor
