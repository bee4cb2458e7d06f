// The random changes of the text effects that animate per-character size, baseline and
// colour and per-line font (Glintara, Morphel), replayed frame by frame from frame 0: each
// element keeps its value and the frame of its next change, and each kind reschedules its
// elements every Rate of Change frames.
#pragma once

#include <cstdint>
#include <vector>

#include "hostapi/pf_effect.h"
#include "fxbase/random_generator.h"

namespace Qor {

class TextChangeReplay {
 public:
  static constexpr int kFontSlots = 5;

  // Rates (frames) and randomness (fractions) of one replayed frame.
  struct Rates {
    float colour = 0.0f, colour_spread = 0.0f;
    float size = 0.0f, size_spread = 0.0f;
    float baseline = 0.0f, baseline_spread = 0.0f;
    float font = 0.0f, font_spread = 0.0f;
  };
  // What a change draws from (read once, at the render time).
  struct Values {
    float font_size = 0.0f, size_spread = 0.0f;            // pixels, fraction
    float baseline_shift = 0.0f, baseline_spread = 0.0f;   // pixels, fraction
    PF_Pixel colour = {}, alt_colour = {};
    float alt_tolerance = 0.0f;                            // 0..1
    bool sequential_fonts = false;                         // option bit 0
    bool open[kFontSlots] = {};                            // slots with an open face
  };

  // chars: text characters (line separators included); lines: text lines. Colours only when
  // with_colour (Morphel has none). Every value and change frame starts at 0.
  TextChangeReplay(int64_t chars, int64_t lines, bool with_colour);

  // Frame k: the changes due at k (per character colour, size, baseline; then per line font),
  // then the rescheduling (colour, size, baseline, font), all drawn from rng.
  void Step(RandomGenerator& rng, A_long k, const Rates& rates, const Values& values);

  std::vector<PF_Pixel> colour;   // per character (empty without colours)
  std::vector<float> size;        // per character, pixels
  std::vector<float> baseline;    // per character, pixels (Baseline Shift included)
  std::vector<int32_t> font;      // per line, slot 0..4

 private:
  struct Schedule {
    std::vector<int32_t> frames;  // the frame of each element's next change
    double next = 0.0;            // the frame from which the kind reschedules again
  };
  void Reschedule(Schedule& s, RandomGenerator& rng, A_long k, float rate, float spread);

  Schedule colour_, size_, baseline_, font_;
};

}  // namespace Qor
