// The random history replayed from frame 0: values that only depend on the parameters.
#include <gtest/gtest.h>

#include "textfx/Glintara/random_history.h"

namespace {

using Glintara::HistoryRates;
using Glintara::HistorySetup;
using Glintara::RandomHistory;

// Replays histories up to a chosen frame and checks that they repeat for equal input, stay within
// their spreads and take open font slots. MakeSetup fixes the seed and everything else but the
// last frame, Rates supplies one rate for all kinds of change at every frame, and Same compares
// two results.
HistorySetup MakeSetup(A_long frame) {
  HistorySetup s;
  s.seed = 1234;
  s.last_frame = frame;
  s.characters = 12;
  s.lines = 3;
  s.font_size = 20;
  s.font_size_spread = 0.5f;
  s.baseline_spread = 0.25f;
  s.alt_tolerance = 0.5f;
  s.colour = PF_Pixel{255, 10, 20, 30};
  s.alt_colour = PF_Pixel{255, 200, 100, 50};
  for (bool& open : s.slot_open) open = true;
  return s;
}

auto Rates(float rate) {
  // The rate is captured by value because the returned callable outlives this function's argument.
  return [rate](A_long) {
    HistoryRates r;
    r.colour_rate = r.size_rate = r.baseline_rate = r.font_rate = rate;
    return r;
  };
}

// The two colours differ in red, 10 against 200, so red alone tells them apart. Both histories
// need equally many colours, since b is indexed by a's length.
bool Same(const RandomHistory& a, const RandomHistory& b) {
  if (a.size != b.size || a.baseline != b.baseline || a.font_slot != b.font_slot) return false;
  for (size_t i = 0; i < a.colour.size(); ++i)
    if (a.colour[i].red != b.colour[i].red) return false;
  return true;
}

TEST(RandomHistory, RatesBelowOneKeepTheFrameZeroValuesForEver) {
  const RandomHistory first = Glintara::ReplayHistory(MakeSetup(0), Rates(0.5f));
  EXPECT_TRUE(Same(first, Glintara::ReplayHistory(MakeSetup(40), Rates(0.5f))));
  EXPECT_FALSE(Same(first, Glintara::ReplayHistory(MakeSetup(40), Rates(1.0f)))) << "a rate of 1 changes every frame";
  EXPECT_TRUE(Same(Glintara::ReplayHistory(MakeSetup(7), Rates(3.0f)), Glintara::ReplayHistory(MakeSetup(7), Rates(3.0f))));
}

TEST(RandomHistory, ValuesStayInsideTheirSpreads) {
  HistorySetup s = MakeSetup(30);
  s.font_size_spread = 1.0f;  // 100 %: sizes between 0 and 2 × 20
  const RandomHistory h = Glintara::ReplayHistory(s, Rates(2.0f));
  bool alt = false, plain = false;
  for (int i = 0; i < 12; ++i) {
    EXPECT_GE(h.size[i], 0.0f);
    EXPECT_LE(h.size[i], 40.0f);
    // A spread of 0.25 allows offsets from -25 to 25.
    EXPECT_GE(h.baseline[i], -0.25f * 100.0f);
    EXPECT_LE(h.baseline[i], 0.25f * 100.0f);
    alt |= h.colour[i].red == 200;
    plain |= h.colour[i].red == 10;
  }
  // This relies on the fixed seed: another one could by chance give all 12 characters the same
  // colour.
  EXPECT_TRUE(alt && plain) << "tolerance 0.5 gives both colours";
}

TEST(RandomHistory, LinesOnlyTakeFontSlotsWithAnOpenFace) {
  HistorySetup s = MakeSetup(20);
  for (bool& open : s.slot_open) open = false;
  s.slot_open[0] = true;
  for (int32_t slot : Glintara::ReplayHistory(s, Rates(1.0f)).font_slot) EXPECT_EQ(slot, 0);

  s.slot_open[2] = true;
  s.sequential_fonts = true;
  // Slots 0 and 2 are open, so frames 0 to 3 must give 0, 2, 0, 2, passing over the closed slot 1.
  for (A_long frame : {0, 1, 2, 3}) {
    s.last_frame = frame;
    for (int32_t slot : Glintara::ReplayHistory(s, Rates(1.0f)).font_slot)
      EXPECT_EQ(slot, frame % 2 == 0 ? 0 : 2) << "sequential fonts step through the open slots; frame " << frame;
  }
}

}  // namespace
