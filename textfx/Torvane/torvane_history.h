// Torvane's random history: every character's colour, opacity, font size and baseline shift
// and every line's font slot, replayed from frame 0 to the rendered frame so that a frame
// depends only on the parameters. No layout and no drawing happen here.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "hostapi/pf_effect.h"
#include "textfx/Torvane/torvane_attributes.h"
#include "textfx/common/memory/record_array.h"

namespace Torvane {

// The rates read at each replayed frame: mean intervals in frames, spreads as fractions.
struct FrameRates {
  float colour_rate = 0, colour_spread = 0;      // "Alt Color ROC"
  float size_rate = 0, size_spread = 0;          // "FS Rate of Change"
  float baseline_rate = 0, baseline_spread = 0;  // "BS Rate of Change"
  float font_rate = 0, font_spread = 0;          // "Font Rate of Change"
};
using FrameRatesReader = std::function<FrameRates(int32_t frame)>;

// What a character was given last.
struct CharState {
  PF_Pixel colour = {0, 0, 0, 0};
  float opacity = 0.0f;   // 0..1
  float size = 0.0f;      // pixels
  float baseline = 0.0f;  // pixels
};

struct HistorySettings {
  AttributeSet sets[2];
  bool begin_equals_end = false;
  int32_t seed = 0;             // "Randomness Seed"
  int32_t last_frame = 0;       // frames 0 .. last_frame are replayed (none when negative)
  uint32_t open_slots = 1;      // bit k: font slot k has an open face
  bool sequential_fonts = false;  // option bit 0 of the sequence data
};

class History {
 public:
  // lines: the text's line ranges (character positions into a text of length characters).
  History(const Qor::RangeArray& lines, int line_count, int64_t length);

  void Replay(const HistorySettings& settings, const FrameRatesReader& rates);

  const CharState& Char(int64_t index) const { return chars_[static_cast<size_t>(index)]; }
  int LineSlot(int line) const { return line_slot_[static_cast<size_t>(line)]; }

 private:
  struct Line {
    int64_t start, count;
  };
  std::vector<Line> lines_;
  std::vector<CharState> chars_;
  std::vector<int32_t> colour_frame_, size_frame_, baseline_frame_;  // next change frame per character
  std::vector<int32_t> line_slot_, font_frame_;                      // per line
};

}  // namespace Torvane
