// Huetrail's colour model against hand-computed colours: the three interpolations, wrapping,
// lone and missing dots, dots on one position, folding by repeat and reflect, and the
// coverage weight of the falloff.
#include <gtest/gtest.h>

#include <cmath>

#include "imagefx/Huetrail/gradient.h"
#include "imagefx/Huetrail/gradient_view.h"

namespace {

constexpr A_u_short F = 32768;

ColorDot Dot(A_u_short r, A_u_short g, A_u_short b, double position, A_u_short alpha = F) {
  return ColorDot{true, PF_Pixel16{alpha, r, g, b}, position};
}

// Red 20 %, green 50 %, blue 80 %: the default dots.
void AddDefaults(Gradient& g) {
  g.AddDot(Dot(F, 0, 0, 0.2));
  g.AddDot(Dot(0, F, 0, 0.5));
  g.AddDot(Dot(0, 0, F, 0.8));
}

void ExpectPixel(const PF_Pixel16& p, int a, int r, int g, int b) {
  EXPECT_EQ(p.alpha, a);
  EXPECT_EQ(p.red, r);
  EXPECT_EQ(p.green, g);
  EXPECT_EQ(p.blue, b);
}

TEST(HuetrailGradient, InterpolationModesHalfwayFromRedToGreen) {
  struct Case {
    Interpolation mode;
    int r, g, b;
  } cases[] = {
      {Interpolation::kLinear, 16384, 16384, 0},
      // (16384, 16384, 0) scaled back to the length 32768: × √2, truncated.
      {Interpolation::kPreserveLum, 23170, 23170, 0},
      // Hues 1 (red) and 1/3 (green) meet at 2/3 without taking the short way: blue.
      {Interpolation::kHSL, 0, 0, F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    RenderSettings s;
    s.interpolation = c.mode;
    Gradient g(&s);
    AddDefaults(g);
    ExpectPixel(g.ColorAt(0.35), F, c.r, c.g, c.b);
    // Outside the dots without wrap: the end colours, not interpolated.
    ExpectPixel(g.ColorAt(0.1), F, F, 0, 0);
    ExpectPixel(g.ColorAt(0.9), F, 0, 0, F);
  }
}

TEST(HuetrailGradient, HslBetweenTwoRedsStaysRedAndAlphaMixes) {
  RenderSettings s;
  s.interpolation = Interpolation::kHSL;
  Gradient g(&s);
  g.AddDot(Dot(F, 0, 0, 0.0, F));
  g.AddDot(Dot(F / 2, 0, 0, 1.0, 0));
  const PF_Pixel16 p = g.ColorAt(0.5);
  EXPECT_EQ(p.alpha, F / 2);
  EXPECT_NEAR(p.red, 0.75 * F, 1);
  EXPECT_EQ(p.green, 0);
  EXPECT_EQ(p.blue, 0);
}

TEST(HuetrailGradient, WrapRunsFromLastDotRoundToFirst) {
  RenderSettings s;
  s.interpolation = Interpolation::kLinear;
  s.wrap = true;
  Gradient g(&s);
  AddDefaults(g);
  // span 0.4; position 0 is halfway from blue to red.
  ExpectPixel(g.ColorAt(0.0), F, 16384, 0, 16384);
  ExpectPixel(g.ColorAt(0.2), F, F, 0, 0);
  ExpectPixel(g.ColorAt(0.8), F, 0, 0, F);
}

TEST(HuetrailGradient, WrapWithDotsAtBothEndsHasNothingToSpan) {
  RenderSettings s;
  s.wrap = true;
  Gradient g(&s);
  g.AddDot(Dot(F, 0, 0, 0.0));
  g.AddDot(Dot(0, 0, F, 1.0));
  ExpectPixel(g.ColorAt(0.0), F, F, 0, 0);
  ExpectPixel(g.ColorAt(1.0), F, 0, 0, F);
}

TEST(HuetrailGradient, MissingLoneInactiveAndCoincidentDots) {
  RenderSettings s;
  Gradient none(&s);
  none.AddDot(ColorDot{false, PF_Pixel16{F, F, F, F}, 0.5});
  ExpectPixel(none.ColorAt(0.5), 0, 0, 0, 0);

  Gradient one(&s);
  one.AddDot(Dot(0, F, 0, 1.7, F / 2));  // position held at 1
  for (double x : {0.0, 0.5, 1.0}) ExpectPixel(one.ColorAt(x), F / 2, 0, F, 0);
  EXPECT_EQ(one.SortedDots().At(0).position, 1.0);

  s.interpolation = Interpolation::kLinear;
  Gradient same(&s);
  same.AddDot(Dot(0, 0, F, 0.8));
  same.AddDot(Dot(F, 0, 0, 0.5));
  same.AddDot(Dot(0, F, 0, 0.5));
  // Sorted on the first lookup; between the coincident dots nothing divides by zero.
  for (double x = 0; x <= 1.0; x += 0.01) {
    const PF_Pixel16 p = same.ColorAt(x);
    EXPECT_LE(p.red, F);
    EXPECT_EQ(p.alpha, F);
  }
  ExpectPixel(same.ColorAt(0.65), F, 0, 16384, 16384);
}

TEST(HuetrailGradient, FoldRepeatAndReflect) {
  EXPECT_DOUBLE_EQ(FoldCoordinate(1.0, RepeatStyle::kRepeat), 1.0);
  EXPECT_NEAR(FoldCoordinate(1.2, RepeatStyle::kRepeat), 0.2, 1e-12);
  EXPECT_NEAR(FoldCoordinate(-0.3, RepeatStyle::kRepeat), 0.7, 1e-12);
  EXPECT_NEAR(FoldCoordinate(1.2, RepeatStyle::kReflect), 0.8, 1e-12);
  EXPECT_NEAR(FoldCoordinate(2.5, RepeatStyle::kReflect), 0.5, 1e-12);
  EXPECT_NEAR(FoldCoordinate(-0.3, RepeatStyle::kReflect), 0.3, 1e-12);
  EXPECT_EQ(FoldCoordinate(NAN, RepeatStyle::kReflect), 0.0);
}

TEST(HuetrailGradient, DistanceMapsThroughRepeatsAndOffset) {
  RenderSettings s;
  s.halfWidth = 10;
  s.repeats = 3;
  s.repeatStyle = RepeatStyle::kReflect;
  s.interpolation = Interpolation::kLinear;
  Gradient g(&s);
  g.AddDot(Dot(F, 0, 0, 0.0));
  g.AddDot(Dot(0, 0, F, 1.0));
  PF_Pixel16 c{};
  ASSERT_TRUE(g.ColorAtDistance(0, &c));
  ExpectPixel(c, F, F, 0, 0);
  ASSERT_TRUE(g.ColorAtDistance(10.0 / 3, &c));  // first to last
  EXPECT_GT(c.blue, F - 10);
  ASSERT_TRUE(g.ColorAtDistance(20.0 / 3, &c));  // and back to first
  EXPECT_GT(c.red, F - 10);
  EXPECT_FALSE(g.ColorAtDistance(10.001, &c));

  s.repeats = 1;
  s.repeatStyle = RepeatStyle::kRepeat;
  s.offset = 0.5;  // "Gradient Offset" 50: half a gradient
  ASSERT_TRUE(g.ColorAtDistance(0, &c));
  ExpectPixel(c, F, 16384, 0, 16384);
}

TEST(HuetrailGradient, CoverageWeightOfTheFalloff) {
  EXPECT_NEAR(CoverageWeight(5, 10, 0.2), 1 - std::pow(0.5, 5.12), 1e-12);
  EXPECT_NEAR(CoverageWeight(5, 10, 0.0), 1 - std::pow(0.5, 10), 1e-12);
  EXPECT_DOUBLE_EQ(CoverageWeight(0, 10, 0.2), 1.0);
  EXPECT_DOUBLE_EQ(CoverageWeight(10, 10, 0.2), 0.0);
  EXPECT_DOUBLE_EQ(CoverageWeight(11, 10, 0.2), 0.0);
  EXPECT_DOUBLE_EQ(CoverageWeight(3, 10, 1.0), 0.0);  // exponent 0: nothing is painted
  EXPECT_DOUBLE_EQ(CoverageWeight(3, 0, 0.2), 0.0);
}

TEST(HuetrailGradientView, LayoutOfA100By100World) {
  const GradientViewLayout v = LayoutGradientView(100, 100);
  EXPECT_EQ(v.stripLeft, 0);
  EXPECT_EQ(v.stripRight, 99);
  EXPECT_EQ(v.stripTop, 30);
  EXPECT_EQ(v.stripBottom, 70);
  EXPECT_EQ(v.frameLeft, 10);
  EXPECT_EQ(v.frameRight, 90);
  EXPECT_EQ(v.frameTop, 44);
  EXPECT_EQ(v.frameBottom, 58);
  EXPECT_EQ(v.markerSize, 2);
  // A wide, low world: the strip is 2.5 × its height wide.
  const GradientViewLayout w = LayoutGradientView(400, 40);
  EXPECT_EQ(w.stripTop, 0);
  EXPECT_EQ(w.stripBottom, 39);
  EXPECT_EQ(w.stripLeft, 150);
  EXPECT_EQ(w.stripRight, 250);
}

}  // namespace
