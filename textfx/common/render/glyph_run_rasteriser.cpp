/*
 * Draws a run of character codes into an effect world, glyph by glyph. The two entry functions
 * pack their arguments into a RunDrawing, which RasteriseRun checks and clips before it picks the
 * pixel depth for RunLoop. The loop carries a 26.6 pen and the current face, size and symbol flag,
 * which character records may change. It copies, places, clips and rasterises each outline, then
 * calls the painter. Geometry is y up, relative to the region's corner. One scratch buffer holds
 * the bits of successive glyphs, so a bitmap is good only during its paint call.
 */
#include "textfx/common/render/glyph_run_rasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_BITMAP_H

#include "textfx/common/memory/bad_allocation.h"
#include "textfx/common/layout/char_record.h"
#include "textfx/common/render/fixed_conversion.h"
#include "textfx/common/layout/glyph_lookup.h"
#include "textfx/common/render/pixel_traits.h"
#include "textfx/common/memory/scratch_buffer.h"

namespace Qor {
namespace {

// Frees a glyph copy on every way out.
class GlyphGuard {
 public:
  GlyphGuard() = default;
  ~GlyphGuard() {
    if (glyph_ != nullptr) FT_Done_Glyph(glyph_);
  }
  // Copying is off because two guards would free the same glyph.
  GlyphGuard(const GlyphGuard&) = delete;
  GlyphGuard& operator=(const GlyphGuard&) = delete;
  // FT_Get_Glyph writes through this pointer without freeing an earlier glyph, so a guard takes
  // one glyph only.
  FT_Glyph* out() { return &glyph_; }
  FT_Glyph get() const { return glyph_; }

 private:
  FT_Glyph glyph_ = nullptr;
};

// The drawing region: the world's extent, clipped to the world (pixels).
struct Region {
  A_long left = 0, top = 0, width = 0, height = 0;
};

Region RegionOf(const PF_EffectWorld& world) {
  Region r;
  const A_long left = std::clamp<A_long>(world.extent_hint.left, 0, std::max<A_long>(world.width, 0));
  const A_long top = std::clamp<A_long>(world.extent_hint.top, 0, std::max<A_long>(world.height, 0));
  // The lower bound is left, so the width cannot be negative, and the upper bound is at least
  // left, as std::clamp requires. An extent of 150..200 in a world 100 wide gives left 100, right
  // 100 and width 0.
  const A_long right = std::clamp<A_long>(world.extent_hint.right, left, std::max<A_long>(world.width, left));
  const A_long bottom = std::clamp<A_long>(world.extent_hint.bottom, top, std::max<A_long>(world.height, top));
  r.left = left;
  r.top = top;
  r.width = right - left;
  r.height = bottom - top;
  return r;
}

// Rasterises the part of an outline glyph (region pixels, y up, 26.6) that lies within
// margin pixels of the region, into buffer; false when nothing is left or FreeType fails.
// Only that part is ever allocated, so a glyph far larger than the layer costs no more than
// the layer.
bool RasteriseClipped(FT_Glyph glyph, const FT_BBox& box, A_long width, A_long height, int64_t margin, bool mono,
                      ScratchBuffer& buffer, FT_BitmapGlyphRec* out) {
  // The box is cut in 64 bits. With width 100 and margin 2, a box of -50..300 becomes -2..102, so
  // w is 104.
  const int64_t x0 = std::max<int64_t>(box.xMin, -margin);
  const int64_t y0 = std::max<int64_t>(box.yMin, -margin);
  const int64_t x1 = std::min<int64_t>(box.xMax, int64_t{width} + margin);
  const int64_t y1 = std::min<int64_t>(box.yMax, int64_t{height} + margin);
  if (x0 >= x1 || y0 >= y1) return false;
  const int64_t w = x1 - x0, h = y1 - y0;
  // Monochrome rows hold one bit per pixel, rounded up to whole bytes: 13 pixels take 2 bytes.
  const int64_t pitch = mono ? (w + 7) / 8 : w;
  const int64_t bytes = CheckedBytes(pitch, h);
  auto* data = static_cast<unsigned char*>(buffer.Reserve(bytes));
  // The buffer may still hold the previous glyph, and FreeType draws into a caller's bitmap
  // without clearing it first.
  std::memset(data, 0, static_cast<size_t>(bytes));

  FT_Outline& outline = reinterpret_cast<FT_OutlineGlyph>(glyph)->outline;
  // Moves the clipped box's lower left corner to the bitmap's origin, in whole pixels so that the
  // antialiasing does not change. An x0 of -2 moves the outline by +128 units. The outline is
  // altered in place, so the caller must pass a copy it no longer needs unshifted.
  FT_Outline_Translate(&outline, static_cast<FT_Pos>(-x0 * 64), static_cast<FT_Pos>(-y0 * 64));
  FT_Bitmap bitmap;
  FT_Bitmap_Init(&bitmap);
  bitmap.width = static_cast<unsigned>(w);
  bitmap.rows = static_cast<unsigned>(h);
  bitmap.pitch = static_cast<int>(pitch);
  bitmap.buffer = data;
  bitmap.num_grays = mono ? 2 : 256;
  bitmap.pixel_mode = mono ? FT_PIXEL_MODE_MONO : FT_PIXEL_MODE_GRAY;
  if (FT_Outline_Get_Bitmap(glyph->library, &outline, &bitmap) != 0) return false;

  std::memset(out, 0, sizeof(*out));
  out->root.library = glyph->library;
  out->root.format = FT_GLYPH_FORMAT_BITMAP;
  // left and top put the bitmap back where the shift took it from. The pitch is positive, so the
  // first row is the top one and top is y1. The pixels still belong to buffer; out only points at
  // them.
  out->left = static_cast<FT_Int>(x0);
  out->top = static_cast<FT_Int>(y1);
  out->bitmap = bitmap;
  return true;
}

// The run loop at one depth.
template <class Pixel>
void RunLoop(const RunDrawing& d, const Region& region, PaintFn<Pixel> paint) {
  const GlyphRun& run = *d.run;
  Painter<Pixel> painter;
  // The offset is counted in bytes, since rowbytes is, and in 64 bits so that a large world does
  // not overflow it.
  painter.origin = reinterpret_cast<Pixel*>(static_cast<char*>(d.world->data) +
                                            int64_t{region.top} * d.world->rowbytes +
                                            int64_t{region.left} * static_cast<int64_t>(sizeof(Pixel)));
  painter.rowbytes = d.world->rowbytes;
  // The region's height, not the world's: the region's rows are what the painters address.
  painter.mirror_height = SaturateToInt32(static_cast<double>(region.height) / d.sy, 0);
  painter.flip = 0;
  painter.marker = d.painters.marker;
  painter.marked_index = d.painters.marked_index;
  painter.environ.in_data = d.in_data;
  painter.environ.features = d.painters.features;
  painter.user = d.painters.user;
  ScratchBuffer coverage, planes, glyph_bits;
  painter.scratch[0] = &coverage;
  painter.scratch[1] = &planes;

  uint32_t flags = d.flags;
  if (d.mono_when_low_quality && d.in_data != nullptr && d.in_data->quality == PF_Quality_LO) flags |= kRunMonochrome;
  const bool fixed = (flags & kRunFixedWidth) != 0;
  // Fixed width switches off both pair kerning and the side bearing correction below.
  const bool kerning = (flags & kRunKerning) != 0 && !fixed;
  const bool mono = (flags & kRunMonochrome) != 0;
  // Outlines are needed by both placements, so embedded bitmaps are never taken.
  const FT_Int32 load_flags =
      FT_LOAD_PEDANTIC | FT_LOAD_NO_BITMAP | ((flags & kRunHinting) != 0 ? 0 : FT_LOAD_NO_HINTING);

  const CharRecordArray* records = run.records;
  int64_t count = d.count;
  if (count < 0) {
    // With records the scan for the closing 0 stops at the record count; without them the codes
    // must contain that 0.
    const int64_t limit = records != nullptr ? records->Count() : INT64_MAX;
    count = 0;
    while (count < limit && d.codes[count] != 0) ++count;
  }
  // A count given by the caller is cut as well, because the loop indexes the records by character.
  if (records != nullptr) count = std::min<int64_t>(count, records->Count());

  FT_Face face = d.font->Face();
  bool symbol = d.font->is_symbol;
  int32_t size26 = CharSize26(run.size, 0);
  SetCharSize26(face, size26);

  // The run origin in region pixels (full resolution), y mirrored to y up.
  const double ox = static_cast<double>(d.x) - region.left / static_cast<double>(d.sx);
  // The region's corner is in downsampled pixels while d.y is at full resolution. With top 50 and
  // sy 0.5 the corner is at 100, so a y of 120 becomes 20.
  const double oy = static_cast<double>(d.y) - region.top / static_cast<double>(d.sy);
  // With a mirror height of 100, row 0 becomes 99 and row 99 becomes 0.
  auto mirror = [&](double v) { return painter.flip ? v : painter.mirror_height - 1 - v; };

  FT_Vector pen{0, 0};
  FT_UInt previous = 0;
  FT_Pos previous_rsb = 0;
  const int32_t tracking26 = PixelsTo26_6(run.tracking, 0);
  for (int64_t i = 0; i < count; ++i) {
    const CharRecord* record = records != nullptr ? &(*records)[i] : nullptr;
    // As in the layout, a change of face keeps the previous glyph and right-side delta.
    if (record != nullptr) {
      size26 = CharSize26(record->size, size26);
      // A record without a face keeps the face and symbol flag of the last record that had one,
      // not those of the run's font. The two change together because the glyph lookup uses both.
      if (record->face != nullptr) {
        face = record->face;
        symbol = record->is_symbol != 0;
      }
      SetCharSize26(face, size26);
    }
    if (face == nullptr) continue;
    const FT_UInt glyph_index = GlyphIndexForCode(face, d.codes[i], symbol);
    // Leaves before the kerning state and the pen are touched, so a character without a glyph
    // takes no room, even at fixed width, and its neighbours kern as a pair.
    if (glyph_index == 0) continue;

    if (kerning) {
      if (previous != 0) {
        FT_Vector delta{0, 0};
        if (FT_Get_Kerning(face, previous, glyph_index, FT_KERNING_DEFAULT, &delta) == 0) {
          // Adds in 64 bits and then clamps, so a very long run stops at the limit instead of
          // wrapping round.
          pen.x = ClampToInt32(int64_t{pen.x} + delta.x);
          pen.y = ClampToInt32(int64_t{pen.y} + delta.y);
        }
      }
      previous = glyph_index;
    }
    // A character of size 0 (an effect hides it so) is not drawn.
    const bool loaded = size26 > 0 && FT_Load_Glyph(face, glyph_index, load_flags) == 0;
    // The deltas come from the loaded slot, so this has to follow the load; it comes before
    // placement so that this glyph moves too.
    if (loaded && kerning) {
      pen.x = ClampToInt32(int64_t{pen.x} + SideBearingCorrection(previous_rsb, face->glyph->lsb_delta));
      previous_rsb = face->glyph->rsb_delta;
    }

    if (loaded) {
      GlyphGuard glyph;
      // FT_Get_Glyph refuses a slot whose advance reaches 32768 pixels (it keeps advances in
      // 16.16); the copy's advance is never read, so the slot's is set aside meanwhile.
      const FT_Vector advance = face->glyph->advance;
      face->glyph->advance = FT_Vector{0, 0};
      const FT_Error got = FT_Get_Glyph(face->glyph, glyph.out());
      // Put back before the result is checked, because the pen's advance below reads it whether or
      // not the copy succeeded.
      face->glyph->advance = advance;
      if (got == 0 && glyph.get()->format == FT_GLYPH_FORMAT_OUTLINE) {
        Transform4 m;
        GlyphPlacement placement{};
        bool placed = false;
        if (d.placement == GlyphPlacementKind::kProjective) {
          // m is a copy, so the translations and perspective below do not build up in the record
          // or the run.
          m = record != nullptr ? record->transform : run.transform;
          // Without records the running pen places the glyph (records carry their position
          // in their transform).
          if (record == nullptr) m.Translate(pen.x / 64.0f, pen.y / 64.0f, 0.0f);
          m.Translate(static_cast<float>(ox), static_cast<float>(mirror(oy)), 0.0f);
          // The centre gets the same region offset and mirroring as the run origin, so both are in
          // one coordinate space.
          m.ApplyPerspective(static_cast<float>(run.centre_x - region.left / static_cast<double>(d.sx)),
                             static_cast<float>(mirror(run.centre_y - region.top / static_cast<double>(d.sy))),
                             run.distance, d.sx, d.sy);
          placed = m.TransformOutline(glyph.get()) == 0;
        } else {
          // oy goes in unmirrored here, unlike in the projective branch, because PlaceGlyph
          // mirrors it itself.
          placement = PlaceGlyph(run, painter.mirror_height, painter.flip, pen, 0.0f, 0.0f, static_cast<float>(ox),
                                 static_cast<float>(oy), d.sx, d.sy, static_cast<A_long>(i));
          placed = FT_Glyph_Transform(glyph.get(), &placement.matrix, &placement.delta) == 0;
        }
        if (placed) {
          GlyphPaint paint_info;
          paint_info.run = &run;
          paint_info.index = static_cast<A_long>(i);
          paint_info.pen = pen;
          paint_info.transform = d.placement == GlyphPlacementKind::kProjective ? &m : nullptr;
          paint_info.placement = d.placement == GlyphPlacementKind::kAffine ? &placement : nullptr;
          FT_BBox box;
          FT_Glyph_Get_CBox(glyph.get(), FT_GLYPH_BBOX_PIXELS, &box);
          const bool inside = box.xMax > 0 && box.yMax > 0 && box.xMin < region.width && box.yMin < region.height;
          FT_BitmapGlyphRec bitmap;
          if (inside) {
            float rx = 0, ry = 0;
            CharBlurRadii(run, static_cast<A_long>(i), &rx, &ry);
            // Blur can carry ink in from beyond the region's edge, so three times the larger
            // radius is kept, plus 2 pixels. Radii of 1.5 and 4 give 12 + 2 = 14.
            const int64_t margin = static_cast<int64_t>(std::ceil(3.0 * std::max(rx, ry))) + 2;
            if (RasteriseClipped(glyph.get(), box, region.width, region.height, margin, mono, glyph_bits, &bitmap)) {
              paint_info.bitmap = &bitmap;
              paint(painter, region.width, region.height, paint_info);
            }
          } else {
            // A glyph wholly outside the region still reaches the painter, but no bitmap is made
            // for it.
            paint(painter, region.width, region.height, paint_info);
          }
        }
      }
    }

    // The advance of the running pen (26.6), tracking after every character but the last.
    const bool last = i + 1 == count;
    // Fixed width steps by the character size even when the glyph did not load. With size26 1280
    // and tracking26 128, three characters move the pen to 1408, 2816 and 4096. Otherwise an
    // unloaded glyph adds nothing, since the slot's advance would not be its own.
    if (fixed) {
      pen.x = ClampToInt32(int64_t{pen.x} + size26 + (last ? 0 : tracking26));
    } else if (loaded) {
      pen.x = ClampToInt32(int64_t{pen.x} + face->glyph->advance.x + (last ? 0 : tracking26));
      pen.y = ClampToInt32(int64_t{pen.y} + face->glyph->advance.y);
    }
  }
  // The region's corner goes along because the painter's origin is that corner, not the world's.
  if (d.painters.drawn != nullptr) d.painters.drawn->Add(painter.drawn, region.left, region.top);
}

}  // namespace

GlyphPlacement PlaceGlyph(const GlyphRun& run, A_long mirror_height, int flip, const FT_Vector& pen, float x_off,
                          float y_off, float x, float y, float sx, float sy, A_long index) {
  const double ox = static_cast<double>(x) * 64.0;
  const double oy = (flip ? static_cast<double>(y) : mirror_height - 1 - static_cast<double>(y)) * 64.0;
  double px = static_cast<double>(pen.x), py = static_cast<double>(pen.y);
  // An index outside the records falls back to the pen passed in.
  const CharRecord* record =
      run.records != nullptr && index >= 0 && index < run.records->Count() ? &(*run.records)[index] : nullptr;
  if (record != nullptr) {
    // The offset is in pixels: a pen_x of 640 with x_off 1.5 gives (10 + 1.5) × 64 = 736.
    px = SaturateToInt32((record->pen_x / 64.0 + x_off) * 64.0, 0);
    py = SaturateToInt32((record->pen_y / 64.0 + y_off) * 64.0, 0);
  }
  GlyphPlacement p;
  p.matrix = FT_Matrix{To16_16(sx, 0), 0, 0, To16_16(sy, 0)};
  // A zero or non-finite angle leaves the plain scale matrix.
  if (record != nullptr && record->angle != 0.0f && std::isfinite(record->angle)) {
    const double c = std::cos(record->angle), s = std::sin(record->angle);
    FT_Matrix rotation{To16_16(c, 0), To16_16(-s, 0), To16_16(s, 0), To16_16(c, 0)};
    FT_Matrix identity{0x10000, 0, 0, 0x10000};
    FT_Matrix_Multiply(&identity, &rotation);
    FT_Matrix_Multiply(&p.matrix, &rotation);  // rotation = scale × rotation
    p.matrix = rotation;
  }
  // FreeType adds delta after applying the matrix, so the position must be scaled here, and the
  // glyph turns about its own origin. With sx 0.5, px 640 and ox 1280, delta.x is 960, or 15
  // pixels.
  p.delta.x = SaturateToInt32(static_cast<double>(sx) * (px + ox), 0);
  p.delta.y = SaturateToInt32(static_cast<double>(sy) * (py + oy), 0);
  return p;
}

void RasteriseRun(const RunDrawing& d) {
  if (d.world == nullptr || d.world->data == nullptr || d.run == nullptr || d.font == nullptr || d.codes == nullptr)
    return;
  // Written as a negated comparison so that NaN is refused too; RunLoop divides by both factors.
  if (!(d.sx > 0.0f) || !(d.sy > 0.0f) || !std::isfinite(d.sx) || !std::isfinite(d.sy)) return;
  const Region region = RegionOf(*d.world);
  if (region.width <= 0 || region.height <= 0) return;
  if (PF_WorldIsDeep(d.world)) {
    RunLoop<PF_Pixel16>(d, region, d.painters.paint16 != nullptr ? d.painters.paint16 : PlainPaint16);
  } else {
    RunLoop<PF_Pixel>(d, region, d.painters.paint8 != nullptr ? d.painters.paint8 : PlainPaint8);
  }
}

void DrawGlyphRunPlain(PF_InData* in_data, PF_EffectWorld* world, const GlyphRun& run, float x, float y, float sx,
                       float sy, FontRecord& font, const uint32_t* codes, int64_t count, uint32_t flags,
                       bool mono_when_low_quality, PaintFn<PF_Pixel> paint8, PaintFn<PF_Pixel16> paint16, void* user,
                       GlyphPlacementKind placement) {
  // An index of -1 matches no character, so the transparent mark colour is only a filler.
  DrawGlyphRunMarked(in_data, world, run, PF_Pixel{0, 0, 0, 0}, -1, x, y, sx, sy, font, codes, count, flags,
                     mono_when_low_quality, paint8, paint16, user, placement);
}

void DrawGlyphRunMarked(PF_InData* in_data, PF_EffectWorld* world, const GlyphRun& run, const PF_Pixel& mark_colour,
                        A_long marked_index, float x, float y, float sx, float sy, FontRecord& font,
                        const uint32_t* codes, int64_t count, uint32_t flags, bool mono_when_low_quality,
                        PaintFn<PF_Pixel> paint8, PaintFn<PF_Pixel16> paint16, void* user,
                        GlyphPlacementKind placement) {
  // The description only points at the run, font and codes, which is enough because drawing ends
  // before this returns.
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
  d.painters.paint8 = paint8;
  d.painters.paint16 = paint16;
  d.painters.marker = mark_colour;
  d.painters.marked_index = marked_index;
  d.painters.user = user;
  d.placement = placement;
  RasteriseRun(d);
}

}  // namespace Qor
