// Glintara's random history: each character's colour, size and baseline and each line's font
// slot, changed at randomly scheduled frames and replayed from frame 0 to the rendered frame
// with generators seeded from "Randomness Seed", so a frame depends only on the parameters.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "hostapi/pf_effect.h"

namespace Glintara {

// What the history starts from (values at the render time).
struct HistorySetup {
  A_long seed = 0;                 // "Randomness Seed"
  A_long last_frame = 0;           // the rendered frame
  A_long characters = 0;           // text length, line separators included
  A_long lines = 0;
  float font_size = 16.0f;         // pixels
  float font_size_spread = 0.0f;   // "Font Size Randomness" / 100
  float baseline_shift = 0.0f;     // pixels
  float baseline_spread = 0.0f;    // "Baseline Shift Randomness" / 100
  float alt_tolerance = 0.0f;      // 0..1
  PF_Pixel colour = {255, 192, 192, 192};
  PF_Pixel alt_colour = {255, 192, 192, 192};
  bool sequential_fonts = false;   // option bit 0 of the sequence data
  bool slot_open[5] = {};          // font slots with an open face
};

// The rates of change at one replayed frame (frames; spreads are fractions).
struct HistoryRates {
  float colour_rate = 0, colour_spread = 0;
  float size_rate = 0, size_spread = 0;
  float baseline_rate = 0, baseline_spread = 0;
  float font_rate = 0, font_spread = 0;
};

struct RandomHistory {
  std::vector<PF_Pixel> colour;   // per text character
  std::vector<float> size;        // pixels
  std::vector<float> baseline;    // pixels
  std::vector<int32_t> font_slot; // per line, 0..4
};

// Replays frames 0 .. setup.last_frame; rates_at(k) gives the rates at frame k (the host's
// parameters at that frame in a render).
RandomHistory ReplayHistory(const HistorySetup& setup, const std::function<HistoryRates(A_long)>& rates_at);

// Reads the rates from the host at frame k.
HistoryRates ReadRates(PF_InData* in_data, A_long frame);

}  // namespace Glintara
