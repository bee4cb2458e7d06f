/*
 * Draws one frame of the effect. Render refreshes the sequence data, prepares the output and, with
 * the stored text locked, passes control to ReplayAndDraw, instantiated for the pixel type of the
 * output. That function replays the targets up to the current frame, lays the resulting characters
 * out as one run at the common font size, then gives each its own position, size and colour before
 * the run is drawn. FinishTextOutput comes last and must get the same composite choice as
 * PrepareTextOutput.
 */
#include "textfx/Wranglet/wranglet_render.h"

#include <cstdint>
#include <type_traits>

#include "textfx/Wranglet/checked_out_settings.h"
#include "textfx/Wranglet/target_replay.h"
#include "textfx/Wranglet/wranglet_params.h"
#include "textfx/common/memory/block.h"
#include "textfx/common/layout/char_record.h"
#include "textfx/common/render/fixed_conversion.h"
#include "textfx/common/layout/glyph_layout.h"
#include "textfx/common/render/glyph_run.h"
#include "textfx/common/render/glyph_run_rasteriser.h"
#include "textfx/common/entry/handlers.h"
#include "textfx/common/host/host_adaptation.h"
#include "textfx/common/host/param_values.h"
#include "textfx/common/render/pixel_traits.h"
#include "textfx/common/memory/record_array.h"
#include "textfx/common/sequence/sequence_data.h"
#include "fxbase/frame_number.h"
#include "textfx/common/render/text_output.h"
#include "textfx/common/layout/text_segments.h"

namespace Wranglet {
namespace {

constexpr int kFontSlots = 2;   // "Font" and "Random Font"
constexpr int kOptionFlag = 0;  // no option starts checked

// What the drawing reads at the time rendered.
struct Drawing {
  float x = 0.0f, y = 0.0f;    // "Text Position", full-resolution pixels
  float sx = 1.0f, sy = 1.0f;  // downsample factors
  float tracking = 0.0f;       // "Tracking", pixels between characters
  bool hinting = false;
  bool fixed_width = false;
  bool vertical = false;
};

Drawing CurrentDrawing(const PF_InData* in_data, PF_ParamDef* params[]) {
  Drawing d;
  Qor::GetDownsampleFactors(in_data, &d.sx, &d.sy);
  // The drawing call takes a full-resolution position and the downsample factors separately, so
  // the factor is divided out of the point here: an x of 100 at a factor of 0.5 becomes 200.
  Qor::PointParam(in_data, kIndexTable, params, kTextPosition, &d.x, &d.y);
  // A factor of 0 draws nothing; the position is then left as it is rather than divided by 0.
  if (d.sx > 0.0f) d.x /= d.sx;
  if (d.sy > 0.0f) d.y /= d.sy;
  d.tracking = Qor::FixedParam(in_data, kIndexTable, params, kTracking);
  d.hinting = Qor::CheckboxValue(in_data, kIndexTable, params, kHinting);
  d.fixed_width = Qor::CheckboxValue(in_data, kIndexTable, params, kForceFixedWidth);
  d.vertical = Qor::CheckboxValue(in_data, kIndexTable, params, kVerticalWriting);
  return d;
}

// The face a position is drawn with: "Random Font" while it shows random characters, when
// that slot has an open face; "Font" otherwise.
void SetFace(Qor::CharRecord& record, Qor::SequenceData& sequence, int slot) {
  const Qor::FontRecord& font = slot == 1 && sequence.fonts[1].face != nullptr ? sequence.fonts[1] : sequence.fonts[0];
  record.face = font.face;
  record.is_symbol = font.is_symbol ? 1 : 0;
}

template <class Pixel>
void ReplayAndDraw(PF_InData* in_data, PF_ParamDef* params[], PF_LayerDef* output, Qor::SequenceData& sequence,
                   const Qor::TextSegments& lines) {
  const Appearance appearance = CurrentAppearance(in_data, params);
  const int32_t seed = Qor::IntParam(in_data, kIndexTable, params, kRandomnessSeed);
  TargetReplay<Pixel> replay(lines, appearance, seed);
  CheckedOutSettings settings(in_data);
  // Count, FontSlot, Codes, Size, Colour and Opacity below are read for the frame replayed here,
  // so this call has to come first.
  replay.Replay(Qor::FrameNumber(in_data), settings);

  const int32_t count = replay.Count();
  if (count <= 0) return;
  const Drawing d = CurrentDrawing(in_data, params);
  const float size = appearance.font_size;

  Qor::CharRecordArray records;
  records.Construct(count);
  // The faces go in before the layout, which is asked through kLayoutCharFonts to use them.
  for (int32_t k = 0; k < count; ++k) SetFace(records[k], sequence, replay.FontSlot(k));
  uint32_t layout = Qor::kLayoutKerning | Qor::kLayoutCharFonts;
  if (d.hinting) layout |= Qor::kLayoutHinting;
  if (d.fixed_width) layout |= Qor::kLayoutFixedAdvance;
  Qor::LayoutRun(records, sequence.fonts[0], 0.0f, 0.0f, size, 0.0f, 0.0f, replay.Codes(), count, nullptr, layout);

  Qor::RecordArray<Pixel> colours;
  colours.Construct(count);
  for (int32_t k = 0; k < count; ++k) {
    Qor::CharRecord& r = records[k];
    if (d.vertical) {
      // One font size a character down the layer (26.6, y up).
      r.pen_x = 0;
      // Character 3 at size 20 lies 60 pixels down, which is -3840 in 26.6 units.
      r.pen_y = Qor::PixelsTo26_6(-static_cast<double>(k) * size, 0);
    } else {
      // Tracking adds up along the run: with 2.5, character 0 stays put and character 3 moves 7.5
      // pixels, or 480 units. The sum is made in 64 bits and clamped, so a long run cannot wrap
      // round.
      r.pen_x = Qor::ClampToInt32(int64_t{r.pen_x} + Qor::PixelsTo26_6(static_cast<double>(k) * d.tracking, 0));
    }
    // Set after the layout, so a character's own size leaves the pen positions at the spacing of
    // the common size.
    r.size = replay.Size(k);
    Pixel c = replay.Colour(k);
    // The cast cuts off the fraction: with a channel maximum of 255, an opacity of 0.5 gives 127.
    c.alpha = static_cast<typename Qor::PixelTraits<Pixel>::Channel>(replay.Opacity(k) *
                                                                       Qor::PixelTraits<Pixel>::kMax);
    colours[k] = c;
  }

  // The run only points at records and colours, so both arrays must live until the drawing call
  // returns.
  Qor::GlyphRun run;
  run.size = size;
  run.records = &records;
  if constexpr (std::is_same_v<Pixel, PF_Pixel16>) run.colours16 = colours.Data();
  else run.colours = colours.Data();
  uint32_t flags = Qor::kRunKerning;
  if (d.hinting) flags |= Qor::kRunHinting;
  if (d.fixed_width) flags |= Qor::kRunFixedWidth;
  Qor::DrawGlyphRunPlain(in_data, output, run, d.x, d.y, d.sx, d.sy, sequence.fonts[0], replay.Codes(), count,
                         flags, false, nullptr, nullptr);
}

}  // namespace

PF_Err Render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) {
  PF_Err err = Qor::SequenceResetup(in_data, out_data, params, output, kFontSlots, kOptionFlag);
  if (err != PF_Err_NONE) return err;
  const bool composite = Qor::CheckboxValue(in_data, kIndexTable, params, kCompositeOnOriginal);
  err = Qor::PrepareTextOutput(in_data, params, output, composite);
  if (err != PF_Err_NONE) return err;
  Qor::SequenceData* sequence = Qor::LiveSequenceData(in_data);
  // Leaving here skips FinishTextOutput, and the output stays as PrepareTextOutput left it.
  if (sequence == nullptr || sequence->fonts[0].face == nullptr) return PF_Err_NONE;

  {
    // The lock is declared before the segments and so outlives them; the inner scope releases it
    // before the output is finished.
    Qor::BlockLock text(sequence->text);
    const Qor::TextSegments lines(*sequence, false);
    if (PF_WorldIsDeep(output)) ReplayAndDraw<PF_Pixel16>(in_data, params, output, *sequence, lines);
    else ReplayAndDraw<PF_Pixel>(in_data, params, output, *sequence, lines);
  }
  Qor::FinishTextOutput(in_data, params, output, composite);
  return PF_Err_NONE;
}

}  // namespace Wranglet
