/*
 * Replays the screen from frame 0 to the wanted frame, then draws the lines it ends up with.
 * RenderScreen feeds Screen the settings of each frame in turn, collects what the lines share in a
 * Drawing, and calls DrawLine from the oldest line to the newest, which carries the cursor. Each
 * drawn line hands its box bottom to the next so that inverted boxes meet. Layout stays in 26.6
 * units at full resolution, and the downsample factors come in when boxes and glyphs are drawn.
 */
#include "textfx/Phosvel/phosvel_render.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "textfx/Phosvel/phosvel_params.h"
#include "textfx/Phosvel/phosvel_screen.h"
#include "textfx/common/layout/char_record.h"
#include "textfx/common/entry/errors.h"
#include "textfx/common/render/fixed_conversion.h"
#include "textfx/common/layout/glyph_layout.h"
#include "textfx/common/layout/glyph_lookup.h"
#include "textfx/common/render/glyph_painter.h"
#include "textfx/common/render/glyph_run.h"
#include "textfx/common/render/glyph_run_rasteriser.h"
#include "textfx/common/host/host_adaptation.h"
#include "textfx/common/kerning/kerning_data.h"
#include "textfx/common/host/param_checkout.h"
#include "textfx/common/host/param_values.h"
#include "textfx/common/sequence/sequence_data.h"
#include "fxbase/frame_number.h"
#include "textfx/common/layout/text_cursor.h"
#include "textfx/common/render/text_render.h"
#include "textfx/common/layout/text_segments.h"

namespace Phosvel {

namespace {

constexpr PF_Pixel kBlack = {255, 0, 0, 0};           // inverted text
constexpr PF_Pixel kMarkerColour = {255, 255, 255, 0};  // the kerning pair's bar
// This is pi / 180 / 65536: 90 degrees is stored as 5898240 and comes out as about 1.5708.
constexpr double kDegreesToRadians = 2.663161e-7;      // 16.16 degrees to radians

enum LineAlignment { kLeft = 0, kRight = 1, kCenter = 2 };

// Checks the settings out at frame f, because params holds only the current frame's values.
// Percentages become fractions, so 50 is 0.5. A colour that cannot be checked out throws, since
// the return value has no room for an error. The direction is left to the caller.
FrameParams ReadFrame(PF_InData* in_data, PF_ParamDef* params[], A_long f, float dsx, float dsy) {
  const Qor::ParamIndexTable t = kIndexTable;
  auto fixed = [&](A_long pos) { return Qor::CheckoutFixedParam(in_data, t, pos, f); };
  auto box = [&](A_long pos) { return Qor::CheckoutCheckboxAt(in_data, t, pos, f); };
  auto integer = [&](A_long pos) { return Qor::CheckoutIntAt(in_data, t, pos, f); };
  FrameParams p;
  p.random_characters = box(kRandomCharacters);
  p.font_size = fixed(kFontSize);
  p.size_spread = fixed(kFontSizeRandomness) / 100.0f;
  p.scroll_speed = fixed(kScrollSpeed);
  p.roc = fixed(kRateOfChange);
  p.roc_spread = fixed(kRocRandomness) / 100.0f;
  p.sbl = fixed(kSpaceBetweenLines);
  p.sbl_spread = fixed(kSblRandomness) / 100.0f;
  p.overwrite_frequency = fixed(kOverwriteFrequency);
  p.display_speed = fixed(kDisplaySpeed);
  p.ds_controls_scroll = box(kDsControlsScrollSpeed);
  p.length_of_lines = integer(kLengthOfLines);
  p.length_spread = fixed(kLengthRandomness) / 100.0f;
  if (PF_Err err = Qor::CheckoutColorAt(in_data, t, kColor, f, &p.colour)) throw QorSuites::ErrAE(err);
  if (PF_Err err = Qor::CheckoutColorAt(in_data, t, kRandomColor, f, &p.random_colour)) throw QorSuites::ErrAE(err);
  p.random_colour_frequency = fixed(kRandomColorFrequency);
  Qor::CheckoutPointAt(in_data, t, params != nullptr && params[0] != nullptr ? &params[0]->u.ld : nullptr,
                       kStartingPoint, f, &p.start_x, &p.start_y);
  p.start_x /= dsx;
  p.start_y /= dsy;
  p.codes.hexadecimal = box(kHexadecimalOnly);
  p.codes.binary = box(kBinaryOnly);
  p.codes.letters = box(kCharactersOnly);
  p.codes.lowercase = box(kLowercaseOnly);
  p.codes.capitals = box(kCapitalsOnly);
  p.codes.numbers = box(kNumbersOnly);
  p.codes.limits = integer(kCharacterLimits);
  p.codes.lower = integer(kLowerCharacterLimit);
  p.codes.upper = integer(kUpperCharacterLimit);
  p.cursor_blink = fixed(kCursorBlinkSpeed);
  p.text_blink = fixed(kTextBlinkSpeed);
  return p;
}

// 26.6 scaled to output pixels.
A_long Px(double v26, float scale) { return Qor::Round26_6(v26 * scale); }

// What the lines of one render share. The pointers are borrowed: kerning points into the
// ArbDataLock in RenderScreen, which has to outlive the drawing.
struct Drawing {
  PF_InData* in_data;
  PF_LayerDef* output;
  Qor::FontRecord* font;
  float dsx, dsy;
  bool inverted, hinting, vertical, cursor_shown, mark_pairs;
  A_long cursor, kerning_pair;
  int alignment;
  float font_size, sbc, sbc_spread;
  PF_Pixel cursor_colour;
  const Qor::KerningData* kerning;
};

// The cursor bar rows under the baseline y (pixels).
void BarRows(FT_Face face, float y, float dsy, A_long* top, A_long* bottom) {
  // The line height is in 26.6 units and the bar takes 3 percent of it. At 50 pixels and full
  // scale that is 3200 * 0.03 = 96, and (96 + 63) / 64 is about 2.48, so two rows; the 63 is there
  // to round part rows up.
  const double line_height = static_cast<double>(face->size->metrics.ascender - face->size->metrics.descender);
  *top = Qor::RoundPixels(y * dsy) + 1;
  *bottom = *top + Qor::SaturateToInt32((line_height * dsy * 0.03 + 63.0) / 64.0, 0);
}

// Draws one line; *prev_bottom26 is the previous drawn line's box bottom (26.6), or null for the first.
PF_Err DrawLine(const Drawing& d, const ScreenLine& line, float x, float y, bool last, const double* prev_bottom26,
                double* bottom26_out) {
  Qor::FontRecord& font = *d.font;
  FT_Face face = font.face;
  // Whole characters only, and never more than the line holds.
  const int64_t n = std::min<int64_t>(static_cast<int64_t>(line.shown), static_cast<int64_t>(line.codes.size()));
  const uint32_t flags = Qor::kLayoutKerning | (d.hinting ? Qor::kLayoutHinting : 0u);
  const uint32_t* codes = reinterpret_cast<const uint32_t*>(line.codes.data());

  Qor::CharRecordArray records;
  records.Construct(n);
  const int64_t start = Qor::PixelsTo26_6(x, 0);
  int64_t end = start;
  if (d.vertical) {
    // This branch has no LayoutRun call, so it sets the face size itself; the metrics read below
    // depend on it.
    Qor::SetCharSize26(face, Qor::CharSize26(line.size.value, 0));
    for (int64_t i = 0; i < n; ++i) {
      // The line still runs along x. Each character gets a cell one font size wide, so with x 10
      // and font size 20 the pens stand at 10, 30 and 50 before spacing, whatever the widths of
      // the glyphs.
      records[i].pen_x = Qor::PixelsTo26_6(x + static_cast<double>(i) * d.font_size, 0);
      records[i].pen_y = Qor::PixelsTo26_6(-y, 0);
      records[i].size = line.size.value;
    }
    end = Qor::PixelsTo26_6(x + static_cast<double>(n) * d.font_size, 0);
  } else {
    FT_Vector pen{0, 0};
    Qor::LayoutRun(records, font, x, y, line.size.value, 0.0f, 0.0f, codes, n, &pen, flags);
    end = n > 0 ? pen.x : start;
  }
  if (face == nullptr || face->size == nullptr) return PF_Err_NONE;
  const double ascender = static_cast<double>(face->size->metrics.ascender);
  const double descender = static_cast<double>(face->size->metrics.descender);
  // y points down here and a FreeType descender is normally negative: with y 100, ascender 1024
  // and descender -256 the box runs from 5376 to 6656.
  const double top26 = y * 64.0 - ascender, bottom26 = y * 64.0 - descender;
  // Starting one unit, 1/64 pixel, below the previous box also fills the gap between the two
  // lines.
  const double box_top26 = prev_bottom26 != nullptr ? *prev_bottom26 + 1.0 : top26;
  *bottom26_out = bottom26;

  // Character spacing and kerning of text lines (pixels): what follows character i.
  auto spacing_after = [&](int64_t i) {
    // The draw spreads the gap both ways: 4 pixels at a spread of 0.5 with a draw of 0.75 is 4 *
    // (1 + 0.5 * 0.5) = 5. A negative text_start gives no text position to look kerning up at, so
    // none is added.
    double gap = d.sbc * (1.0 + d.sbc_spread * (2.0 * line.cells[static_cast<size_t>(i)].spacing_draw - 1.0));
    if (line.text_start >= 0) gap += d.kerning->ValueAt(static_cast<int64_t>(line.text_start) + i);
    return gap;
  };
  double s = 0.0;
  for (int64_t i = 0; i < n; ++i) {
    // Character i moves by the gaps before it. No gap is counted after the last one, so it cannot
    // push aligned text off its edge.
    records[i].pen_x = Qor::SaturateToInt32(records[i].pen_x + s * 64.0, records[i].pen_x);
    if (i + 1 < n) s += spacing_after(i);
  }
  end = Qor::SaturateToInt32(static_cast<double>(end) + s * 64.0, Qor::ClampToInt32(end));
  // Worked out after the spacing, since that changes end. From start 640 to end 1920, right shifts
  // by -1280, so the line ends at x, and centre by -640.
  int64_t shift = 0;
  if (d.alignment == kRight) shift = start - end;
  else if (d.alignment == kCenter) shift = -((end - start) / 2);
  for (int64_t i = 0; i < n; ++i) records[i].pen_x = Qor::ClampToInt32(records[i].pen_x + shift);
  end += shift;
  // While the line is being typed the cursor waits where the next character will stand: its
  // pen x as the whole line would place it, with the same shift (26.6).
  double cursor_pen = static_cast<double>(end);
  const bool typing = d.cursor_shown && last && n > 0 && n < static_cast<int64_t>(line.codes.size());
  if (typing) {
    double next = 0.0;
    if (d.vertical) {
      next = Qor::PixelsTo26_6(x + static_cast<double>(n) * d.font_size, 0);
    } else {
      Qor::CharRecordArray ahead;
      // Laying out one character past those shown lets the next pen include its kerning with the
      // last one. The typing test guarantees that this character exists.
      ahead.Construct(n + 1);
      Qor::LayoutRun(ahead, font, x, y, line.size.value, 0.0f, 0.0f, codes, n + 1, nullptr, flags);
      next = ahead[n].pen_x;
    }
    // s stops before the gap that follows the last shown character, so that gap is added here.
    cursor_pen = Qor::SaturateToInt32(next + (s + spacing_after(n - 1)) * 64.0 + static_cast<double>(shift), end);
  }
  auto next_pen = [&](int64_t i) -> double { return i + 1 < n ? records[i + 1].pen_x : static_cast<double>(end); };

  const A_long box_top = Px(box_top26, d.dsy), box_bottom = Px(bottom26, d.dsy), own_top = Px(top26, d.dsy);
  const bool inverted_cursor = d.cursor_shown && last && d.cursor == Qor::kCursorInvertedSquare && n > 0;
  for (int64_t i = 0; i < n; ++i) {
    const bool cursor_cell = inverted_cursor && i == n - 1;
    // The boxes are filled before the glyphs are drawn over them. Without inversion only the
    // cursor's cell is filled.
    if (!d.inverted && !cursor_cell) continue;
    const PF_Pixel& c = cursor_cell ? d.cursor_colour : line.colour;
    if (PF_Err err = Qor::FillClippedBox(d.in_data, d.output, Px(records[i].pen_x, d.dsx), box_top,
                                         Px(next_pen(i), d.dsx), box_bottom, c))
      return err;
  }

  A_long marked = -1;
  if (d.mark_pairs && line.text_start >= 0) {
    const int64_t m = static_cast<int64_t>(d.kerning_pair) - line.text_start;
    if (m >= 0 && m < n) marked = static_cast<A_long>(m);
  }
  Qor::GlyphRun run;
  run.size = line.size.value;
  run.records = &records;
  run.colour = d.inverted ? kBlack : line.colour;
  const uint32_t run_flags = Qor::kRunKerning | (d.hinting ? Qor::kRunHinting : 0u);
  // The character in an inverted cursor is held back here and drawn below in black; its record is
  // copied, so it keeps its pen.
  const int64_t drawn = inverted_cursor ? n - 1 : n;
  Qor::DrawGlyphRunMarked(d.in_data, d.output, run, kMarkerColour, marked, 0.0f, 0.0f, d.dsx, d.dsy, font, codes,
                          drawn, run_flags, false, Qor::MarkingPaint8, Qor::MarkingPaint16);
  if (inverted_cursor) {
    Qor::CharRecordArray alone;
    alone.Construct(1);
    alone[0] = records[n - 1];
    Qor::GlyphRun single;
    single.size = line.size.value;
    single.records = &alone;
    single.colour = kBlack;
    Qor::DrawGlyphRunMarked(d.in_data, d.output, single, kMarkerColour, marked == n - 1 ? 0 : -1, 0.0f, 0.0f, d.dsx,
                            d.dsy, font, codes + (n - 1), 1, run_flags, false, Qor::MarkingPaint8,
                            Qor::MarkingPaint16);
  }

  if (!(d.cursor_shown && last) || d.cursor == Qor::kCursorNone || d.cursor == Qor::kCursorInvertedSquare)
    return PF_Err_NONE;
  const double w = Qor::CursorWidth26_6(font, line.size.value, d.hinting);
  double left = cursor_pen, right = left + w;
  // The underline lies below the last shown character; the other kinds start at cursor_pen, where
  // the next one goes.
  if (d.cursor == Qor::kCursorUnderline) {
    left = n > 0 ? records[n - 1].pen_x : static_cast<double>(end);
    right = n > 0 ? cursor_pen : left + w;
  }
  A_long l = Px(left, d.dsx), r = Px(right, d.dsx), t = own_top, b = box_bottom;
  switch (d.cursor) {
    case Qor::kCursorLeadingSquare:
      // Inverted, the square fills the height of the line's box; otherwise it stops at the
      // baseline.
      if (d.inverted) t = box_top;
      else b = Qor::SaturateToInt32((y * d.dsy * 64.0 + 32.0) / 64.0, 0);
      break;
    case Qor::kCursorLeadingLine:
    case Qor::kCursorUnderline:
      BarRows(face, y, d.dsy, &t, &b);
      break;
    default:  // the vertical bar
      r = l + 1;
      break;
  }
  return Qor::FillClippedBox(d.in_data, d.output, l, t, r, b, d.cursor_colour);
}

// The cursor at the Starting Point when the screen holds no line.
PF_Err DrawLoneCursor(const Drawing& d, float x, float y) {
  FT_Face face = d.font->face;
  // CursorWidth26_6 is the only call here that is given the font size, so keep it ahead of the
  // metrics.
  const double w = Qor::CursorWidth26_6(*d.font, d.font_size, d.hinting);
  if (face == nullptr || face->size == nullptr) return PF_Err_NONE;
  const double baseline26 = y * 64.0;
  A_long t = Px(baseline26 - face->size->metrics.ascender, d.dsy);
  A_long b = d.cursor == Qor::kCursorLeadingSquare ? Px(baseline26, d.dsy)
                                                    : Px(baseline26 - face->size->metrics.descender, d.dsy);
  const A_long l = Qor::RoundPixels(x * d.dsx);
  A_long r = l + Px(w, d.dsx);
  // With no character to lie under, the underline looks the same as the leading line.
  if (d.cursor == Qor::kCursorLeadingLine || d.cursor == Qor::kCursorUnderline) BarRows(face, y, d.dsy, &t, &b);
  if (d.cursor == Qor::kCursorVerticalBar) r = l + 1;
  return Qor::FillClippedBox(d.in_data, d.output, l, t, r, b, d.cursor_colour);
}

PF_Err RenderScreen(PF_InData* in_data, PF_ParamDef* params[], PF_LayerDef* output, Qor::SequenceData& sequence) {
  const Qor::ParamIndexTable table = kIndexTable;
  Qor::BlockLock text_lock(sequence.text);
  float dsx = 1.0f, dsy = 1.0f;
  Qor::GetDownsampleFactors(in_data, &dsx, &dsy);

  // Frames to replay: this frame plus the whole degrees of Time Offset, at least 0.
  const int64_t offset = Qor::ParamAt(in_data, table, params, kTimeOffset) != nullptr
                             ? Qor::ParamAt(in_data, table, params, kTimeOffset)->u.ad.value / 65536
                             : 0;
  // The 64-bit sum cannot overflow before the clamp: frame 10 with an offset of -15 replays frame
  // 0 only. Part degrees are dropped, so 2.9 counts as 2.
  const A_long frames = static_cast<A_long>(
      std::clamp<int64_t>(int64_t{Qor::FrameNumber(in_data)} + offset, 0, std::numeric_limits<A_long>::max()));

  Qor::TextSegments segments(sequence, true);
  // Screen is given a pointer to texts, so the vector must stay alive and in place as long as
  // screen is used.
  std::vector<Segment> texts(static_cast<size_t>(segments.count));
  for (int k = 0; k < segments.count; ++k) {
    texts[static_cast<size_t>(k)].start = segments.ranges[k].start;
    for (int32_t i = segments.ranges[k].start; i < segments.ranges[k].end; ++i)
      texts[static_cast<size_t>(k)].codes.push_back(static_cast<int32_t>(segments.CharAt(i)));
  }
  ScreenOptions options;
  options.sequential_lines = sequence.OptionBit(kSequentialLines);
  options.repeat_text = sequence.OptionBit(kRepeatText);
  options.lock_font_size = sequence.OptionBit(kLockFontSize);
  options.lock_starting_point = sequence.OptionBit(kLockStartingPoint);
  options.lock_colours = sequence.OptionBit(kLockColors);

  Screen screen(Qor::IntParam(in_data, table, params, kRandomnessSeed), options, &texts,
                static_cast<float>(output->height), dsy);
  FrameParams last{};
  // Each step builds on the ones before, so no frame can be left out, and the cost grows with the
  // frame number.
  for (A_long f = 0; f <= frames; ++f) {
    FrameParams p = ReadFrame(in_data, params, f, dsx, dsy);
    if (f < frames) {
      Qor::ParamCheckout direction(in_data, Qor::RemapParamIndex(in_data, kDirectionOfLines, table), f);
      p.direction = static_cast<float>(direction.def().u.ad.value * kDegreesToRadians);
    }
    screen.Step(p, f, f == frames);
    if (f == frames) last = p;
  }

  Drawing d{};
  d.in_data = in_data;
  d.output = output;
  d.font = &sequence.fonts[0];
  d.dsx = dsx;
  d.dsy = dsy;
  // From here on the settings come from params, the current frame, even when Time Offset makes the
  // replay end on another one.
  d.cursor = Qor::IntParam(in_data, table, params, kCursor);
  const float cursor_blink = Qor::FixedParam(in_data, table, params, kCursorBlinkSpeed);
  const float text_blink = Qor::FixedParam(in_data, table, params, kTextBlinkSpeed);
  // Blinking needs a speed of at least one frame; below that the cursor stays on.
  d.cursor_shown = d.cursor != Qor::kCursorNone && !(cursor_blink >= 1.0f && Qor::BlinkOff(screen.CursorClock()));
  d.inverted = Qor::CheckboxValue(in_data, table, params, kInvert);
  // Text blinks by swapping inverted and plain, not by vanishing.
  if (text_blink >= 1.0f && Qor::BlinkOff(screen.TextClock())) d.inverted = !d.inverted;
  const bool lock_to_grid = Qor::CheckboxValue(in_data, table, params, kLockToGrid);
  d.font_size = Qor::FixedParam(in_data, table, params, kFontSize);
  const float sbl = Qor::FixedParam(in_data, table, params, kSpaceBetweenLines);
  d.sbc = Qor::FixedParam(in_data, table, params, kSpaceBetweenCharacters);
  d.sbc_spread = Qor::FixedParam(in_data, table, params, kSbcRandomness) / 100.0f;
  d.hinting = Qor::CheckboxValue(in_data, table, params, kHinting);
  d.vertical = Qor::CheckboxValue(in_data, table, params, kVerticalAlignment);
  const PF_Pixel colour = Qor::ColorParam(in_data, table, params, kColor);
  d.cursor_colour = Qor::CheckboxValue(in_data, table, params, kUseCursorColor)
                        ? Qor::ColorParam(in_data, table, params, kCursorColor)
                        : colour;
  // A value of 3 matches no case in DrawLine and so aligns left.
  d.alignment = static_cast<int>((sequence.OptionFlags() >> kAlignmentLow) & 3u);
  const bool utils = Qor::HostSupportsParamUtils(in_data);
  d.mark_pairs = utils && Qor::CheckboxValue(in_data, table, params, kShowKerningPair);
  d.kerning_pair = utils ? Qor::IntParam(in_data, table, params, kKerningPair) : 0;
  Qor::ArbDataLock kerning(in_data, utils ? Qor::ParamAt(in_data, table, params, kKerningData) : nullptr);
  d.kerning = &kerning.Data();

  const std::vector<ScreenLine>& lines = screen.Lines();
  // Lock to Grid: the oldest line onto a multiple of the line pitch (none for a pitch of 0).
  double grid = 0.0;
  const double pitch = static_cast<double>(d.font_size) + sbl;
  if (!lines.empty() && lock_to_grid && pitch != 0.0) {
    const double y0 = lines.front().y;
    // One offset serves all the lines, which keeps their distances. With a pitch of 20, a first
    // line at 107 gives 5.35 + 0.5, cut to 5, so it goes to 100 and the rest move up by 7 too.
    grid = std::trunc(y0 / pitch + 0.5) * pitch - y0;
  }
  double prev_bottom = 0.0;
  bool any_drawn = false;
  for (size_t j = 0; j < lines.size(); ++j) {
    const ScreenLine& line = lines[j];
    // A line with nothing shown leaves prev_bottom alone, so the next box reaches up to the last
    // line drawn.
    if (static_cast<int64_t>(line.shown) <= 0) continue;
    double bottom = 0.0;
    if (PF_Err err = DrawLine(d, line, line.x, static_cast<float>(line.y + grid), j + 1 == lines.size(),
                              any_drawn ? &prev_bottom : nullptr, &bottom))
      return err;
    prev_bottom = bottom;
    any_drawn = true;
  }
  // The inverted square needs a character to sit behind, so an empty screen shows none.
  if (lines.empty() && d.cursor_shown && d.cursor != Qor::kCursorInvertedSquare)
    return DrawLoneCursor(d, last.start_x, last.start_y);
  return PF_Err_NONE;
}

}  // namespace

PF_Err Render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) {
  return Qor::RenderTextOverOutput(in_data, out_data, params, output, 1, 1, kIndexTable, kCompositeOnOriginal,
                                   RenderScreen);
}

}  // namespace Phosvel
