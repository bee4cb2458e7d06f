/*
 * Draws one frame of the character grid. Render prepares the output, lets Grid replay the frames
 * up to the current one with values checked out per frame, and then turns each row of cells into a
 * glyph run with its own positions, sizes and colours. Positions are worked out in full-resolution
 * pixels, and the downsample factors go to the drawing call. The size and colour draws continue
 * the generator that the replay left behind, so the replay has to come first and the loops have to
 * keep their order.
 */
#include "textfx/Latticor/latticor_render.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "textfx/Latticor/latticor_grid.h"
#include "textfx/Latticor/latticor_magnifier.h"
#include "textfx/Latticor/latticor_params.h"
#include "textfx/common/memory/block.h"
#include "textfx/common/layout/char_record.h"
#include "textfx/common/render/fixed_conversion.h"
#include "textfx/common/render/glyph_run.h"
#include "textfx/common/render/glyph_run_rasteriser.h"
#include "textfx/common/entry/handlers.h"
#include "textfx/common/host/param_checkout.h"
#include "textfx/common/host/param_values.h"
#include "textfx/common/sequence/sequence_data.h"
#include "fxbase/frame_number.h"
#include "textfx/common/layout/random_values.h"
#include "textfx/common/render/text_output.h"
#include "textfx/common/layout/text_segments.h"

namespace Latticor {
namespace {

// The values are checked out at the given frame because params holds those of the rendered time
// only, while the replay needs the animated values of earlier frames.
FrameInputs InputsAt(PF_InData* in_data, int32_t frame) {
  auto on = [&](A_long p) { return Qor::CheckoutCheckboxAt(in_data, kIndexTable, p, frame); };
  auto value = [&](A_long p) { return Qor::CheckoutIntAt(in_data, kIndexTable, p, frame); };
  FrameInputs in;
  in.rows = value(kRows);
  in.columns = value(kColumns);
  in.random_characters = on(kRandomCharacters);
  in.change_during_flow = on(kChangeDuringFlow);
  in.pool.hexadecimal = on(kHexadecimalOnly);
  in.pool.binary = on(kBinaryOnly);
  in.pool.letters = on(kLettersOnly);
  in.pool.lowercase = on(kLowercaseOnly);
  in.pool.capitals = on(kCapitalsOnly);
  in.pool.numbers = on(kNumbersOnly);
  in.pool.limits = value(kCharacterLimits);
  in.pool.lower = value(kLowerLimit);
  in.pool.upper = value(kUpperLimit);
  in.jitter_frequency = Qor::CheckoutFixedParam(in_data, kIndexTable, kJitterFrequency, frame);
  // Percent becomes the fraction that Grid expects: 50 is passed on as 0.5.
  in.jitter_randomness = Qor::CheckoutFixedParam(in_data, kIndexTable, kJitterFrequencyRandomness, frame) / 100.0f;
  return in;
}

FlowInputs FlowAt(PF_InData* in_data, int32_t frame) {
  FlowInputs f;
  f.speed = Qor::CheckoutFixedParam(in_data, kIndexTable, kFlowSpeed, frame);
  // An angle's 16.16 degrees read as a fixed value.
  f.direction = static_cast<float>(Qor::CheckoutFixedParam(in_data, kIndexTable, kFlowDirection, frame) *
                                   (3.14159265358979323846 / 180.0));
  f.rate = Qor::CheckoutFixedParam(in_data, kIndexTable, kRateOfChange, frame);
  f.rate_randomness = Qor::CheckoutFixedParam(in_data, kIndexTable, kRocRandomness, frame) / 100.0f;
  return f;
}

// The text's segments as character codes, so that the text block need not stay locked.
std::vector<std::vector<uint32_t>> SegmentCodes(Qor::SequenceData& sequence) {
  Qor::BlockLock text(sequence.text);
  const Qor::TextSegments segments(sequence, true);
  std::vector<std::vector<uint32_t>> codes(static_cast<size_t>(segments.count));
  for (int k = 0; k < segments.count; ++k) {
    const Qor::Range r = segments.ranges[k];
    // The range is clipped to the text. A segment with nothing left keeps its place as an empty
    // list, which the grid shows as an empty row.
    for (int32_t i = std::max(r.start, 0); i < r.end && i < segments.length; ++i) codes[k].push_back(segments.CharAt(i));
  }
  return codes;
}

// A grid index brought into 0 .. count − 1.
int64_t WrapIndex(int64_t v, int64_t count) {
  // The % operator keeps the sign of v: -1 % 20 is -1, which becomes 19. The count must be above
  // zero, as it is for both callers, which run inside loops over existing rows and cells.
  const int64_t m = v % count;
  return m < 0 ? m + count : m;
}

}  // namespace

PF_Err Render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) {
  PF_Err err = Qor::SequenceResetup(in_data, out_data, params, output, 1, 1);
  if (err != PF_Err_NONE) return err;
  float dsx = 1, dsy = 1;
  Qor::GetDownsampleFactors(in_data, &dsx, &dsy);
  // The factors are divisors further down, so a zero, negative or NaN factor makes both 1.
  if (!(dsx > 0) || !(dsy > 0)) dsx = dsy = 1;
  const bool composite = Qor::CheckboxValue(in_data, kIndexTable, params, kCompositeOnOriginal);
  err = Qor::PrepareTextOutput(in_data, params, output, composite);
  if (err != PF_Err_NONE) return err;
  Qor::SequenceData* sequence = Qor::LiveSequenceData(in_data);
  if (sequence == nullptr || sequence->fonts[0].face == nullptr) return PF_Err_NONE;

  const int32_t seed = Qor::IntParam(in_data, kIndexTable, params, kRandomnessSeed);
  Grid grid(SegmentCodes(*sequence), sequence->OptionBit(1));
  // A time before the layer's start replays frame 0 only.
  const int32_t last = std::max<A_long>(Qor::FrameNumber(in_data), 0);
  // The work grows with the frame number, as these readers run again for the replayed frames on
  // every render.
  grid.Replay(seed, last, [in_data](int32_t f) { return InputsAt(in_data, f); },
              [in_data](int32_t f) { return FlowAt(in_data, f); });

  auto fixed = [&](A_long p) { return static_cast<double>(Qor::FixedParam(in_data, kIndexTable, params, p)); };
  const double f = fixed(kFontSize);
  const float size_spread = static_cast<float>(fixed(kFontSizeRandomness) / 100.0);
  const double row_space = fixed(kRowSpace), row_spread = fixed(kRowSpaceRandomness) / 100.0;
  const double column_space = fixed(kColumnSpace), column_spread = fixed(kColumnSpaceRandomness) / 100.0;
  const double row_jitter = fixed(kRowJitter) / 100.0, column_jitter = fixed(kColumnJitter) / 100.0;
  const PF_Pixel colour = Qor::ColorParam(in_data, kIndexTable, params, kColor);
  const PF_Pixel random_colour = Qor::ColorParam(in_data, kIndexTable, params, kRandomColor);
  const double random_frequency = fixed(kRandomColorFrequency);
  const bool full_byte = Qor::CheckboxValue(in_data, kIndexTable, params, kFullByte);
  const bool moving = Qor::CheckboxValue(in_data, kIndexTable, params, kMovingRowsAndColumns);
  const bool hinting = Qor::CheckboxValue(in_data, kIndexTable, params, kHinting);
  float gx = 0, gy = 0;
  Qor::PointParam(in_data, kIndexTable, params, kGridPosition, &gx, &gy);
  // Undoes the downsampling: at factor 0.5 a point at 100 lies at 200 in full resolution.
  gx /= dsx;
  gy /= dsy;
  Magnifier magnifiers[2];
  bool any_magnified_only = false;
  for (int m = 0; m < 2; ++m) {
    Magnifier& mg = magnifiers[m];
    float mx = 0, my = 0;
    Qor::PointParam(in_data, kIndexTable, params, MagnifierParam(m, kMagnifyPosition), &mx, &my);
    mg.x = mx / dsx;
    mg.y = my / dsy;
    mg.strength = fixed(MagnifierParam(m, kMagnifyStrength)) / 100.0;
    mg.width = fixed(MagnifierParam(m, kMagnifyWidth));
    mg.height = fixed(MagnifierParam(m, kMagnifyHeight));
    mg.taper = fixed(MagnifierParam(m, kMagnifyTaper)) / 100.0;
    mg.magnified_only = Qor::CheckboxValue(in_data, kIndexTable, params, MagnifierParam(m, kMagnifiedOnly));
    any_magnified_only = any_magnified_only || mg.magnified_only;
  }

  // Cells are a font size apart: without a positive size there is no grid to draw.
  const std::vector<GridRow>& rows = grid.rows();
  if (f > 0 && std::isfinite(f)) {
    Qor::RandomGenerator& rng = grid.generator();
    const std::vector<float>& column_draws = grid.column_draws();
    const int64_t row_count = static_cast<int64_t>(rows.size());
    // The flow moves the grid by whole cells: 30 pixels at font size 16 give 1.875 + 0.5, so 2
    // cells. Limiting the result to 32 bits leaves room for adding r and q in 64 bits.
    const int64_t flow_col = Qor::SaturateToInt32(grid.flow_x() / f + 0.5, 0);
    const int64_t flow_row = Qor::SaturateToInt32(grid.flow_y() / f + 0.5, 0);
    double row_offset = f;  // the first baseline one font size below the grid position
    Qor::CharRecordArray records;
    std::vector<PF_Pixel> colours;
    for (int64_t r = 0; r < row_count; ++r) {
      const GridRow& row = rows[static_cast<size_t>(r)];
      const int64_t n = static_cast<int64_t>(row.cells.size());
      if (n > 0) {
        records.Construct(n);
        colours.assign(static_cast<size_t>(n), colour);
        int64_t grid_row = flow_row + r;
        // Without moving, the grid stays in place and its characters travel through it,
        // re-entering at the opposite side: with 20 columns and a flow of 3, column 18 lands on
        // 21, which wraps to 1. With moving, the index runs on and the grid leaves its place.
        if (!moving) grid_row = WrapIndex(grid_row, row_count);
        double column_offset = 0.0;
        for (int64_t q = 0; q < n; ++q) {
          const GridCell& cell = row.cells[static_cast<size_t>(q)];
          int64_t grid_col = flow_col + q;
          if (!moving) grid_col = WrapIndex(grid_col, n);
          // A draw of 0.5 means no jitter, and 0 and 1 are the extremes: at size 16 with a column
          // jitter of 0.5, a draw of 1 shifts the cell by 16 * 0.5 * 0.5 * 2 = 8 pixels.
          const double x = grid_col * f + column_offset + gx + f * (cell.jitter_x.draw - 0.5) * column_jitter * 2.0;
          const double y = grid_row * f + row_offset + gy + f * (cell.jitter_y.draw - 0.5) * row_jitter * 2.0;
          // The space is added after x is set, so it acts from the next cell on. Full byte adds it
          // after odd columns only, which keeps pairs together: with a space of 10 and no
          // randomness the offsets run 0, 0, 10, 10, 20.
          if (!full_byte || (q % 2) == 1)
            column_offset += ((column_draws[static_cast<size_t>(q)] - 0.5) * column_spread * 2.0 + 1.0) * column_space;

          const double b = Qor::RandomAround(rng, static_cast<float>(f), size_spread, 0.0f);
          // b stays the unmagnified size, needed below for centring. Magnify multiplies m, so
          // overlapping boxes compound: strengths 2 and 3 with a taper of 1 give 6 times b.
          double m = b;
          bool magnified = false;
          for (const Magnifier& mg : magnifiers)
            if (Magnify(mg, f, x, y, &m) && mg.magnified_only) magnified = true;
          // One magnifier with the flag hides whatever lies outside flagged boxes, even inside an
          // unflagged one. The record is kept at size 0, so that records and codes still match by
          // index.
          if (any_magnified_only && !magnified) m = 0.0;

          Qor::CharRecord& rec = records[q];
          // Lets a character grow about its middle: from 16 to 32 the shift is -8, which moves the
          // pen 8 pixels left and, as pen_y points up, 8 down.
          rec.pen_x = Qor::PixelsTo26_6(x + (b - m) / 2.0, 0);
          rec.pen_y = Qor::PixelsTo26_6((b - m) / 2.0 - y, 0);
          rec.size = std::isfinite(m) && m > 0 ? static_cast<float>(m) : 0.0f;
          rec.angle = 0.0f;
          // The draw is taken even at frequency 0, so animating the frequency leaves the later
          // size draws unchanged.
          colours[static_cast<size_t>(q)] = rng.NextUnit() < random_frequency ? random_colour : colour;
        }
        Qor::GlyphRun run;
        run.size = static_cast<float>(f);
        run.records = &records;
        run.colours = colours.data();
        run.colour = colour;
        // StepRow gives codes and cells the same length, so n is valid for the codes, records and
        // colours alike.
        Qor::DrawGlyphRunPlain(in_data, output, run, 0.0f, 0.0f, dsx, dsy, sequence->fonts[0], row.codes.data(), n,
                               hinting ? uint32_t{Qor::kRunHinting} : 0u, false, nullptr, nullptr);
      }
      // Empty rows take up their space too. With a space of 10 and a spread of 0.5, draws of 0 and
      // 1 give 5 and 15 pixels.
      row_offset += ((row.spacing_draw - 0.5) * row_spread * 2.0 + 1.0) * row_space;
    }
  }

  Qor::FinishTextOutput(in_data, params, output, composite);
  return PF_Err_NONE;
}

}  // namespace Latticor
