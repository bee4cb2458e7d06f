// The seeded generator: outputs pinned against an independent model (exact integer
// arithmetic of the minimal standard generator with its 32-entry shuffle), degenerate seeds,
// and the unit draw's bounds.
#include "fxbase/random_generator.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using Qor::RandomGenerator;

TEST(RandomGeneratorTest, PlainStepPassesTheMinimalStandardCheck) {
  int32_t state = 1;
  for (int i = 0; i < 10000; ++i) state = RandomGenerator::Step(state);
  EXPECT_EQ(state, 1043618065);
}

TEST(RandomGeneratorTest, StepStaysInRangeAtTheEdges) {
  // -1 is the state that seed 0 starts from; the step brings it back into range.
  EXPECT_EQ(RandomGenerator::Step(-1), 2147483647 - 16807);
  EXPECT_EQ(RandomGenerator::Step(2147483646), 2147483647 - 16807);
  EXPECT_EQ(RandomGenerator::Step(127773), 2147480811);  // 16807 × 127773 − M < 0, plus M
}

struct SeedCase {
  int32_t seed;
  std::array<int32_t, 6> first;
};

class RandomGeneratorSeedTest : public testing::TestWithParam<SeedCase> {};

TEST_P(RandomGeneratorSeedTest, FirstOutputsMatchTheModel) {
  RandomGenerator rng(GetParam().seed);
  for (int32_t expected : GetParam().first) EXPECT_EQ(rng.NextInt(), expected);
}

// Seed 0 starts from state -1, which is M - 1 after the first step: the same sequence as
// seed 2147483646. Seed -1 starts from 0, made 1: the same sequence as seed 1.
INSTANTIATE_TEST_SUITE_P(
    Seeds, RandomGeneratorSeedTest,
    testing::Values(
        SeedCase{0, {2003941035, 1323919207, 1250939344, 672650478, 641688312, 192584550}},
        SeedCase{2147483646, {2003941035, 1323919207, 1250939344, 672650478, 641688312, 192584550}},
        SeedCase{1, {893351816, 197493099, 1624379149, 1137522503, 1998097157, 823564440}},
        SeedCase{-1, {893351816, 197493099, 1624379149, 1137522503, 1998097157, 823564440}},
        SeedCase{42, {1013554273, 1157513875, 1582736250, 404315618, 2133545567, 1139130650}},
        SeedCase{2000000000, {370096915, 366614457, 919653916, 1106208693, 978489117, 431289163}},
        SeedCase{-123456789, {1546405929, 486092967, 1285833315, 948352145, 827972906, 1498320166}},
        // The modulus itself: the step maps it to 0 for ever, so every draw is 0 (kept so that
        // stored projects render as before).
        SeedCase{2147483647, {0, 0, 0, 0, 0, 0}},
        SeedCase{-2147483647 - 1, {0, 0, 0, 0, 0, 0}}));

TEST(RandomGeneratorTest, ReseedingReplaysTheSameSequence) {
  RandomGenerator a(977);
  RandomGenerator b(5);
  b.Seed(977);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.NextInt(), b.NextInt()) << "draw " << i;
}

TEST(RandomGeneratorTest, UnitDrawsStayBelowOne) {
  RandomGenerator rng(12345);
  for (int i = 0; i < 100000; ++i) {
    const double r = rng.NextUnit();
    ASSERT_GT(r, 0.0);
    ASSERT_LE(r, 1.0 - 1.0 / 8388608.0);
  }
  RandomGenerator degenerate(2147483647);
  EXPECT_EQ(degenerate.NextUnit(), 0.0);
}

TEST(RandomGeneratorTest, UnitDrawIsTheIntegerTimesTwoToTheMinus31) {
  RandomGenerator ints(42);
  RandomGenerator units(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(units.NextUnit(), ints.NextInt() / 2147483648.0);
}

}  // namespace
