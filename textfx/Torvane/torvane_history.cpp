#include "textfx/Torvane/torvane_history.h"

#include <algorithm>

#include "textfx/common/layout/change_schedule.h"
#include "textfx/common/layout/line_font_slot.h"
#include "fxbase/random_generator.h"
#include "textfx/common/layout/random_values.h"

namespace Torvane {
namespace {

A_u_char MixChannel(A_u_char beginning, A_u_char ending, float t) {
  const float v = static_cast<float>(ending) * t + static_cast<float>(beginning) * (1.0f - t);
  return static_cast<A_u_char>(std::clamp(v, 0.0f, 255.0f));
}

float RandomOpacity(Qor::RandomGenerator& rng, float opacity, float randomness) {
  const double o = (rng.NextUnit() - 0.5) * randomness * 2.0 + opacity;
  return static_cast<float>(std::clamp(o, 0.0, 1.0));
}

}  // namespace

History::History(const Qor::RangeArray& lines, int line_count, int64_t length) {
  const size_t n = static_cast<size_t>(std::max<int64_t>(length, 0));
  chars_.assign(n, CharState{});
  colour_frame_.assign(n, 0);
  size_frame_.assign(n, 0);
  baseline_frame_.assign(n, 0);
  const int count = std::max(line_count, 0);
  lines_.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    // Ranges are clipped to the text, so that no index leaves the arrays.
    const int64_t start = std::clamp<int64_t>(lines[k].start, 0, static_cast<int64_t>(n));
    const int64_t end = std::clamp<int64_t>(lines[k].end, start, static_cast<int64_t>(n));
    lines_.push_back(Line{start, end - start});
  }
  line_slot_.assign(lines_.size(), 0);
  font_frame_.assign(lines_.size(), 0);
}

void History::Replay(const HistorySettings& s, const FrameRatesReader& rates) {
  const AttributeSet& b = s.sets[0];
  const AttributeSet& e = s.sets[1];
  Qor::RandomGenerator main(s.seed);
  Qor::RandomGenerator rng(0);
  Qor::ChangeSchedule colour_batches, size_batches, baseline_batches, font_batches;
  const int64_t char_count = static_cast<int64_t>(chars_.size());
  const int64_t line_count = static_cast<int64_t>(lines_.size());

  for (int32_t i = 0; i <= s.last_frame && i >= 0; ++i) {
    rng.Seed(main.NextInt());
    const FrameRates r = rates(i);
    for (size_t line = 0; line < lines_.size(); ++line) {
      const Line& l = lines_[line];
      for (int64_t j = 0; j < l.count; ++j) {
        const size_t c = static_cast<size_t>(l.start + j);
        const float t = CharWeight(j, l.count, s.begin_equals_end);
        CharState& ch = chars_[c];
        if (colour_frame_[c] == i) {
          const bool alt = rng.NextUnit() < Mix(b.alt_tolerance, e.alt_tolerance, t);
          const PF_Pixel& p1 = alt ? b.alt_color : b.color;
          const PF_Pixel& p2 = alt ? e.alt_color : e.color;
          ch.colour = PF_Pixel{MixChannel(p1.alpha, p2.alpha, t), MixChannel(p1.red, p2.red, t),
                               MixChannel(p1.green, p2.green, t), MixChannel(p1.blue, p2.blue, t)};
          const float o1 = RandomOpacity(rng, b.opacity, b.opacity_randomness);
          const float o2 = RandomOpacity(rng, e.opacity, e.opacity_randomness);
          ch.opacity = Mix(o1, o2, t);
        }
        if (size_frame_[c] == i)
          ch.size = Qor::RandomAround(rng, Mix(b.font_size, e.font_size, t),
                                      Mix(b.size_randomness, e.size_randomness, t), 0.0f);
        if (baseline_frame_[c] == i)
          ch.baseline = static_cast<float>(Mix(b.baseline_randomness, e.baseline_randomness, t) *
                                               (rng.NextUnit() - 0.5) * 200.0 +
                                           Mix(b.baseline_shift, e.baseline_shift, t));
      }
      if (font_frame_[line] == i)
        line_slot_[line] = Qor::NextLineFontSlot(s.open_slots, s.sequential_fonts, i, line_slot_[line], rng);
    }
    colour_batches.Step(i, r.colour_rate, r.colour_spread, rng, colour_frame_.data(), char_count);
    size_batches.Step(i, r.size_rate, r.size_spread, rng, size_frame_.data(), char_count);
    baseline_batches.Step(i, r.baseline_rate, r.baseline_spread, rng, baseline_frame_.data(), char_count);
    font_batches.Step(i, r.font_rate, r.font_spread, rng, font_frame_.data(), line_count);
    if (i == INT32_MAX) break;
  }
}

}  // namespace Torvane
