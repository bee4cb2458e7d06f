// The change-time scheduler and the values spread around a base.
#include "textfx/common/layout/random_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Qor::RandomGenerator;

// Offset 10, rate 20 and spread 0.5 give intervals from 20 × 0.5 = 10 to 20 × 1.5 = 30, so stored
// frames lie between 20 and 40. The last argument is the first index written, so the -99 in slots
// 0 to 2 has to survive.
TEST(RandomizeValuesTest, FillsFromStartWithIntervalsInTheSpreadRange) {
  RandomGenerator rng(7);
  std::vector<int32_t> values(200, -99);
  Qor::RandomizeValues(10.0, rng, 1000, 20.0f, 0.5f, values.data(), 200, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(values[i], -99) << i;
  for (int i = 3; i < 200; ++i) {
    EXPECT_GE(values[i], 10 + 10) << i;
    EXPECT_LE(values[i], 10 + 30) << i;
  }
}

TEST(RandomizeValuesTest, EachValueIsOffsetPlusTheBlendTruncated) {
  RandomGenerator rng(99);
  // A second generator with the same seed replays the draws, so the test pins one NextUnit per
  // value as well as the formula.
  RandomGenerator model(99);
  std::vector<int32_t> values(50, 0);
  Qor::RandomizeValues(2.5, rng, 100, 8.0f, 0.25f, values.data(), 50, 0);
  for (int i = 0; i < 50; ++i) {
    const double r = model.NextUnit();
    // Rate 8 with spread 0.25 has the ends 6 and 10. A draw of 0.5 gives 2.5 + 6 + 2 = 10.5,
    // stored as 10: the fraction is cut from the whole sum, offset included.
    EXPECT_EQ(values[i], static_cast<int32_t>(std::trunc(2.5 + 6.0 + r * (10.0 - 6.0)))) << i;
  }
}

TEST(RandomizeValuesTest, WritesNothingAndDrawsNothingWhenOff) {
  struct Case {
    double offset;
    int32_t limit;
    float rate;
  };
  // Rates of 0.5, 0 and NaN switch the fill off; the third case has a usable rate, but its offset
  // 50 is already past the limit 49.
  for (const Case& c : {Case{0.0, 100, 0.5f}, Case{0.0, 100, 0.0f}, Case{50.0, 49, 5.0f}, Case{0.0, 100, NAN}}) {
    RandomGenerator rng(3);
    RandomGenerator untouched(3);
    std::vector<int32_t> values(5, -1);
    Qor::RandomizeValues(c.offset, rng, c.limit, c.rate, 0.1f, values.data(), 5, 0);
    EXPECT_EQ(values, std::vector<int32_t>(5, -1)) << c.rate;
    EXPECT_EQ(rng.NextInt(), untouched.NextInt()) << "no draw consumed";
  }
}

TEST(RandomizeValuesTest, LowerEndIsClampedToOneFrame) {
  // Spread 2 makes the lower end rate × -1: the interval runs from 1 frame to 3 × rate.
  RandomGenerator rng(11);
  std::vector<int32_t> values(500, 0);
  Qor::RandomizeValues(0.0, rng, 10, 2.0f, 2.0f, values.data(), 500, 0);
  // Unclamped, the lower end would be 2 × (1 - 2) = -2 and time could run backwards; the upper end
  // is 2 × 3 = 6.
  for (int32_t v : values) {
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 6);
  }
}

TEST(RandomizeValuesTest, HugeOffsetsSaturate) {
  RandomGenerator rng(1);
  int32_t values[2] = {0, 0};
  Qor::RandomizeValues(1e12, rng, 2147483647, 5.0f, 0.0f, values, 2, 0);
  // limit < offset: nothing.
  EXPECT_EQ(values[0], 0);
  // This offset is still within the limit, so values are written, but 2147483640 + 100 does not
  // fit in an int32_t and must stop at 2147483647 instead of wrapping.
  Qor::RandomizeValues(2147483640.0, rng, 2147483647, 100.0f, 0.0f, values, 2, 0);
  EXPECT_EQ(values[0], 2147483647);
  EXPECT_EQ(values[1], 2147483647);
}

TEST(RandomAroundTest, ZeroSpreadGivesTheBaseOrTheMinimumAndStillDraws) {
  struct Case {
    float base, minimum, expected;
  };
  for (const Case& c : {Case{5.0f, 1.0f, 5.0f}, Case{5.0f, 8.0f, 8.0f}, Case{-2.0f, -10.0f, -2.0f}}) {
    RandomGenerator rng(21);
    RandomGenerator model(21);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(Qor::RandomAround(rng, c.base, 0.0f, c.minimum), c.expected);
      model.NextUnit();
    }
    // Equal next integers show that both generators advanced equally, so a zero spread does not
    // shift the values drawn after it.
    EXPECT_EQ(rng.NextInt(), model.NextInt()) << "one draw per value";
  }
}

TEST(RandomAroundTest, ValuesStayBetweenTheEnds) {
  RandomGenerator rng(5);
  for (int i = 0; i < 1000; ++i) {
    const float v = Qor::RandomAround(rng, 10.0f, 0.3f, 0.0f);
    ASSERT_GE(v, 7.0f);
    ASSERT_LE(v, 13.0f);
  }
  // A minimum above the upper end lifts the upper end to it.
  RandomGenerator lifted(5);
  EXPECT_EQ(Qor::RandomAround(lifted, 10.0f, 0.3f, 20.0f), 20.0f);
}

TEST(RandomAroundTest, StoreKeepsTheDrawAndTheValue) {
  RandomGenerator rng(8);
  RandomGenerator model(8);
  // Both fields start at -1, which neither result can be: the draw is a unit value and the value
  // lies between 4 × 0.5 = 2 and 4 × 1.5 = 6.
  Qor::RandomDraw record{-1.0f, -1.0f};
  const float v = Qor::RandomAroundStore(&record, rng, 4.0f, 0.5f, 0.0f);
  const double r = model.NextUnit();
  EXPECT_EQ(record.value, v);
  EXPECT_EQ(record.draw, static_cast<float>(r));
  EXPECT_FLOAT_EQ(v, static_cast<float>(2.0 + r * 4.0));
}

}  // namespace
