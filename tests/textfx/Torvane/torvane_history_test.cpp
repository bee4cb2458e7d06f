// Torvane's random history on its own: weights from the beginning and ending sets, changes
// only in their batches, font slots that skip closed faces, and a replay that depends only on
// its inputs.
#include <gtest/gtest.h>

#include "textfx/Torvane/torvane_history.h"
#include "textfx/common/layout/text_segments.h"

namespace {

using Torvane::FrameRates;
using Torvane::History;
using Torvane::HistorySettings;

struct Text {
  // Members are built in declaration order and segments is made from chars' own buffer, so chars
  // has to stay declared before it.
  explicit Text(const std::string& s) : chars(s), segments(chars.data(), static_cast<int64_t>(chars.size()), 1, false) {}
  std::string chars;
  Qor::TextSegments segments;
  History Make() const { return History(segments.ranges, segments.count, segments.length); }
};

HistorySettings Sets() {
  HistorySettings s;
  s.sets[0].font_size = 10;
  s.sets[1].font_size = 30;
  s.sets[0].color = {255, 0, 0, 0};
  s.sets[1].color = {255, 200, 100, 50};
  s.sets[0].opacity = 0.2f;
  s.sets[1].opacity = 1.0f;
  s.seed = 11;
  return s;
}

TEST(TorvaneHistory, CharactersMixTheSetsByTheirPlaceInTheLine) {
  // The length is given because a literal alone would end at its first NUL. The seven characters
  // make two lines: "abcde" at indexes 0 to 4 and "x" at index 6, with the separator at 5.
  const Text text(std::string("abcde\0x", 7));
  struct Case {
    bool begin_equals_end;
    int64_t index;
    float size;
    A_u_char red;
    float opacity;
  };
  // Index 2 is halfway along 0 to 4, so it takes the mean of both sets: size 10 + 20 * 0.5 = 20,
  // red 200 * 0.5 = 100, opacity 0.2 + 0.8 * 0.5 = 0.6.
  const Case cases[] = {
      {false, 0, 10, 0, 0.2f}, {false, 2, 20, 100, 0.6f}, {false, 4, 30, 200, 1.0f},
      {true, 4, 10, 0, 0.2f},  // "Begin = End": the beginning set alone
      {false, 6, 10, 0, 0.2f},  // a line of one character takes the beginning set
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    HistorySettings s = Sets();
    s.begin_equals_end = c.begin_equals_end;
    History h = text.Make();
    h.Replay(s, [](int32_t) { return FrameRates{}; });
    EXPECT_FLOAT_EQ(h.Char(c.index).size, c.size);
    EXPECT_EQ(h.Char(c.index).colour.red, c.red);
    EXPECT_NEAR(h.Char(c.index).opacity, c.opacity, 1e-6);
  }
}

TEST(TorvaneHistory, RatesBelowOneKeepTheFrameZeroValues) {
  const Text text("spread out");
  HistorySettings s = Sets();
  s.sets[0].size_randomness = s.sets[1].size_randomness = 0.8f;
  s.sets[0].baseline_randomness = s.sets[1].baseline_randomness = 0.5f;
  History first = text.Make();
  first.Replay(s, [](int32_t) { return FrameRates{}; });
  auto slow = [](int32_t) {
    FrameRates r;
    r.size_rate = r.baseline_rate = r.colour_rate = 0.9f;
    return r;
  };
  s.last_frame = 40;
  History later = text.Make();
  later.Replay(s, slow);
  // Nothing may be redrawn in these 40 frames, so the values are compared exactly and not within a
  // tolerance.
  for (int64_t i = 0; i < 10; ++i) {
    EXPECT_EQ(later.Char(i).size, first.Char(i).size);
    EXPECT_EQ(later.Char(i).baseline, first.Char(i).baseline);
  }
  // A rate of 2 changes every size within each batch of two frames.
  auto fast = [](int32_t) {
    FrameRates r;
    r.size_rate = 2;
    return r;
  };
  // The settings still hold last_frame 40 and the same seed, so only the rates tell this history
  // from the one before.
  History changed = text.Make();
  changed.Replay(s, fast);
  int differ = 0;
  for (int64_t i = 0; i < 10; ++i) differ += changed.Char(i).size != first.Char(i).size;
  // A redraw can land on the old size by chance, so two of the ten characters may match.
  EXPECT_GE(differ, 8);
}

TEST(TorvaneHistory, RandomFontsLandOnlyOnOpenSlots) {
  const Text text(std::string("a\0b\0c\0d\0e\0f", 11));
  auto fonts = [](int32_t) {
    FrameRates r;
    r.font_rate = 1;
    return r;
  };
  HistorySettings s = Sets();
  s.last_frame = 30;
  // 0x01 opens slot 0 alone. 0x14 is binary 10100, slots 2 and 4, so the closed slots lie below
  // and between the open ones.
  for (uint32_t open : {0x01u, 0x14u}) {
    s.open_slots = open;
    History h = text.Make();
    h.Replay(s, fonts);
    for (int line = 0; line < text.segments.count; ++line) EXPECT_NE(open & (1u << h.LineSlot(line)), 0u) << line;
  }
  // "Sequential Fonts" starts every line on slot 0 and moves each on by one a change.
  s.open_slots = 0x1F;
  s.sequential_fonts = true;
  // Frame 0 comes before any change, so even a font rate of 1 leaves the fourth line on its
  // starting slot.
  s.last_frame = 0;
  History h = text.Make();
  h.Replay(s, fonts);
  EXPECT_EQ(h.LineSlot(3), 0);
}

TEST(TorvaneHistory, TheSameInputsReplayTheSameHistory) {
  const Text text("same again");
  HistorySettings s = Sets();
  s.sets[0].size_randomness = 0.5f;
  s.sets[0].alt_tolerance = 0.5f;
  s.sets[0].alt_color = {255, 9, 9, 9};
  s.last_frame = 25;
  auto rates = [](int32_t f) {
    FrameRates r;
    // The rate runs through 2, 3, 4 as frames pass, so the replays agree only if both use each
    // frame's own rate.
    r.size_rate = 2 + f % 3;
    r.colour_rate = 3;
    r.colour_spread = 0.5f;
    return r;
  };
  History a = text.Make(), b = text.Make();
  a.Replay(s, rates);
  b.Replay(s, rates);
  for (int64_t i = 0; i < 10; ++i) {
    EXPECT_EQ(a.Char(i).size, b.Char(i).size);
    EXPECT_EQ(a.Char(i).colour.red, b.Char(i).colour.red);
  }
  s.seed = 12;
  History c = text.Make();
  c.Replay(s, rates);
  int differ = 0;
  for (int64_t i = 0; i < 10; ++i) differ += a.Char(i).size != c.Char(i).size;
  EXPECT_GT(differ, 0) << "another seed, another history";
}

}  // namespace
