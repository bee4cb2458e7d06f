#include "textfx/Torvane/torvane_render.h"

#include <algorithm>
#include <numbers>
#include <vector>

#include "textfx/Torvane/torvane_attributes.h"
#include "textfx/Torvane/torvane_history.h"
#include "textfx/Torvane/torvane_params.h"
#include "textfx/common/memory/block.h"
#include "textfx/common/layout/char_record.h"
#include "textfx/common/render/fixed_conversion.h"
#include "textfx/common/render/glyph_drawing.h"
#include "textfx/common/layout/glyph_layout.h"
#include "textfx/common/render/glyph_run.h"
#include "textfx/common/entry/handlers.h"
#include "textfx/common/layout/line_font_slot.h"
#include "textfx/common/host/param_checkout.h"
#include "textfx/common/host/param_values.h"
#include "textfx/common/render/pixel_traits.h"
#include "textfx/common/sequence/sequence_data.h"
#include "fxbase/frame_number.h"
#include "fxbase/random_generator.h"
#include "textfx/common/render/text_output.h"
#include "textfx/common/paths/text_path_placement.h"
#include "textfx/common/layout/text_segments.h"

namespace Torvane {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The rates at a replayed frame, checked out at that frame's time.
FrameRates RatesAt(PF_InData* in_data, int32_t frame) {
  auto fixed = [&](A_long position) { return Qor::CheckoutFixedParam(in_data, kIndexTable, position, frame); };
  FrameRates r;
  r.colour_rate = fixed(kAltColorRoc);
  r.colour_spread = fixed(kAltColorRocRandomness) / 100.0f;
  r.size_rate = fixed(kFsRateOfChange);
  r.size_spread = fixed(kFsRocRandomness) / 100.0f;
  r.baseline_rate = fixed(kBsRateOfChange);
  r.baseline_spread = fixed(kBsRocRandomness) / 100.0f;
  r.font_rate = fixed(kFontRateOfChange);
  r.font_spread = fixed(kFontRocRandomness) / 100.0f;
  return r;
}

// What the drawing of every line shares.
struct LineDrawing {
  PF_InData* in_data;
  PF_LayerDef* output;
  Qor::SequenceData* sequence;
  const Qor::TextSegments* lines;
  const History* history;
  AttributeSet sets[2];
  bool begin_equals_end;
  bool vertical;
  bool randomize_font;
  int selector;  // 0..4, or outside when the slider says so
  bool hinting;
  float origin_x, origin_y;  // "Text Position", full-resolution pixels
  float dsx, dsy;
  bool perpendicular;
  Qor::TextPathPlacement* path;
  Qor::RandomGenerator* rotation;
};

void DrawLine(const LineDrawing& d, int line) {
  const Qor::Range range = d.lines->ranges[line];
  const int64_t n = range.end - range.start;
  if (n < 1) return;
  const AttributeSet& b = d.sets[0];
  const AttributeSet& e = d.sets[1];

  const uint32_t open = Qor::OpenFontSlots(*d.sequence);
  int slot = d.selector;
  if (d.randomize_font || slot < 0 || slot >= Qor::kSequenceFontSlots || (open & (1u << slot)) == 0)
    slot = d.history->LineSlot(line);
  Qor::FontRecord& font = d.sequence->fonts[slot];
  if (font.face == nullptr) return;

  std::vector<uint32_t> codes(static_cast<size_t>(n));
  std::vector<float> weight(static_cast<size_t>(n));
  Qor::CharRecordArray records;
  records.Construct(n);
  for (int64_t j = 0; j < n; ++j) {
    codes[j] = d.lines->CharAt(static_cast<int>(range.start + j));
    weight[j] = CharWeight(j, n, d.begin_equals_end);
    records[j].size = Mix(b.font_size, e.font_size, weight[j]);
  }
  FT_Vector pen{0, 0};
  const uint32_t layout_flags = uint32_t{Qor::kLayoutKerning} | Qor::kLayoutCharSizes | (d.hinting ? uint32_t{Qor::kLayoutHinting} : 0u);
  Qor::LayoutRun(records, font, 0.0f, 0.0f, b.font_size, 0.0f, 0.0f, codes.data(), n, &pen, layout_flags);
  std::vector<int32_t> laid_x(static_cast<size_t>(n));
  for (int64_t j = 0; j < n; ++j) laid_x[j] = records[j].pen_x;

  const bool deep = PF_WorldIsDeep(d.output);
  std::vector<PF_Pixel> colours8(deep ? 0 : static_cast<size_t>(n));
  std::vector<PF_Pixel16> colours16(deep ? static_cast<size_t>(n) : 0);
  double tracking = 0.0;  // pixels: the mixed tracking of the characters before this one
  for (int64_t j = 0; j < n; ++j) {
    const float t = weight[j];
    const CharState& state = d.history->Char(range.start + j);
    Qor::CharRecord& r = records[j];
    // 26.6 pixels, y up.
    double x, y;
    if (d.vertical) {
      x = ((static_cast<double>(b.leading) + b.font_size) * line - b.baseline_shift) * 64.0;
      y = -(static_cast<double>(j) * b.font_size) * 64.0;
    } else {
      x = laid_x[j] + 64.0 * tracking;
      y = -64.0 * ((static_cast<double>(Mix(b.leading, e.leading, t)) + Mix(b.font_size, e.font_size, t)) * line -
                   state.baseline);
    }
    tracking += Mix(b.tracking, e.tracking, t);
    const double next = j + 1 < n ? laid_x[j + 1] : pen.x;
    const double half = (next - laid_x[j]) / 2.0;

    const float spread = Mix(b.rotation_randomness, e.rotation_randomness, t);
    const float angle = static_cast<float>(spread * (kPi / 4.0f) * (d.rotation->NextUnit() - 0.5) * 2.0 +
                                           Mix(b.rotation, e.rotation, t));
    r.transform.TransformAbout(static_cast<float>(half / 64.0), 0.0f, 1.0f, 1.0f, 1.0f, angle, 2, 0.0f, 0.0f, 0.0f);
    r.size = state.size;

    if (d.path != nullptr && d.path->Active()) {
      const double along = d.vertical ? -y / 64.0 : (x + half) / 64.0;
      const double across = d.vertical ? x / 64.0 : -y / 64.0;
      Qor::PathPoint p;
      if (d.path->Place(along, across, d.vertical, &p)) {
        x = p.x * 64.0 - half;
        y = -p.y * 64.0;
        if (d.perpendicular)
          r.transform.TransformAbout(static_cast<float>(half / 64.0), 0.0f, 1.0f, 1.0f, 1.0f,
                                     static_cast<float>(p.angle), 2, 0.0f, 0.0f, 0.0f);
      }
    }
    r.pen_x = Qor::SaturateToInt32(x, 0);
    r.pen_y = Qor::SaturateToInt32(y, 0);
    r.transform.Translate(static_cast<float>(x / 64.0), static_cast<float>(y / 64.0), 0.0f);

    if (deep) {
      using T16 = Qor::PixelTraits<PF_Pixel16>;
      colours16[j] = PF_Pixel16{static_cast<A_u_short>(std::clamp(state.opacity, 0.0f, 1.0f) * 32768.0f),
                                T16::Widen(state.colour.red), T16::Widen(state.colour.green),
                                T16::Widen(state.colour.blue)};
    } else {
      colours8[j] = PF_Pixel{static_cast<A_u_char>(std::clamp(state.opacity, 0.0f, 1.0f) * 255.0f), state.colour.red,
                             state.colour.green, state.colour.blue};
    }
  }

  Qor::GlyphRun run;
  run.size = b.font_size;
  run.records = &records;
  run.colours = deep ? nullptr : colours8.data();
  run.colours16 = deep ? colours16.data() : nullptr;
  run.colour = b.color;
  Qor::SetDefaultView(run, *d.output, d.dsx, d.dsy);
  const uint32_t run_flags = uint32_t{Qor::kRunKerning} | (d.hinting ? uint32_t{Qor::kRunHinting} : 0u);
  Qor::DrawGlyphRun(d.in_data, d.output, run, d.origin_x, d.origin_y, d.dsx, d.dsy, font, codes.data(), n, run_flags,
                    false);
}

}  // namespace

PF_Err Render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) {
  PF_Err err = Qor::SequenceResetup(in_data, out_data, params, output, 5, 0);
  if (err != PF_Err_NONE) return err;
  float dsx = 1, dsy = 1;
  Qor::GetDownsampleFactors(in_data, &dsx, &dsy);
  if (!(dsx > 0) || !(dsy > 0)) dsx = dsy = 1;
  const bool composite = Qor::CheckboxValue(in_data, kIndexTable, params, kCompositeOnOriginal);
  err = Qor::PrepareTextOutput(in_data, params, output, composite);
  if (err != PF_Err_NONE) return err;
  Qor::SequenceData* sequence = Qor::LiveSequenceData(in_data);
  if (sequence == nullptr || sequence->fonts[0].face == nullptr) return PF_Err_NONE;

  {
    // The text stays locked while the lines point into it.
    Qor::BlockLock text(sequence->text);
    const Qor::TextSegments lines(*sequence, false);

    LineDrawing d{};
    d.in_data = in_data;
    d.output = output;
    d.sequence = sequence;
    d.lines = &lines;
    Qor::PointParam(in_data, kIndexTable, params, kTextPosition, &d.origin_x, &d.origin_y);
    d.origin_x /= dsx;
    d.origin_y /= dsy;
    d.dsx = dsx;
    d.dsy = dsy;
    d.sets[0] = ReadAttributeSet(in_data, params, 0);
    d.sets[1] = ReadAttributeSet(in_data, params, 1);
    d.randomize_font = Qor::CheckboxValue(in_data, kIndexTable, params, kRandomizeFont);
    d.selector = static_cast<int>(std::clamp<A_long>(Qor::IntParam(in_data, kIndexTable, params, kFontSelector),
                                                     -1, Qor::kSequenceFontSlots + 1)) - 1;
    d.vertical = Qor::CheckboxValue(in_data, kIndexTable, params, kVerticalWriting);
    const bool wrap = Qor::CheckboxValue(in_data, kIndexTable, params, kWrapText);
    d.begin_equals_end = Qor::CheckboxValue(in_data, kIndexTable, params, kBeginEqualsEnd);
    const int32_t seed = Qor::IntParam(in_data, kIndexTable, params, kRandomnessSeed);

    History history(lines.ranges, lines.count, lines.length);
    HistorySettings hs;
    hs.sets[0] = d.sets[0];
    hs.sets[1] = d.sets[1];
    hs.begin_equals_end = d.begin_equals_end;
    hs.seed = seed;
    // A time before the layer's start replays frame 0 only, so the text still shows.
    hs.last_frame = std::max<A_long>(Qor::FrameNumber(in_data), 0);
    hs.open_slots = Qor::OpenFontSlots(*sequence);
    hs.sequential_fonts = sequence->OptionBit(0);
    history.Replay(hs, [in_data](int32_t frame) { return RatesAt(in_data, frame); });
    d.history = &history;

    Qor::RandomGenerator rotation(seed);
    d.rotation = &rotation;
    d.hinting = Qor::CheckboxValue(in_data, kIndexTable, params, kHinting);

    Qor::TextPathSettings ps;
    ps.degrees = Qor::AngleParamDegrees(in_data, kIndexTable, params, PathTailPosition(kStartEndPoint));
    ps.perpendicular = Qor::CheckboxValue(in_data, kIndexTable, params, PathTailPosition(kPerpendicular));
    ps.reverse = Qor::CheckboxValue(in_data, kIndexTable, params, PathTailPosition(kReverseDirection));
    ps.preset = Qor::IntParam(in_data, kIndexTable, params, kPresetPath);
    ps.size = Qor::FixedParam(in_data, kIndexTable, params, kPathSize);
    ps.mask = PathParameterPresent() ? Qor::PathIdParam(in_data, kIndexTable, params, kPath) : 0;
    ps.wrap = wrap;
    d.perpendicular = ps.perpendicular;
    Qor::TextPathPlacement path(in_data, ps, dsx, dsy);
    d.path = &path;

    for (int line = 0; line < lines.count; ++line) DrawLine(d, line);
  }

  Qor::FinishTextOutput(in_data, params, output, composite);
  return PF_Err_NONE;
}

}  // namespace Torvane
