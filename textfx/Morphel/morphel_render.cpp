/*
 * Draws the text line by line, with sizes, baselines and font slots that change over time.
 * RenderText carries no state from one call to the next: it replays every frame from 0 to the
 * current one, so the result follows from the seed and the settings. Each line is then laid out,
 * moved to its baseline or column, kerned, rotated, sized, aligned, and last translated and drawn.
 * These passes work on the same records and need that order. Pens are in 26.6 units, 64 to a
 * pixel.
 */
#include "textfx/Morphel/morphel_render.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <vector>

#include "textfx/Morphel/morphel_params.h"
#include "textfx/common/layout/char_record.h"
#include "textfx/common/render/fixed_conversion.h"
#include "textfx/common/layout/glyph_layout.h"
#include "textfx/common/render/glyph_painter.h"
#include "textfx/common/render/glyph_run.h"
#include "textfx/common/render/glyph_run_rasteriser.h"
#include "textfx/common/host/host_adaptation.h"
#include "textfx/common/kerning/kerning_data.h"
#include "textfx/common/host/param_checkout.h"
#include "textfx/common/host/param_values.h"
#include "textfx/common/sequence/sequence_data.h"
#include "fxbase/frame_number.h"
#include "fxbase/random_generator.h"
#include "textfx/common/layout/text_change_replay.h"
#include "textfx/common/render/text_render.h"
#include "textfx/common/layout/text_segments.h"

namespace Morphel {

namespace {

constexpr PF_Pixel kMarkerColour = {255, 255, 255, 0};  // the kerning pair's bar
constexpr int kZAxis = 2;

// std::isspace is undefined for values beyond unsigned char, so the range test has to come first.
// Codes from 256 up count as not space.
bool IsSpace(uint32_t c) { return c < 256 && std::isspace(static_cast<int>(c)) != 0; }

PF_Err RenderText(PF_InData* in_data, PF_ParamDef* params[], PF_LayerDef* output, Qor::SequenceData& sequence) {
  const Qor::ParamIndexTable t = kIndexTable;
  Qor::BlockLock text_lock(sequence.text);
  float dsx = 1.0f, dsy = 1.0f;
  Qor::GetDownsampleFactors(in_data, &dsx, &dsy);

  const A_long seed = Qor::IntParam(in_data, t, params, kRandomnessSeed);
  Qor::RandomGenerator master(seed);
  Qor::TextSegments lines(sequence, false);

  const float font_size = Qor::FixedParam(in_data, t, params, kFontSize);
  const A_long size_groups = Qor::IntParam(in_data, t, params, kFontSizeGroups);
  const bool randomize_font = Qor::CheckboxValue(in_data, t, params, kRandomizeFont);
  const A_long selected = std::clamp<A_long>(Qor::IntParam(in_data, t, params, kFontSelector) - 1, 0, 4);
  const PF_Pixel colour = Qor::ColorParam(in_data, t, params, kColor);
  const float rotation = Qor::AngleParamRadians(in_data, t, params, kCharacterRotation);
  const float rotation_spread = Qor::FixedParam(in_data, t, params, kRotationRandomness) / 100.0f;
  const bool vertical = Qor::CheckboxValue(in_data, t, params, kVerticalWriting);
  const float tracking = Qor::FixedParam(in_data, t, params, kTracking);
  const float leading = Qor::FixedParam(in_data, t, params, kLeading);
  const A_long alignment = Qor::IntParam(in_data, t, params, kAlignment);
  const bool hinting = Qor::CheckboxValue(in_data, t, params, kHinting);
  const bool fixed_width = Qor::CheckboxValue(in_data, t, params, kForceFixedWidth);

  Qor::TextChangeReplay::Values values;
  values.font_size = font_size;
  values.size_spread = Qor::FixedParam(in_data, t, params, kFontSizeRandomness) / 100.0f;
  values.baseline_shift = Qor::FixedParam(in_data, t, params, kBaselineShift);
  values.baseline_spread = Qor::FixedParam(in_data, t, params, kBaselineShiftRandomness) / 100.0f;
  values.sequential_fonts = sequence.OptionBit(0);
  for (int s = 0; s < Qor::TextChangeReplay::kFontSlots; ++s) values.open[s] = sequence.fonts[s].face != nullptr;

  // The replay: every frame's changes drawn from its own generator.
  Qor::TextChangeReplay replay(lines.length, lines.count, false);
  const A_long frame = Qor::FrameNumber(in_data);
  // Frame k takes the next seed from master, so frame 3 has the fourth one at any current frame.
  // Starting the loop later would shift the seeds and lose the changes built up so far. The rates
  // are checked out at frame k, while values holds the current frame's settings throughout.
  for (A_long k = 0; k <= frame; ++k) {
    Qor::RandomGenerator rng(master.NextInt());
    Qor::TextChangeReplay::Rates rates;
    rates.size = Qor::CheckoutFixedParam(in_data, t, kFsRateOfChange, k);
    rates.size_spread = Qor::CheckoutFixedParam(in_data, t, kFsRocRandomness, k) / 100.0f;
    rates.baseline = Qor::CheckoutFixedParam(in_data, t, kBsRateOfChange, k);
    rates.baseline_spread = Qor::CheckoutFixedParam(in_data, t, kBsRocRandomness, k) / 100.0f;
    rates.font = Qor::CheckoutFixedParam(in_data, t, kFontRateOfChange, k);
    rates.font_spread = Qor::CheckoutFixedParam(in_data, t, kFontRocRandomness, k) / 100.0f;
    replay.Step(rng, k, rates, values);
  }

  // Starting again from the seed on each render gives the same draws, so the random angles hold
  // still while sizes and baselines change.
  Qor::RandomGenerator rotation_rng(seed);
  const bool utils = Qor::HostSupportsParamUtils(in_data);
  Qor::ArbDataLock kerning(in_data, utils ? Qor::ParamAt(in_data, t, params, kKerningData) : nullptr);
  const bool show_pair = utils && Qor::CheckboxValue(in_data, t, params, kShowKerningPair);
  const A_long kerning_pair = utils ? Qor::IntParam(in_data, t, params, kKerningPair) : 0;

  float origin_x = 0.0f, origin_y = 0.0f;
  Qor::PointParam(in_data, t, params, kTextPosition, &origin_x, &origin_y);
  // With dsx 0.5 a point at 100 becomes 200; the drawing call is handed dsx and dsy along with it.
  origin_x /= dsx;
  origin_y /= dsy;
  const uint32_t layout_flags = Qor::kLayoutKerning | (hinting ? Qor::kLayoutHinting : 0u) |
                                (fixed_width ? Qor::kLayoutFixedAdvance : 0u);
  const uint32_t run_flags =
      Qor::kRunKerning | (hinting ? Qor::kRunHinting : 0u) | (fixed_width ? Qor::kRunFixedWidth : 0u);

  std::vector<uint32_t> codes;
  for (int n = 0; n < lines.count; ++n) {
    const int32_t first = lines.ranges[n].start;
    const int64_t count = lines.ranges[n].end - first;
    if (count <= 0) continue;  // an empty line still moves the next one down
    codes.resize(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) codes[static_cast<size_t>(i)] = lines.CharAt(static_cast<int>(first + i));
    int slot = selected;
    // A selected slot without a face also falls back to the line's replayed slot. If that has no
    // face either, the line is skipped and takes no draws from rotation_rng.
    if (randomize_font || sequence.fonts[slot].face == nullptr) slot = replay.font[static_cast<size_t>(n)];
    Qor::FontRecord& font = sequence.fonts[slot];
    if (font.face == nullptr) continue;

    const float y = (leading + font_size) * static_cast<float>(n) - values.baseline_shift;
    Qor::CharRecordArray records;
    records.Construct(count);
    FT_Vector pen{0, 0};
    Qor::LayoutRun(records, font, 0.0f, y, font_size, 0.0f, tracking, codes.data(), count, &pen, layout_flags);
    std::vector<int32_t> laid_out(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) laid_out[static_cast<size_t>(i)] = records[i].pen_x;
    const int64_t advance = pen.x;
    // Half the advance of character i, up to the next pen or, for the last, the end pen. It reads
    // the copy in laid_out because later passes change pen_x. Pens 0 and 640 with an advance of
    // 1408 give 320 and 384.
    auto half_advance = [&](int64_t i) -> double {
      const double next = i + 1 < count ? laid_out[static_cast<size_t>(i + 1)] : static_cast<double>(advance);
      return (next - laid_out[static_cast<size_t>(i)]) / 2.0;
    };

    // Baselines, or the vertical column.
    for (int64_t i = 0; i < count; ++i) {
      const float offset = replay.baseline[static_cast<size_t>(first + i)] - values.baseline_shift;
      records[i].pen_y = Qor::ClampToInt32(records[i].pen_y + static_cast<int64_t>(offset * 64.0));
    }
    int64_t extent = advance;
    if (vertical) {
      for (int64_t i = 0; i < count; ++i) {
        // Column mode replaces both pens, so the baseline offsets above reach only horizontal
        // text. Each character is centred on x = y and stands one font size below the one before:
        // at size 50, character 2 has pen_y -100 pixels, or -6400.
        records[i].pen_x = Qor::SaturateToInt32(y * 64.0 - half_advance(i), 0);
        records[i].pen_y = Qor::PixelsTo26_6(-static_cast<double>(i) * font_size, 0);
      }
      extent = Qor::PixelsTo26_6(static_cast<double>(count) * font_size, 0);
    }

    // Kerning, rotation and size per character.
    int64_t g = 0;
    size_t word_start = static_cast<size_t>(first);
    for (int64_t i = 0; i < count; ++i) {
      Qor::CharRecord& r = records[i];
      const double h = half_advance(i);
      // g is the kerning of the pairs before character i. Pen y grows upwards, so a column
      // subtracts it to move down.
      if (vertical) r.pen_y = Qor::ClampToInt32(r.pen_y - g);
      else r.pen_x = Qor::ClampToInt32(r.pen_x + g);
      // At a spread of 1 the angle varies by up to 45 degrees each way; a draw of 0.75 adds pi /
      // 8, or 22.5 degrees. The draw is taken even at spread 0, so the sequence does not depend on
      // the spread.
      const double draw = rotation_rng.NextUnit();
      const float angle = static_cast<float>(rotation + (draw - 0.5) * 2.0 * rotation_spread * std::numbers::pi / 4.0);
      float px = 0.0f, py = 0.0f;
      // The pivot is the middle of the advance on the baseline, found before Translate moves the
      // character to its place.
      r.transform.ProjectPoint(static_cast<float>(h / 64.0), 0.0f, px, py);
      r.transform.TransformAbout(px, py, 1.0f, 1.0f, 1.0f, angle, kZAxis, 0.0f, 0.0f, 0.0f);
      if (i + 1 < count) g += Qor::PixelsTo26_6(kerning.Data().ValueAt(static_cast<int64_t>(first) + i), 0);
      const size_t text_index = static_cast<size_t>(first + i);
      // A group starts wherever space and non-space meet, so a run of spaces is a group too. For
      // "ab cd" starting at index 10, word_start goes 10, 10, 12, 13, 13.
      if (i > 0 && IsSpace(codes[static_cast<size_t>(i)]) != IsSpace(codes[static_cast<size_t>(i - 1)]))
        word_start = text_index;
      // A group shares the replayed size of its first character. The pens were laid out at
      // font_size, so another size here leaves the spacing alone.
      if (size_groups == kGroupLines) r.size = replay.size[static_cast<size_t>(first)];
      else if (size_groups == kGroupWords) r.size = replay.size[word_start];
      else r.size = replay.size[text_index];
    }

    // Any other alignment keeps d at 0. An extent of 1408 gives -704 for centre; in a column the
    // sign turns, so the text starts 11 pixels higher.
    int64_t d = 0;
    if (alignment == kAlignCenter) d = -(extent / 2);
    else if (alignment == kAlignRight) d = -extent;
    for (int64_t i = 0; i < count; ++i) {
      Qor::CharRecord& r = records[i];
      if (vertical) r.pen_y = Qor::ClampToInt32(r.pen_y - d);
      else r.pen_x = Qor::ClampToInt32(r.pen_x + d);
      r.transform.Translate(r.pen_x / 64.0f, r.pen_y / 64.0f, 0.0f);
    }

    A_long marked = -1;
    // kerning_pair counts through the whole text, so only the line that holds it gets a mark, as
    // an index into that line.
    if (show_pair && kerning_pair >= first && kerning_pair < first + count) marked = kerning_pair - first;
    Qor::GlyphRun run;
    run.size = font_size;
    run.records = &records;
    run.colour = colour;
    Qor::SetDefaultView(run, *output, dsx, dsy);
    Qor::DrawGlyphRunMarked(in_data, output, run, kMarkerColour, marked, origin_x, origin_y, dsx, dsy, font,
                            codes.data(), count, run_flags, false, Qor::MarkingPaint8, Qor::MarkingPaint16, nullptr,
                            Qor::GlyphPlacementKind::kProjective);
  }
  return PF_Err_NONE;
}

}  // namespace

PF_Err Render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) {
  return Qor::RenderTextOverOutput(in_data, out_data, params, output, 5, 0, kIndexTable, kCompositeOnOriginal,
                                   RenderText);
}

}  // namespace Morphel
