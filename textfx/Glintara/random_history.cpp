/*
 * Rebuilds the random state of a frame by running through all frames from 0 up to it. At each
 * frame, entries whose scheduled frame has come draw new values, and then the schedules that are
 * due are renewed. Draws share one generator per frame, so their order is part of the result:
 * changing it changes the look of existing projects.
 */
#include "textfx/Glintara/random_history.h"

#include <cstddef>

#include "textfx/Glintara/glintara_params.h"
#include "textfx/common/host/param_checkout.h"
#include "fxbase/random_generator.h"
#include "textfx/common/layout/random_values.h"

namespace Glintara {

RandomHistory ReplayHistory(const HistorySetup& s, const std::function<HistoryRates(A_long)>& rates_at) {
  const size_t n = s.characters > 0 ? static_cast<size_t>(s.characters) : 0;
  const size_t lines = s.lines > 0 ? static_cast<size_t>(s.lines) : 0;
  RandomHistory h;
  h.colour.assign(n, PF_Pixel{0, 0, 0, 0});
  h.size.assign(n, 0.0f);
  h.baseline.assign(n, 0.0f);
  h.font_slot.assign(lines, 0);
  // All entries start at 0, so frame 0 gives each of them a first value.
  std::vector<int32_t> colour_at(n, 0), size_at(n, 0), baseline_at(n, 0), font_at(lines, 0);
  double next_colour = 0, next_size = 0, next_baseline = 0, next_font = 0;

  Qor::RandomGenerator master(s.seed);
  Qor::RandomGenerator frame_rng(0);
  for (A_long k = 0; k <= s.last_frame; ++k) {
    // Reseeding from the master makes a frame's numbers independent of how many were drawn in
    // earlier frames.
    frame_rng.Seed(master.NextInt());
    const HistoryRates r = rates_at(k);
    for (size_t i = 0; i < n; ++i) {
      if (colour_at[i] == k) {
        const double draw = frame_rng.NextUnit();
        h.colour[i] = draw < s.alt_tolerance ? s.alt_colour : s.colour;
      }
      if (size_at[i] == k) h.size[i] = Qor::RandomAround(frame_rng, s.font_size, s.font_size_spread, 0.0f);
      if (baseline_at[i] == k) {
        const double draw = frame_rng.NextUnit();
        // A spread of 0.1 reaches 10 pixels either way: a draw of 0.75 adds 5.
        h.baseline[i] = static_cast<float>((draw - 0.5) * s.baseline_spread * 200.0 + s.baseline_shift);
      }
    }
    for (size_t l = 0; l < lines; ++l) {
      if (font_at[l] != k) continue;
      // Closed slots are passed over in a circle: candidate 3 with only 0 and 1 open tries 3, 4,
      // then takes 0.
      int32_t candidate = s.sequential_fonts ? (k == 0 ? 0 : h.font_slot[l] + 1) : frame_rng.NextInt() % 5;
      if (candidate < 0 || candidate >= 5) candidate = 0;
      for (int t = 0; t < 5; ++t) {
        const int32_t slot = (candidate + t) % 5;
        if (s.slot_open[slot]) {
          h.font_slot[l] = slot;
          break;
        }
      }
    }
    auto schedule = [&](float rate, float spread, double& next, std::vector<int32_t>& at) {
      // A rate of 2.5 renews at frames 0, 3 and 6. Below 1 nothing is renewed.
      if (rate >= 1.0f && k >= next) {
        Qor::RandomizeValues(next, frame_rng, k, rate, spread, at.data(), static_cast<int32_t>(at.size()), 0);
        next = static_cast<double>(k) + rate;
      }
    };
    schedule(r.colour_rate, r.colour_spread, next_colour, colour_at);
    schedule(r.size_rate, r.size_spread, next_size, size_at);
    schedule(r.baseline_rate, r.baseline_spread, next_baseline, baseline_at);
    schedule(r.font_rate, r.font_spread, next_font, font_at);
  }
  return h;
}

HistoryRates ReadRates(PF_InData* in_data, A_long frame) {
  auto fixed = [&](A_long position) { return Qor::CheckoutFixedParam(in_data, kIndexTable, position, frame); };
  HistoryRates r;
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

}  // namespace Glintara
