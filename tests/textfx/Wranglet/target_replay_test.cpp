// TargetReplay without a host: which lines become targets and when, the order and the way
// characters settle, fades, holds and the two phases of "Source => Random => Target".
#include "textfx/Wranglet/target_replay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Wranglet::TargetReplay;

// The same values at every frame.
struct FixedSettings : Wranglet::TransitionSettings {
  A_long style = Wranglet::kRandomToTarget;
  bool reverse = false;
  float lead = 0.0f;
  float hold = 0.0f;
  A_long alignment = Wranglet::kLeftToRight;
  Wranglet::ChangeRates rates;
  Wranglet::SettleRules settle;

  // The overrides ignore the frame they are asked about, so a test sets the fields once before it
  // steps and any change on screen comes from the replay itself.
  A_long Style(A_long) override { return style; }
  bool ReverseWhenCompleted(A_long) override { return reverse; }
  float LeadTime(A_long) override { return lead; }
  float HoldTime(A_long) override { return hold; }
  A_long Alignment(A_long) override { return alignment; }
  Wranglet::ChangeRates Rates(A_long) override { return rates; }
  Wranglet::SettleRules Settle(A_long) override { return settle; }
};

// A 16-bit text whose lines end in NUL, as the sequence data holds it.
struct Lines {
  // segments is built from the member text, not from the moved-out argument, and needs text
  // declared first.
  explicit Lines(std::u16string t) : text(std::move(t)), segments(text.data(), text.size(), 2, false) {}
  std::u16string text;
  Qor::TextSegments segments;
};

template <class Pixel>
std::u16string Shown(const TargetReplay<Pixel>& r) {
  std::u16string s;
  for (int32_t k = 0; k < r.Count(); ++k) s += static_cast<char16_t>(r.Codes()[k]);
  return s;
}

// Steps until the replay ends; the frame it ended at (not replayed), or -1 past max_frames.
int StepToEnd(TargetReplay<PF_Pixel>& r, FixedSettings& s, int max_frames = 2000) {
  for (int i = 0; i < max_frames; ++i)
    if (!r.Step(i, s)) return i;
  // Callers assert an end above 0, so this value fails them just as an end at frame 0 does.
  return -1;
}

bool AllSettled(const TargetReplay<PF_Pixel>& r) {
  // With no characters the loop finds nothing unsettled and the answer is true, so this means
  // something only while Count() is above 0.
  for (int32_t k = 0; k < r.Count(); ++k)
    if (!r.Settled(k)) return false;
  return true;
}

TEST(TargetReplay, OneLineWithRandomToTargetSettlesOnItAndStays) {
  Lines lines(u"HELLO");
  FixedSettings s;
  s.settle.time_between = 5;
  s.rates.colour_rate = 2;  // timers that would keep changing a live image
  TargetReplay<PF_Pixel> r(lines.segments, {}, 7);
  const int end = StepToEnd(r, s);
  // An end above 0 proves that at least frame 0 was replayed. A single line is enough here because
  // "Random => Target" takes the first line as a target.
  ASSERT_GT(end, 0);
  EXPECT_EQ(Shown(r), u"HELLO");
  for (int32_t k = 0; k < r.Count(); ++k) {
    EXPECT_TRUE(r.Settled(k));
    EXPECT_EQ(r.Opacity(k), 1.0);
    EXPECT_EQ(r.FontSlot(k), 0) << "settled characters use the main font";
  }
  EXPECT_EQ(r.TargetsBegun(), 1);
}

TEST(TargetReplay, WithoutATargetTheReplayEndsAtFrameZero) {
  struct Case {
    const char* name;
    std::u16string text;
    A_long style;
  };
  // The other two styles use the first line as their source, so a single line leaves them nothing
  // to change into. An empty text has no line to offer under any style.
  const Case cases[] = {
      {"one line, Source => Target", u"HELLO", Wranglet::kSourceToTarget},
      {"one line, Source => Random => Target", u"HELLO", Wranglet::kSourceRandomTarget},
      {"empty text", u"", Wranglet::kRandomToTarget},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines lines(c.text);
    FixedSettings s;
    s.style = c.style;
    TargetReplay<PF_Pixel> r(lines.segments, {}, 1);
    EXPECT_FALSE(r.Step(0, s));
    EXPECT_EQ(r.Count(), 0) << "nothing to draw";
  }
}

TEST(TargetReplay, ImageIsFrozenOnceTheLastTargetHasSettled) {
  // Nine characters make the lines "AB", "CDE" and "FG". "FG" covers only the first two positions
  // of "CDE", so the E stays at position 2 and the result reads "FGE".
  Lines lines(std::u16string(u"AB\0CDE\0FG", 9));
  FixedSettings s;
  s.style = Wranglet::kSourceToTarget;
  s.settle.time_between = 4;
  s.hold = 3;
  // Rates of 1 would alter colour and size on each frame of a running replay, so a replay that
  // went on past its end would show up in the comparison below.
  s.rates.colour_rate = 1;
  s.rates.size_rate = 1;
  s.rates.size_spread = 0.5f;
  Wranglet::Appearance look;
  look.size_spread = 0.5f;
  look.alt_tolerance = 0.5f;
  look.alt_colour = {255, 255, 0, 0};
  TargetReplay<PF_Pixel> a(lines.segments, look, 3);
  const int end = StepToEnd(a, s);
  ASSERT_GT(end, 0);
  EXPECT_EQ(Shown(a), u"FGE") << "the longer source's extra character stays without fades";
  // Replaying to any later frame shows the same image, colours and sizes included.
  TargetReplay<PF_Pixel> b(lines.segments, look, 3);
  // The first replay stopped at end without replaying it. This one is asked for a frame 200 later
  // and has to stop at the same image.
  b.Replay(end + 200, s);
  ASSERT_EQ(b.Count(), a.Count());
  EXPECT_EQ(Shown(b), Shown(a));
  for (int32_t k = 0; k < a.Count(); ++k) {
    EXPECT_EQ(b.Size(k), a.Size(k));
    EXPECT_EQ(b.Colour(k).red, a.Colour(k).red);
  }
}

TEST(TargetReplay, ReverseWithRandomToTargetShowsTheLastLineTwiceAtTheTurn) {
  Lines lines(std::u16string(u"aa\0bb\0cc", 8));
  FixedSettings s;
  s.reverse = true;
  s.settle.time_between = 1;
  TargetReplay<PF_Pixel> r(lines.segments, {}, 5);
  std::vector<int32_t> targets;
  for (int i = 0; i < 400 && targets.size() < 11; ++i) {
    ASSERT_TRUE(r.Step(i, s)) << "reversing never ends";
    // The running count is watched, not the index, because the index stays at 2 when the last line
    // is shown twice. One entry is added a step, so at most one target may begin in each.
    if (r.TargetsBegun() > static_cast<int32_t>(targets.size())) targets.push_back(r.TargetIndex());
  }
  EXPECT_EQ(targets, (std::vector<int32_t>{0, 1, 2, 2, 1, 0, 1, 2, 2, 1, 0}));
}

TEST(TargetReplay, CenterAlignmentSettlesFromTheMiddle) {
  // Countdowns 3, 2, 1, 2 for four characters, each falling by 4 / 40 a frame.
  Lines lines(std::u16string(u"abcd\0wxyz", 9));
  FixedSettings s;
  s.style = Wranglet::kSourceToTarget;
  s.alignment = Wranglet::kCenter;
  s.settle.time_between = 40;
  TargetReplay<PF_Pixel> r(lines.segments, {}, 9);
  int settled_at[4] = {-1, -1, -1, -1};
  for (int i = 0; i < 100; ++i) {
    if (!r.Step(i, s)) break;
    for (int k = 0; k < 4; ++k)
      if (settled_at[k] < 0 && r.Settled(k)) settled_at[k] = i;
  }
  // At 0.1 a frame a countdown of 1 takes about 10 frames, 2 takes 20 and 3 takes 30. Position 2
  // therefore settles first, 1 and 3 together ten frames later, and 0 last.
  EXPECT_LT(settled_at[2], settled_at[1]);
  EXPECT_EQ(settled_at[1], settled_at[3]);
  EXPECT_LT(settled_at[3], settled_at[0]);
  EXPECT_EQ(settled_at[1] - settled_at[2], 10);
  EXPECT_EQ(Shown(r), u"wxyz");
}

TEST(TargetReplay, ExtraCharactersFadeByTheFadeTime) {
  struct Case {
    const char* name;
    std::u16string text;
    float fade_time;
    double first_step;  // the extra character's first opacity change, 1 at once
  };
  // Position 3 exists in only one of the two lines, so it is the one that fades. A fade time of 4
  // moves opacity by 1 / 4 = 0.25 a frame, and a time of 0 has to mean the whole step at once.
  const Case cases[] = {
      {"fade in over 4 frames", std::u16string(u"ab\0abcd", 7), 4.0f, 0.25},
      {"fade in at once", std::u16string(u"ab\0abcd", 7), 0.0f, 1.0},
      {"fade out over 4 frames", std::u16string(u"abcd\0ab", 7), 4.0f, 0.25},
      {"fade out at once", std::u16string(u"abcd\0ab", 7), 0.0f, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines lines(c.text);
    FixedSettings s;
    s.style = Wranglet::kSourceToTarget;
    s.settle.time_between = 2;
    s.settle.fade = true;
    s.settle.fade_time = c.fade_time;
    TargetReplay<PF_Pixel> r(lines.segments, {}, 2);
    ASSERT_TRUE(r.Step(0, s));
    // This is 0 for a character fading in and 1 for one fading out, so one check of 1 - start
    // serves both directions at the end.
    const double start = r.Opacity(3);
    double first_change = -1;
    int i = 1;
    for (; i < 200 && r.Step(i, s); ++i) {
      // A fade time of 0 must not reach the opacity as a division by zero.
      ASSERT_TRUE(std::isfinite(r.Opacity(3)));
      if (first_change < 0 && r.Opacity(3) != start) first_change = std::fabs(r.Opacity(3) - start);
    }
    // The loop also stops at the frame limit, so this tells a finished replay from one that was
    // cut off.
    ASSERT_LT(i, 200) << "the target completes";
    EXPECT_DOUBLE_EQ(first_change, c.first_step);
    EXPECT_EQ(r.Opacity(3), 1.0 - start) << "faded all the way";
  }
}

TEST(TargetReplay, FadeTogetherGivesTheRestTheSameOpacity) {
  Lines lines(std::u16string(u"a\0abcde", 7));
  FixedSettings s;
  s.style = Wranglet::kSourceToTarget;
  // Designated initialisers have to follow the order in which the members are declared.
  s.settle = {.time_between = 5, .spread = 0, .fade = true, .fade_time = 10, .fade_together = true};
  TargetReplay<PF_Pixel> r(lines.segments, {}, 4);
  // Equal opacities would also hold if the characters jumped from 0 to 1 together. Seeing a value
  // in between proves that there was a fade to compare.
  bool saw_partial = false;
  for (int i = 0; i < 200 && r.Step(i, s); ++i) {
    for (int k = 2; k < 5; ++k) EXPECT_EQ(r.Opacity(k), r.Opacity(1)) << "frame " << i << " position " << k;
    saw_partial = saw_partial || (r.Opacity(1) > 0 && r.Opacity(1) < 1);
  }
  EXPECT_TRUE(saw_partial);
  EXPECT_EQ(Shown(r), u"abcde");
}

TEST(TargetReplay, HoldTimeDelaysTheNextTarget) {
  struct Case {
    float hold;
    int frames_after_settling;  // from the frame the last character settled to the next target
  };
  // The wait is the hold rounded up to whole frames, plus one for the step that begins the next
  // target: 2.0 gives 2 + 1 = 3 and 2.5 gives 3 + 1 = 4.
  const Case cases[] = {{0.0f, 1}, {2.0f, 3}, {2.5f, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hold);
    // The third line is needed so that another target follows the hold. With two lines the replay
    // would end after "cd".
    Lines lines(std::u16string(u"ab\0cd\0ef", 8));
    FixedSettings s;
    s.style = Wranglet::kSourceToTarget;
    s.settle.time_between = 3;
    s.hold = c.hold;
    TargetReplay<PF_Pixel> r(lines.segments, {}, 8);
    int settled = -1, next = -1;
    for (int i = 0; i < 100 && next < 0; ++i) {
      ASSERT_TRUE(r.Step(i, s));
      if (settled < 0 && AllSettled(r)) settled = i;
      if (r.TargetsBegun() == 2) next = i;
    }
    ASSERT_GE(settled, 0);
    EXPECT_EQ(next - settled, c.frames_after_settling);
  }
}

TEST(TargetReplay, SourceRandomTargetShowsRandomCharactersBetweenTheLines) {
  Lines lines(std::u16string(u"ab\0cd", 5));
  FixedSettings s;
  s.style = Wranglet::kSourceRandomTarget;
  s.settle.time_between = 4;
  // The pool holds only capitals and both lines are lower case, so a capital on screen can come
  // only from the random phase.
  s.rates.pool.capitals = true;
  TargetReplay<PF_Pixel> r(lines.segments, {}, 6);
  bool saw_random = false;
  int i = 0;
  for (; i < 200 && r.Step(i, s); ++i) {
    for (int32_t k = 0; k < r.Count(); ++k) {
      const uint32_t code = r.Codes()[k];
      if (r.FontSlot(k) == 1) {
        // A random capital, once its code has changed since the position turned random.
        saw_random = saw_random || (code >= 'A' && code <= 'Z');
      } else {
        // A position in the main font may show its source or its target character and nothing
        // else. Both lines have two characters, so k stays within the literals.
        EXPECT_TRUE(code == u"ab"[k] || code == u"cd"[k]) << "frame " << i;
      }
    }
  }
  ASSERT_LT(i, 200);
  EXPECT_TRUE(saw_random);
  EXPECT_EQ(Shown(r), u"cd");
}

TEST(TargetReplay, SixteenBitColoursAreWidenedFromTheParameters) {
  Lines lines(u"x");
  FixedSettings s;
  Wranglet::Appearance look;
  look.colour = {255, 255, 128, 0};
  TargetReplay<PF_Pixel16> r(lines.segments, look, 1);
  ASSERT_TRUE(r.Step(0, s));
  // Full scale at 16 bits is 32768, not 65535, so 255 becomes 32768 and 128 becomes 128 * 32768 /
  // 255 = 16448.25, kept as 16448. The colour lists alpha first, so its second value is the red.
  EXPECT_EQ(r.Colour(0).red, 32768);
  EXPECT_EQ(r.Colour(0).green, 16448);
  EXPECT_EQ(r.Colour(0).blue, 0);
}

}  // namespace
