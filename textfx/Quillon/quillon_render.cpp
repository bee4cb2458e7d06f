/*
 * Types text out by a completion value and draws it with its colours, cursor and kerning mark.
 * Render hands RenderText to the shared renderer; RenderText reads the parameters into a Frame,
 * replays earlier frames for the blink clocks, turns the completion into a character count and
 * builds the lines up to it. DrawLine lays each line out, moves its pens for tracking, alignment
 * and kerning, then draws boxes, glyphs, cursor and mark in that order. Two random generators
 * share one seed: one advances with the frame number, the other repeats the same layout on each
 * frame.
 */
#include "textfx/Quillon/quillon_render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "textfx/Quillon/quillon_params.h"
#include "textfx/common/layout/char_record.h"
#include "textfx/common/render/fill_bar.h"
#include "textfx/common/render/fixed_conversion.h"
#include "textfx/common/layout/glyph_layout.h"
#include "textfx/common/render/glyph_run.h"
#include "textfx/common/render/glyph_run_rasteriser.h"
#include "textfx/common/host/host_adaptation.h"
#include "textfx/common/kerning/kerning_data.h"
#include "textfx/common/host/param_checkout.h"
#include "textfx/common/host/param_values.h"
#include "textfx/common/render/pixel_traits.h"
#include "textfx/common/sequence/sequence_data.h"
#include "fxbase/frame_number.h"
#include "fxbase/random_generator.h"
#include "textfx/common/layout/random_values.h"
#include "textfx/common/layout/text_cursor.h"
#include "textfx/common/render/text_render.h"
#include "textfx/common/layout/text_segments.h"

namespace Quillon {

namespace {

// One line with at least one visible character.
struct Line {
  // Holds the whole line, or just the typed part for Lefty with Center or Right, so its size can
  // be below length. draws has the same size.
  std::vector<uint32_t> codes;             // the stored characters
  std::vector<std::array<float, 3>> draws; // per stored character: r1 tracking, r2 colour, r3 order
  int64_t length = 0;                      // characters of the whole line
  int64_t shown = 0;                       // characters typed so far
  int64_t first = 0;                       // text index of its first character
  float x = 0.0f, y = 0.0f;                // full-resolution pixels, y down
  float size = 0.0f;                       // pixels
};

constexpr PF_Pixel kDefaultGlyphColour = {255, 0, 0, 0};  // opaque black
constexpr PF_Pixel kMarkerColour = {255, 255, 255, 0};    // the kerning pair's bar

// What every line's drawing reads.
struct Frame {
  PF_InData* in_data;
  PF_LayerDef* output;
  Qor::FontRecord* font;
  float dsx, dsy;
  A_long alignment, order, cursor;
  bool cursor_shown, invert, hinting, overwrite, dont_scroll, random_color, utils, show_pair;
  A_long kerning_pair;
  float color_blend, tracking, tracking_spread;
  PF_Pixel color, color2, cursor_color;
  const Qor::KerningData* kerning;
};

// Character i's colour at the depth of Pixel: the colours are widened first, then blended.
template <class Pixel>
Pixel BlendColour(const Frame& f, int64_t i, double u, bool random_colour_draw_high) {
  using Traits = Qor::PixelTraits<Pixel>;
  using Channel = typename Traits::Channel;
  // u is the index at which the blend reaches color2. With 11 characters and a blend of 0.5, u is
  // 5: character 0 is color, character 2 is (2 × color2 + 3 × color) / 5 in each colour channel,
  // and characters from 5 on are color2.
  const Pixel color = Traits::From8(f.color), color2 = Traits::From8(f.color2);
  if (u > 0.0 && static_cast<double>(i) > u) return color2;
  if (f.random_color) return random_colour_draw_high ? color2 : color;
  if (u > 0.0) {
    auto mix = [&](Channel c2, Channel c) {
      const double v = (c2 * static_cast<double>(i) + c * (u - static_cast<double>(i))) / u;
      return static_cast<Channel>(std::clamp(v, 0.0, static_cast<double>(Traits::kMax)));
    };
    return Pixel{static_cast<Channel>(Traits::kMax), mix(color2.red, color.red), mix(color2.green, color.green),
                 mix(color2.blue, color.blue)};
  }
  return color;
}

// Character i's glyph colour at the depth of Pixel: inverted, the default colour (the blend
// fills the box behind it); a hidden character stays hidden.
template <class Pixel>
Pixel GlyphColour(const Frame& f, int64_t i, double u, bool random_colour_draw_high, bool visible) {
  using Traits = Qor::PixelTraits<Pixel>;
  Pixel c = f.invert && visible ? Traits::From8(kDefaultGlyphColour)
                                : BlendColour<Pixel>(f, i, u, random_colour_draw_high);
  // Hidden characters stay in the array with alpha 0, because colours are matched to records and
  // codes by index.
  c.alpha = visible ? static_cast<typename Traits::Channel>(Traits::kMax) : 0;
  return c;
}

template <class Pixel>
void MarkBar(PF_LayerDef* world, const Pixel& colour, A_long x, A_long y0, A_long y1);
template <>
void MarkBar<PF_Pixel>(PF_LayerDef* world, const PF_Pixel& colour, A_long x, A_long y0, A_long y1) {
  Qor::FillBar8(colour, x, x, y0, y1, world->width, world->height, static_cast<PF_Pixel*>(world->data),
                world->rowbytes);
}
template <>
void MarkBar<PF_Pixel16>(PF_LayerDef* world, const PF_Pixel16& colour, A_long x, A_long y0, A_long y1) {
  Qor::FillBar16(colour, x, x, y0, y1, world->width, world->height, static_cast<PF_Pixel16*>(world->data),
                 world->rowbytes);
}

// Rows of the cursor bar under (or at) the baseline.
void BarRows(FT_Face face, float y, float dsy, A_long* top, A_long* bottom) {
  // FreeType metrics are 26.6 values and the descender is negative below the baseline, so the
  // difference is the full height. The bar is 3% of it, rounded up: 40 pixels give 1.2, so 2 rows
  // at full resolution.
  const double height = static_cast<double>(face->size->metrics.ascender - face->size->metrics.descender);
  *top = Qor::RoundPixels(y * dsy) + 1;
  *bottom = *top + Qor::SaturateToInt32(std::ceil(height * dsy * 0.03 / 64.0), 0);
}

// The cursor box of the line being typed (kinds other than None and Inverted Square).
// left26, right26: 26.6 pen positions; the line's own top, its cell and baseline y.
PF_Err DrawCursor(const Frame& f, double left26, double right26, bool one_pixel, float y, A_long own_top,
                  A_long cell_top, A_long cell_bottom) {
  FT_Face face = f.font->face;
  const A_long left = Qor::Round26_6(left26 * f.dsx);
  const A_long right = one_pixel ? left + 1 : Qor::Round26_6(right26 * f.dsx);
  A_long top = own_top, bottom = cell_bottom;
  switch (f.cursor) {
    case Qor::kCursorLeadingSquare:
      // The leading square ends at the baseline, but with inverted text it fills the same cell
      // rows as the character boxes.
      if (f.invert) top = cell_top;
      else bottom = Qor::RoundPixels(y * f.dsy);
      break;
    case Qor::kCursorLeadingLine:
    case Qor::kCursorUnderline:
      BarRows(face, y, f.dsy, &top, &bottom);
      break;
    case Qor::kCursorVerticalBar:
      break;
    default:
      return PF_Err_NONE;
  }
  return Qor::FillClippedBox(f.in_data, f.output, left, top, right, bottom, f.cursor_color);
}

// Lays one line out at (x, y) and draws it. top_row: in, the first row of its cell (for
// lines after the first); out, the row after its cell.
PF_Err DrawLine(const Frame& f, const Line& line, bool last, float x, float y, bool first_drawn, A_long* next_top) {
  Qor::FontRecord& font = *f.font;
  const int64_t stored = static_cast<int64_t>(line.codes.size());
  const uint32_t layout_flags = Qor::kLayoutKerning | (f.hinting ? Qor::kLayoutHinting : 0u);
  Qor::CharRecordArray records;
  records.Construct(stored);
  FT_Vector pen{0, 0};
  Qor::LayoutRun(records, font, x, y, line.size, 0.0f, 0.0f, line.codes.data(), stored, &pen, layout_flags);
  FT_Face face = font.face;
  if (face == nullptr || face->size == nullptr) return PF_Err_NONE;
  const double ascender = static_cast<double>(face->size->metrics.ascender);
  const double descender = static_cast<double>(face->size->metrics.descender);

  // The cell rows; the bottom row belongs to the cell, so the next line's cell starts below it.
  const A_long own_top = Qor::Round26_6(f.dsy * (y * 64.0 - ascender));
  // Starting where the previous line's cell ended keeps the boxes of neighbouring lines flush,
  // whatever the leading.
  const A_long cell_top = first_drawn ? own_top : *next_top;
  const A_long cell_bottom = Qor::Round26_6(f.dsy * (y * 64.0 - descender + 1.0)) + 1;
  *next_top = cell_bottom;

  // Tracking gaps (pixels): the gap after character j grows every later pen.
  int64_t end = pen.x;
  double gaps = 0.0;
  for (int64_t i = 0; i < stored; ++i) {
    // Each pen takes the sum of the gaps before it, so the first character stays put. The sum is
    // truncated to 26.6 units, not each gap, so the error does not grow along the line.
    records[i].pen_x = Qor::ClampToInt32(records[i].pen_x + static_cast<int64_t>(gaps * 64.0));
    // Tracking 10 with a spread of 0.5 and a draw of 0.75 gives (1 + 0.5 × 0.5) × 10 = 12.5
    // pixels.
    const double gap = (1.0 + (2.0 * line.draws[i][0] - 1.0) * f.tracking_spread) * f.tracking;
    if (i + 1 < stored) gaps += gap;
  }
  end += static_cast<int64_t>(gaps * 64.0);

  const int64_t x26 = static_cast<int64_t>(x * 64.0);
  // Shift of the whole line. Lefty with Left moves the typed part so that it ends where the whole
  // line would: with 30 of 100 pixels typed, it moves right by 70.
  int64_t d = 0;
  // The run was laid out from x, so end - x26 is its width. A width of 2560 units moves a centred
  // line by -1280 and a right-aligned one by -2560. Here end includes tracking but not yet the
  // kerning amounts.
  if (f.alignment == kAlignCenter) d = (x26 - end) / 2;
  else if (f.alignment == kAlignRight) d = x26 - end;
  else if (f.order == kOrderLefty && line.shown < line.length && line.shown < stored) d = end - records[line.shown].pen_x;
  // Kerning amounts of the pairs inside the line; the end pen moves with the characters.
  int64_t g = 0;
  for (int64_t i = 0; i < stored; ++i) {
    // g holds the amounts of the pairs before character i, so a pair's value moves the characters
    // after its first one and not that one.
    records[i].pen_x = Qor::ClampToInt32(records[i].pen_x + d + g);
    if (i + 1 < stored && f.kerning != nullptr)
      g += Qor::PixelsTo26_6(f.kerning->ValueAt(line.first + i), 0);
  }
  end += d + g;
  auto pen_after = [&](int64_t i) -> int64_t { return i + 1 < stored ? records[i + 1].pen_x : end; };

  // Characters of the loop, their colours and cells.
  const int64_t count = f.order == kOrderRandom ? stored : std::min(line.shown, stored);
  // Taken from the full length, so a character keeps its blend colour while the line is being
  // typed.
  const double u = static_cast<double>(line.length - 1) * f.color_blend;
  // Deep worlds get their colours at 16 bits (PF_Pixel16 alpha 0..32768); boxes take 8 bits.
  const bool deep = PF_WorldIsDeep(f.output);
  std::vector<PF_Pixel> colours(static_cast<size_t>(count));
  std::vector<PF_Pixel16> colours16(deep ? static_cast<size_t>(count) : 0);
  int64_t still = line.shown;
  int64_t cursor_char = -1;
  for (int64_t i = 0; i < count; ++i) {
    bool visible = true;
    if (f.order == kOrderRandom) {
      // Picks exactly line.shown characters for draws below 1. With 2 of 4 to show, the first
      // chance is 2/4, then 1/3 if it was picked or 2/3 if not. The chance becomes 1 when all the
      // rest are needed and 0 when none are.
      visible = static_cast<double>(still) / static_cast<double>(line.length - i) > line.draws[i][2];
      if (visible) --still;
    }
    const bool high = line.draws[i][1] >= 0.5f;
    const A_long left = Qor::Round26_6(records[i].pen_x * static_cast<double>(f.dsx));
    // Equals the left of the next character, since both round the same pen, so neighbouring boxes
    // meet exactly.
    const A_long right = Qor::Round26_6(static_cast<double>(pen_after(i)) * f.dsx);
    // The last typed character of the last line gets a box in the cursor colour instead of its
    // own. cursor_shown is off in Random order, so count - 1 is the typing position.
    if (f.cursor_shown && f.cursor == Qor::kCursorInvertedSquare && last && i == count - 1) {
      if (PF_Err err = Qor::FillClippedBox(f.in_data, f.output, left, cell_top, right, cell_bottom, f.cursor_color))
        return err;
      cursor_char = i;
    } else if (f.invert && visible) {
      PF_Pixel box = BlendColour<PF_Pixel>(f, i, u, high);
      box.alpha = 255;
      if (PF_Err err = Qor::FillClippedBox(f.in_data, f.output, left, cell_top, right, cell_bottom, box)) return err;
    }
    colours[static_cast<size_t>(i)] = GlyphColour<PF_Pixel>(f, i, u, high, visible);
    if (deep) colours16[static_cast<size_t>(i)] = GlyphColour<PF_Pixel16>(f, i, u, high, visible);
  }
  // Hides the character under the cursor in the main run; it is drawn alone below in the default
  // colour.
  if (cursor_char >= 0) colours[static_cast<size_t>(cursor_char)].alpha = 0;
  if (cursor_char >= 0 && deep) colours16[static_cast<size_t>(cursor_char)].alpha = 0;

  Qor::GlyphRun run;
  run.size = line.size;
  run.records = &records;
  run.colours = colours.data();
  if (deep) run.colours16 = colours16.data();
  run.colour = kDefaultGlyphColour;
  const uint32_t run_flags = Qor::kRunKerning | (f.hinting ? Qor::kRunHinting : 0u);
  // Runs after the loop has filled the boxes of the line, so a glyph reaching into the next cell
  // is not covered by that cell's box.
  Qor::DrawGlyphRunPlain(f.in_data, f.output, run, 0.0f, 0.0f, f.dsx, f.dsy, font, line.codes.data(), count,
                         run_flags, false, nullptr, nullptr);
  if (cursor_char >= 0) {
    Qor::CharRecordArray alone;
    alone.Construct(1);
    alone[0] = records[cursor_char];
    Qor::GlyphRun single;
    single.size = line.size;
    single.records = &alone;
    single.colour = kDefaultGlyphColour;
    Qor::DrawGlyphRunPlain(f.in_data, f.output, single, 0.0f, 0.0f, f.dsx, f.dsy, font,
                           line.codes.data() + cursor_char, 1, run_flags, false, nullptr, nullptr);
  }

  if (f.cursor_shown && last && f.cursor != Qor::kCursorNone && f.cursor != Qor::kCursorInvertedSquare) {
    const int64_t shown = std::min(line.shown, stored);
    const double w = Qor::CursorWidth26_6(font, line.size, f.hinting);
    const double next = shown < stored ? records[shown].pen_x : static_cast<double>(end);
    double left = next, right = next + w;
    if (f.cursor == Qor::kCursorUnderline) {
      left = shown > 0 ? records[shown - 1].pen_x : next;
      right = shown > 0 ? next : left + w;
    }
    if (PF_Err err = DrawCursor(f, left, right, f.cursor == Qor::kCursorVerticalBar, y, own_top, cell_top,
                                cell_bottom))
      return err;
  }

  if (f.utils && f.show_pair) {
    // kerning_pair counts over the whole text: with pair 12 and a line whose first index is 10,
    // the bar stands at character 2. Lines without that character, or where it is not typed yet,
    // get no bar.
    const int64_t marked = static_cast<int64_t>(f.kerning_pair) - line.first;
    if (marked >= 0 && marked < std::min(line.shown, stored)) {
      const A_long bx = Qor::SaturateToInt32(records[marked].pen_x * static_cast<double>(f.dsx) / 64.0, 0);
      const A_long y0 = Qor::SaturateToInt32(y * f.dsy, 0);
      const A_long y1 = Qor::SaturateToInt32((y - line.size) * f.dsy, 0);
      if (PF_WorldIsDeep(f.output)) MarkBar(f.output, Qor::PixelTraits<PF_Pixel16>::From8(kMarkerColour), bx, y0, y1);
      else MarkBar(f.output, kMarkerColour, bx, y0, y1);
    }
  }
  return PF_Err_NONE;
}

PF_Err RenderText(PF_InData* in_data, PF_ParamDef* params[], PF_LayerDef* output, Qor::SequenceData& sequence) {
  const Qor::ParamIndexTable table = kIndexTable;
  Qor::FontRecord& font = sequence.fonts[0];
  Qor::BlockLock text_lock(sequence.text);
  Qor::TextSegments lines(sequence, false);
  int64_t total = 0;
  for (int k = 0; k < lines.count; ++k) total += lines.ranges[k].end - lines.ranges[k].start;

  Frame f{};
  f.in_data = in_data;
  f.output = output;
  f.font = &font;
  Qor::GetDownsampleFactors(in_data, &f.dsx, &f.dsy);
  f.alignment = Qor::IntParam(in_data, table, params, kAlignment);
  f.order = Qor::IntParam(in_data, table, params, kOrder);
  f.cursor = Qor::IntParam(in_data, table, params, kCursor);
  f.invert = Qor::CheckboxValue(in_data, table, params, kInvert);
  f.hinting = Qor::CheckboxValue(in_data, table, params, kHinting);
  f.overwrite = Qor::CheckboxValue(in_data, table, params, kOverwrite);
  f.dont_scroll = Qor::CheckboxValue(in_data, table, params, kDontScroll);
  f.random_color = Qor::CheckboxValue(in_data, table, params, kRandomColor);
  f.color_blend = Qor::FixedParam(in_data, table, params, kColorBlend);
  f.tracking = Qor::FixedParam(in_data, table, params, kTracking);
  f.tracking_spread = Qor::FixedParam(in_data, table, params, kTrackingRandomness) / 100.0f;
  f.color = Qor::ColorParam(in_data, table, params, kColor);
  f.color2 = Qor::ColorParam(in_data, table, params, kColor2);
  f.cursor_color = Qor::CheckboxValue(in_data, table, params, kUseCursorColor)
                       ? Qor::ColorParam(in_data, table, params, kCursorColor)
                       : f.color;
  f.utils = Qor::HostSupportsParamUtils(in_data);
  if (f.utils) {
    f.show_pair = Qor::CheckboxValue(in_data, table, params, kShowKerningPair);
    f.kerning_pair = Qor::IntParam(in_data, table, params, kKerningPair);
  }
  const A_long seed = Qor::IntParam(in_data, table, params, kRandomnessSeed);

  // Blink clocks over the frames before this one, then the completion draw.
  const A_long frame = Qor::FrameNumber(in_data);
  Qor::RandomGenerator frame_rng(seed);
  double cursor_clock = 0.0, text_clock = 0.0;
  for (A_long i = 0; i < frame; ++i) {
    // One step per earlier frame gives each frame its own completion draw, yet the same one
    // whenever that frame is rendered again.
    frame_rng.NextInt();
    const float cursor_speed = Qor::CheckoutFixedParam(in_data, table, kCursorBlinkSpeed, i);
    const float text_speed = Qor::CheckoutFixedParam(in_data, table, kTextBlinkSpeed, i);
    // Summing per frame lets an animated speed change the pace without a jump in phase. Speed 5
    // adds 0.2 a frame, so the clock gains 1 in five frames; below 1 it stands still.
    if (cursor_speed >= 1.0f) cursor_clock += 1.0 / cursor_speed;
    if (text_speed >= 1.0f) text_clock += 1.0 / text_speed;
  }
  // Random order has no typing position for a cursor to mark.
  f.cursor_shown = f.cursor != Qor::kCursorNone && f.order != kOrderRandom;
  if (Qor::FixedParam(in_data, table, params, kCursorBlinkSpeed) >= 1.0f && Qor::BlinkOff(cursor_clock))
    f.cursor_shown = false;
  // Text blink swaps inverted and plain text; it does not hide the characters.
  if (Qor::FixedParam(in_data, table, params, kTextBlinkSpeed) >= 1.0f && Qor::BlinkOff(text_clock))
    f.invert = !f.invert;
  const float completion = Qor::FixedParam(in_data, table, params, kCompletion);
  const float completion_spread = Qor::FixedParam(in_data, table, params, kCompletionRandomness) / 100.0f;
  double c = Qor::RandomAround(frame_rng, completion, completion_spread, 0.0f);
  // Completion at either end ignores the randomness, so 0 shows nothing and 1 shows the full text.
  if (c < 0.0 || completion <= 0.0f) c = 0.0;
  if (c > 1.0 || completion >= 1.0f) c = 1.0;
  int64_t visible = static_cast<int64_t>(c * static_cast<double>(total));

  // Lines up to the one being typed, with their layout draws in text order.
  const float font_size = Qor::FixedParam(in_data, table, params, kFontSize);
  const float size_spread = Qor::FixedParam(in_data, table, params, kFontSizeRandomness) / 100.0f;
  const float leading = Qor::FixedParam(in_data, table, params, kLeading);
  const float leading_spread = Qor::FixedParam(in_data, table, params, kLeadingRandomness) / 100.0f;
  // Starts afresh from the seed on each frame, so sizes, leading and per-character draws do not
  // flicker. The order of draws matters: size, three for each stored character, then leading. A
  // draw added in between would change the lines after it.
  Qor::RandomGenerator layout_rng(seed);
  std::vector<Line> typed;
  float y = 0.0f;
  // visible counts down by whole lines: 25 over lines of 10 shows 10, 10 and 5, then falls to -5
  // and ends the loop.
  for (int k = 0; k < lines.count && visible > 0; ++k) {
    const Qor::Range range = lines.ranges[k];
    const int64_t length = range.end - range.start;
    const float size = Qor::RandomAround(layout_rng, font_size, size_spread, 0.0f);
    // An empty line has nothing to show but still moves the next one down.
    if (length > 0) {
      Line line;
      line.length = length;
      line.first = range.start;
      line.shown = std::min(visible, length);
      line.y = y;
      line.size = size;
      // Center and Right then align just the typed part, which moves as it grows, while Left needs
      // the whole line to find its end. Only the last line can be partly typed, so the draws left
      // out do not affect another line's characters.
      const bool typed_part_only = f.order == kOrderLefty && f.alignment != kAlignLeft;
      const int64_t stored = typed_part_only ? line.shown : length;
      line.codes.resize(static_cast<size_t>(stored));
      line.draws.resize(static_cast<size_t>(stored));
      for (int64_t i = 0; i < stored; ++i) {
        line.codes[static_cast<size_t>(i)] = lines.CharAt(static_cast<int>(range.start + i));
        for (float& r : line.draws[static_cast<size_t>(i)]) r = static_cast<float>(layout_rng.NextUnit());
      }
      typed.push_back(std::move(line));
    }
    y += size;
    y += Qor::RandomAround(layout_rng, leading, leading_spread, 0.0f);
    visible -= length;
  }
  float cursor_size = font_size;
  // With nothing typed no layout draw has been made yet, so this is the size the first line will
  // get when typing starts.
  if (typed.empty()) cursor_size = Qor::RandomAround(layout_rng, font_size, size_spread, 0.0f);

  const PF_ParamDef* kerning_param =
      f.utils ? Qor::ParamAt(in_data, table, params, kKerningData) : nullptr;
  Qor::ArbDataLock kerning(in_data, kerning_param);
  f.kerning = &kerning.Data();

  float px = 0.0f, py = 0.0f;
  Qor::PointParam(in_data, table, params, kPosition, &px, &py);
  px /= f.dsx;
  py /= f.dsy;

  if (!typed.empty()) {
    const Line& last = typed.back();
    A_long next_top = 0;
    bool first_drawn = true;
    for (size_t k = f.overwrite ? typed.size() - 1 : 0; k < typed.size(); ++k) {
      const Line& line = typed[k];
      const float lx = px + line.x - last.x;
      // The line being typed sits at Position and earlier ones move up. With lines at 0, 30 and 60
      // and Position at 200 they draw at 140, 170 and 200; with dont_scroll at 200, 230 and 260.
      const float ly = f.dont_scroll ? py + line.y : py + line.y - last.y;
      if (PF_Err err = DrawLine(f, line, k + 1 == typed.size(), lx, ly, first_drawn, &next_top)) return err;
      first_drawn = false;
    }
  } else if (f.cursor_shown && f.cursor != Qor::kCursorInvertedSquare && font.face != nullptr) {
    // Nothing is typed, so the cursor stands alone at Position. An inverted square has no
    // character to cover and is left out.
    const double w = Qor::CursorWidth26_6(font, cursor_size, f.hinting);
    FT_Face face = font.face;
    if (face->size != nullptr) {
      const A_long top = Qor::Round26_6(f.dsy * (py * 64.0 - face->size->metrics.ascender));
      const A_long bottom = Qor::Round26_6(f.dsy * (py * 64.0 - face->size->metrics.descender + 1.0)) + 1;
      // left = round(P.x × dsx) pixels, as a 26.6 pen for the shared box code.
      const double left26 = Qor::RoundPixels(px * f.dsx) * 64.0 / f.dsx;
      if (PF_Err err = DrawCursor(f, left26, left26 + w, f.cursor == Qor::kCursorVerticalBar, py, top, top, bottom))
        return err;
    }
  }
  return PF_Err_NONE;
}

}  // namespace

PF_Err Render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) {
  return Qor::RenderTextOverOutput(in_data, out_data, params, output, 1, 0, kIndexTable, kCompositeOnOriginal,
                                   RenderText);
}

}  // namespace Quillon
