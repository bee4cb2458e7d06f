// The gradient: stops sorted with those in use first, the colour at a position, and the
// colour cycle's one draw a step.
#include "gridfx/Tessly/gradient.h"

#include <gtest/gtest.h>

namespace gridfx::tessly {
namespace {

// Fills the slots in the order given, leaves the rest at their defaults, and then lets
// prepare_gradient sort and count them. The list must not be longer than the stops array.
gradient Make(std::initializer_list<gradient_stop> stops) {
  gradient g;
  int i = 0;
  for (const gradient_stop& s : stops) g.stops[i++] = s;
  prepare_gradient(g);
  return g;
}

// PF_Pixel starts with alpha, so the first 255 is opacity and red comes second.
constexpr PF_Pixel kRed = {255, 255, 0, 0}, kGreen = {255, 0, 255, 0}, kBlue = {255, 0, 0, 255};

bool Same(PF_Pixel a, PF_Pixel b) {
  return a.alpha == b.alpha && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST(GradientTest, ColoursAtPositions) {
  const gradient g = Make({{kBlue, 80, true, 74}, {kGreen, 50, false, 71}, {kRed, 20, true, 68}, {kGreen, 50, true, 77}});
  ASSERT_EQ(g.count, 3);
  EXPECT_EQ(g.stops[0].position, 20);
  EXPECT_EQ(g.stops[2].position, 80);
  EXPECT_FALSE(g.stops[3].use);
  // Position 35 is halfway between the stops at 20 and 50, so red and green are each 127.5, cut to
  // 127. Before the first stop and after the last one, the end colour holds.
  const struct {
    double p;
    PF_Pixel expected;
  } cases[] = {
      {0, kRed}, {20, kRed}, {35, {255, 127, 127, 0}}, {50, kGreen}, {65, {255, 0, 127, 127}}, {80, kBlue}, {100, kBlue}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.p);
    EXPECT_TRUE(Same(gradient_color(g, c.p, nullptr, false, 0, nullptr), c.expected));
  }
}

TEST(GradientTest, NoStopsGiveTransparentBlackAndEqualPositionsNoZeroSpan) {
  const gradient none = Make({{kRed, 10, false, 68}, {kGreen, 20, false, 71}});
  EXPECT_EQ(none.count, 0);
  EXPECT_TRUE(Same(gradient_color(none, 50, nullptr, false, 0, nullptr), PF_Pixel{0, 0, 0, 0}));
  const gradient twins = Make({{kRed, 40, true, 68}, {kGreen, 40, true, 71}, {kBlue, 90, true, 74}});
  EXPECT_TRUE(Same(gradient_color(twins, 40, nullptr, false, 0, nullptr), kRed)) << "the first sorted wins";
  // Position 65 is halfway from 40 to 90, and the mix starts from the second twin, green, so red
  // plays no part.
  const PF_Pixel past = gradient_color(twins, 65, nullptr, false, 0, nullptr);
  EXPECT_EQ(past.green, 127);
  EXPECT_EQ(past.blue, 127);
}

TEST(GradientTest, TheCycleDrawsOnceAStepAndAZeroSpeedHoldsIt) {
  const gradient g = Make({{kRed, 0, true, 68}, {kBlue, 100, true, 74}});
  PF_InData in{};
  in.time_step = 100;
  in.time_scale = 3000;
  for (double speed : {1.0, 0.0}) {
    SCOPED_TRACE(speed);
    RandomGenerator main(99), reference(99);
    color_cycle cycle;
    // Starts beyond the end of the gradient, so the first advance has to bring it back into range.
    cycle.position = 200;
    for (int step = 0; step < 40; ++step) {
      ASSERT_EQ(advance_color_cycle(cycle, g, main, speed, 0, &in, false, 0), PF_Err_NONE);
      // The reference draws once for each step. The generators agree after the loop only if the
      // cycle drew exactly 40 numbers, even at speed 0.
      reference.NextInt();
      EXPECT_GE(cycle.position, 0);
      // A step is 100/3000 of a second, so one step's overshoot at speed 1 is 100/30, about 3.33
      // positions.
      EXPECT_LE(cycle.position, 100 + 100.0 / 30);
    }
    EXPECT_EQ(main.NextInt(), reference.NextInt());
    if (speed == 0) {
      EXPECT_EQ(cycle.position, 0);
      EXPECT_TRUE(Same(cycle.color, kRed));
    }
  }
}

}  // namespace
}  // namespace gridfx::tessly
