/*
 * Replays random changes one frame at a time: Step applies the changes due at frame k, then
 * Reschedule draws new change frames for the kinds whose time has come. A change fires only when
 * its stored frame equals k, so frames must be stepped in order from 0 without gaps. One generator
 * serves all the draws, so their order decides the result.
 */
#include "textfx/common/layout/text_change_replay.h"

#include <algorithm>

#include "textfx/common/memory/bad_allocation.h"
#include "textfx/common/layout/random_values.h"

namespace Qor {

TextChangeReplay::TextChangeReplay(int64_t chars, int64_t lines, bool with_colour) {
  const size_t n = static_cast<size_t>(std::max<int64_t>(0, chars));
  const size_t l = static_cast<size_t>(std::max<int64_t>(0, lines));
  if (with_colour) {
    colour.assign(n, PF_Pixel{0, 0, 0, 0});
    colour_.frames.assign(n, 0);
  }
  size.assign(n, 0.0f);
  size_.frames.assign(n, 0);
  baseline.assign(n, 0.0f);
  baseline_.frames.assign(n, 0);
  font.assign(l, 0);
  font_.frames.assign(l, 0);
}

void TextChangeReplay::Reschedule(Schedule& s, RandomGenerator& rng, A_long k, float rate, float spread) {
  if (!(rate >= 1.0f) || static_cast<double>(k) < s.next) return;
  const int32_t count = static_cast<int32_t>(std::min<size_t>(s.frames.size(), INT32_MAX));
  RandomizeValues(s.next, rng, k, rate, spread, s.frames.data(), count, 0);
  // At frame 0 with rate 10 and spread 0.5 the elements get change frames between 5 and 15; the
  // next batch is drawn at frame 10 and replaces those still pending.
  s.next = static_cast<double>(k) + rate;
}

void TextChangeReplay::Step(RandomGenerator& rng, A_long k, const Rates& rates, const Values& values) {
  const float size_lo = std::max(0.0f, (1.0f - values.size_spread) * values.font_size);
  const float size_hi = std::max(size_lo, (1.0f + values.size_spread) * values.font_size);
  for (size_t i = 0; i < size.size(); ++i) {
    // The empty test comes first because colour_.frames is empty too without colours.
    if (!colour.empty() && colour_.frames[i] == k)
      colour[i] = rng.NextUnit() < values.alt_tolerance ? values.alt_colour : values.colour;
    if (size_.frames[i] == k) size[i] = static_cast<float>(BlendDraw(size_lo, size_hi, rng.NextUnit()));
    // A draw of 0.75 with spread 0.1 and shift 3 gives 5 + 3 = 8 pixels.
    if (baseline_.frames[i] == k)
      baseline[i] = static_cast<float>((rng.NextUnit() - 0.5) * values.baseline_spread * 200.0 + values.baseline_shift);
  }
  for (size_t j = 0; j < font.size(); ++j) {
    if (font_.frames[j] != k) continue;
    int32_t candidate = 0;
    if (values.sequential_fonts) candidate = k == 0 ? 0 : font[j] + 1;
    else candidate = rng.NextInt() % kFontSlots;
    if (candidate < 0 || candidate >= kFontSlots) candidate = 0;
    for (int tries = 0; tries < kFontSlots && !values.open[candidate]; ++tries) candidate = (candidate + 1) % kFontSlots;
    font[j] = candidate;
  }
  // Rescheduling comes last, as it overwrites the change frames that the loops above compare with
  // k.
  if (!colour.empty()) Reschedule(colour_, rng, k, rates.colour, rates.colour_spread);
  Reschedule(size_, rng, k, rates.size, rates.size_spread);
  Reschedule(baseline_, rng, k, rates.baseline, rates.baseline_spread);
  Reschedule(font_, rng, k, rates.font, rates.font_spread);
}

}  // namespace Qor
