// GlyphRun: what a caller fills to draw one run of characters (records, colours, blur
// radii, view and default transform), and the run flags of the glyph drawing.
#pragma once

#include <cstdint>

#include "hostapi/pf_types.h"
#include "hostapi/pf_world.h"
#include "textfx/common/layout/char_record.h"
#include "textfx/common/paths/transform4.h"

namespace Qor {

// Run flags of the glyph drawing (not the layout's flags).
enum : uint32_t {
  kRunKerning = 0x01,     // kerning and side-bearing correction of the running pen (not with fixed width)
  kRunHinting = 0x02,     // hinted glyphs; else FT_LOAD_NO_HINTING
  kRunMonochrome = 0x04,  // 1-bit rasterising (FT_RENDER_MODE_MONO)
  kRunFixedWidth = 0x08,  // the running pen advances by the font size
};

struct GlyphRun {
  // The run's font size, pixels; used for every character when there are no records.
  float size = 0.0f;
  // The characters' records, or null. With records, character i is drawn at its record's size,
  // face and transform (which carries the character's position: the records' pen fields are
  // not read by the projective drawing); only as many characters as there are records are drawn.
  const CharRecordArray* records = nullptr;
  // Per-character colours (straight, 8-bit), or null; a 16-bit painter widens them by
  // (c × 32768) / 255. colours16, when set, is what a 16-bit painter uses as it stands (an
  // 8-bit painter narrows it). Each holds at least as many entries as characters are drawn.
  const PF_Pixel* colours = nullptr;
  const PF_Pixel16* colours16 = nullptr;
  // The run colour when there are no per-character colours.
  PF_Pixel colour = {255, 255, 255, 255};
  // Per-character blur radii (horizontal, vertical; pixels of the world, sigma of the
  // Gaussian), two floats a character, or null; else blur_default. Negative radii count as 0.
  const float* blur = nullptr;
  float blur_default[2] = {0.0f, 0.0f};
  // The perspective view: the point seen from the front, in full-resolution pixels of the
  // world (x right, y down, from the world's top-left; not from the drawing region), and the
  // viewing distance in full-resolution pixels (0: no perspective).
  float centre_x = 0.0f;
  float centre_y = 0.0f;
  float distance = 0.0f;
  // The transform of every character when there are no records (identity by default).
  Transform4 transform = Transform4::MakeIdentity();
  // Pixels added to the running pen after every character but the last.
  float tracking = 0.0f;
};

// The usual view of a world: its centre, seen from a distance of its width (full-resolution
// pixels; sx, sy are the downsample factors, 0 < s <= 1).
void SetDefaultView(GlyphRun& run, const PF_LayerDef& world, float sx, float sy);

}  // namespace Qor
