// Gradient's colour stops: conversion from the parameters, sorting, the colour inside one
// repeat with the blend across the wrap, the repeat lookup; and brightness and contrast.
#include "imagefx/Gradient/stop_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include <vector>

#include "imagefx/Gradient/tone_adjust.h"
#include "imagefx/common/geometry/saturate.h"

namespace {

constexpr std::int32_t kOne = StopTable::kOne;
const PF_Pixel kRed{255, 255, 0, 0}, kBlue{255, 0, 0, 255}, kGreen{255, 0, 255, 0};

std::vector<int> Channels(const GradientColor& c) { return {c.alpha, c.red, c.green, c.blue}; }

StopTable Table(std::initializer_list<std::pair<PF_Pixel, std::int32_t>> stops) {
  StopTable t;
  int order = 2;
  for (const auto& [colour, position] : stops) {
    t.Add(MakeGradientStop(colour, 0, position, order, false));
    order += 4;
  }
  t.Sort();
  return t;
}

TEST(GradientStop, FromParameters) {
  struct Case {
    PF_Fixed transparency;
    bool deep;
    std::vector<int> channels;
  } cases[] = {
      {0, false, {255, 255, 127, 0}},
      {0x8000, false, {127, 255, 127, 0}},    // (0xFFFF − t) >> 8
      {0x10000, false, {0, 255, 127, 0}},     // capped at 0xFFFF
      {-5, false, {255, 255, 127, 0}},        // held at 0
      {0, true, {32768, 32768, 16320, 0}},    // c × 128.50197 + 0.5
      {0x8000, true, {16320, 32768, 16320, 0}},
  };
  for (const Case& c : cases) {
    const GradientStop s = MakeGradientStop(PF_Pixel{9, 255, 127, 0}, c.transparency, 0x4000, 6, c.deep);
    EXPECT_EQ(Channels(s.colour), c.channels) << c.transparency << (c.deep ? " deep" : "");
    EXPECT_TRUE(s.used);
    EXPECT_EQ(s.order, 6);
    EXPECT_EQ(s.position, 0x4000);
  }
  EXPECT_EQ(MakeGradientStop(kRed, 0, 0x30000, 2, false).position, kOne);
  EXPECT_EQ(MakeGradientStop(kRed, 0, -1, 2, false).position, 0);
}

TEST(StopTable, SortedByPositionThenOrder) {
  StopTable t;
  t.Add(MakeGradientStop(kRed, 0, 0xC000, 2, false));
  t.Add(MakeGradientStop(kGreen, 0, 0x4000, 6, false));
  t.Add(MakeGradientStop(kBlue, 0, 0x4000, 10, false));
  t.Sort();
  ASSERT_EQ(t.Count(), 3);
  EXPECT_EQ(t.Stop(0).order, 6);
  EXPECT_EQ(t.Stop(1).order, 10);
  EXPECT_EQ(t.Stop(2).order, 2);
  EXPECT_FALSE(t.Stop(3).used);
}

TEST(StopTable, ColourInsideARepeat) {
  const StopTable t = Table({{kRed, 0x3333}, {kBlue, 0xCCCD}});  // 0.2 and 0.8
  const std::int32_t wrap = 0x3333 - 0xCCCD + kOne;
  struct Case {
    std::int32_t p;
    bool blend, first, last;
    GradientColor expected;
  } cases[] = {
      // Between the stops: red + (blue − red) × a / e, truncated toward zero.
      {0x8000, true, false, false, {255, static_cast<std::int32_t>(255 - 255LL * (0x8000 - 0x3333) / (0xCCCD - 0x3333)), 0,
                                    static_cast<std::int32_t>(255LL * (0x8000 - 0x3333) / (0xCCCD - 0x3333))}},
      // Before the first stop: across the wrap from blue, unless this is the first repeat.
      {0x1000, true, false, false, {255, static_cast<std::int32_t>(255LL * (0x1000 + kOne - 0xCCCD) / wrap), 0,
                                    static_cast<std::int32_t>(255 - 255LL * (0x1000 + kOne - 0xCCCD) / wrap)}},
      {0x1000, true, true, false, {255, 255, 0, 0}},
      {0x1000, false, false, false, {255, 255, 0, 0}},
      // After the last stop: across the wrap toward red, unless this is the last repeat.
      {0xF000, true, false, false, {255, static_cast<std::int32_t>(255LL * (0xF000 - 0xCCCD) / wrap), 0,
                                    static_cast<std::int32_t>(255 - 255LL * (0xF000 - 0xCCCD) / wrap)}},
      {0xF000, true, false, true, {255, 0, 0, 255}},
      {kOne, false, true, true, {255, 0, 0, 255}},
      {0, false, true, true, {255, 255, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Channels(t.ColorAt(c.p, c.blend, c.first, c.last)), Channels(c.expected))
        << std::hex << c.p << " blend " << c.blend << " first " << c.first << " last " << c.last;
}

TEST(StopTable, DegenerateTables) {
  const StopTable one = Table({{kGreen, 0x8000}});
  for (std::int32_t p : {0, 0x4000, 0x8000, 0xC000, kOne})
    EXPECT_EQ(Channels(one.ColorAt(p, true, false, false)), (std::vector<int>{255, 0, 255, 0})) << p;
  // Equal positions give the first of the pair; a wrap of zero length gives the last stop.
  const StopTable same = Table({{kRed, 0}, {kGreen, 0}, {kBlue, kOne}});
  EXPECT_EQ(Channels(same.ColorAt(0, true, false, false)), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_TRUE(same.SpansWholeRepeat());
  EXPECT_EQ(Channels(StopTable{}.ColorAt(0x8000, true, false, false)), (std::vector<int>{0, 0, 0, 0}));
}

TEST(StopTable, PullInKeepsOnePixelAtEachEnd) {
  StopTable t = Table({{kRed, 0}, {kGreen, 0x8000}, {kBlue, kOne}});
  ASSERT_TRUE(t.SpansWholeRepeat());
  t.PullIn(0x1000);
  EXPECT_EQ(t.Stop(0).position, 0x1000);
  EXPECT_EQ(t.Stop(1).position, 0x8000);
  EXPECT_EQ(t.Stop(2).position, kOne - 0x1000);
  EXPECT_FALSE(t.SpansWholeRepeat());
}

TEST(RepeatColor, RepeatIndexSetsFirstAndLast) {
  const StopTable t = Table({{kRed, 0x3333}, {kBlue, 0xCCCD}});
  // Cycle 3, repeats of 10 pixels: only the first repeat starts flat, only the last ends flat.
  EXPECT_EQ(Channels(RepeatColor(t, 0.5, 10, 3, true)), Channels(t.ColorAt(0x0CCD, true, true, false)));
  EXPECT_EQ(Channels(RepeatColor(t, 0.5, 10, 3, true)), (std::vector<int>{255, 255, 0, 0}));
  const GradientColor middle_start = RepeatColor(t, 10.5, 10, 3, true);
  EXPECT_GT(middle_start.blue, 0);
  EXPECT_GT(middle_start.red, 0);
  EXPECT_EQ(Channels(RepeatColor(t, 29.5, 10, 3, true)), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_LT(RepeatColor(t, 19.5, 10, 3, true).blue, 255);
  // A repeat length of zero falls back to the last stop.
  EXPECT_EQ(Channels(RepeatColor(t, 3, 0, 3, true)), (std::vector<int>{255, 0, 0, 255}));
}

// The lookup with the reciprocal gives the colours of the plain divisions, at distances on
// and next to repeat boundaries and in between, for repeat lengths of every kind.
TEST(RepeatColor, ReciprocalGivesThePlainDivisions) {
  const StopTable t = Table({{kRed, 0x0800}, {kGreen, 0x7000}, {kBlue, 0xF800}});
  auto plain = [&](double d, double c, std::int32_t cycle) {
    const std::int32_t m = SaturateToInt(d / c);
    const std::int32_t p = SaturateToInt((d - c * m) / c * 65536.0 + 0.5);
    return Channels(t.ColorAt(p, true, m == 0, m == cycle - 1));
  };
  uint32_t s = 99;
  for (const double c : {1.0, 3.0, 10.0, 10.001, 1080.0 / 7, 0.37, 2203.0 / 3, 480.001}) {
    const RepeatSpan length(c);
    for (int i = 0; i < 4000; ++i) {
      s = s * 1664525u + 1013904223u;
      const double base = (i % 4 == 0) ? std::floor(static_cast<double>(s >> 20) / 8) * c : (s >> 8) * 0x1p-12;
      for (const double d : {base, std::nextafter(base, 0.0), std::nextafter(base, 1e9), base + c / 131072}) {
        ASSERT_EQ(Channels(RepeatColor(t, d, length, 7, true)), plain(d, c, 7)) << "d " << d << " c " << c;
      }
    }
  }
}

TEST(ToneAdjust, BrightnessAndContrast) {
  struct Case {
    double brightness, contrast;
    int c8_in, c8_out;
    int c16_in, c16_out;
  } cases[] = {
      {0, 0, 77, 77, 9000, 9000},
      {100, 0, 77, 255, 9000, 32768},
      {-100, 0, 77, 0, 9000, 0},
      {50, 0, 100, 177, 0, 16384},  // c + (top − c) × 0.5
      {-50, 0, 100, 50, 20000, 10000},
      {0, -100, 10, 128, 9000, 16384},  // everything to the middle grey
      {0, -100, 250, 127, 30000, 16384},
      {0, 100, 140, 255, 20000, 32768},  // (3k)³ = 27: hard contrast
      {0, 100, 100, 0, 10000, 0},
  };
  for (const Case& c : cases) {
    const ToneAdjust t = MakeToneAdjust(c.brightness, c.contrast);
    EXPECT_EQ(AdjustChannel<PF_Pixel>(t, c.c8_in), c.c8_out) << c.brightness << " " << c.contrast;
    EXPECT_EQ(AdjustChannel<PF_Pixel16>(t, c.c16_in), c.c16_out) << c.brightness << " " << c.contrast;
  }
  EXPECT_EQ(MakeToneAdjust(0, 100).contrast, 27 << 16);
  EXPECT_EQ(MakeToneAdjust(-30, -30).brightness, -19661);  // −0.3 as 16.16, rounded away from zero
  EXPECT_EQ(MakeToneAdjust(1e9, std::nan("")).brightness, 1 << 16);
  EXPECT_EQ(MakeToneAdjust(1e9, std::nan("")).contrast, 0);
  const PF_Pixel16 p = AdjustedPixel<PF_Pixel16>(MakeToneAdjust(100, 0), GradientColor{1234, 0, 0, 0});
  EXPECT_EQ(p.alpha, 1234) << "alpha unchanged";
  EXPECT_EQ(p.red, 32768);
}

}  // namespace
