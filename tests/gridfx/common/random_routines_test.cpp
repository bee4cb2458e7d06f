// The random routines: one draw each, their bounds, and where the ordered and unordered forms
// part.
#include "gridfx/common/random_routines.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using gridfx::RandomGenerator;

// How many NextInt draws a call consumed, seen against a twin generator.
int DrawsOf(const std::function<void(RandomGenerator&)>& call) {
  RandomGenerator rng(1234), twin(1234);
  call(rng);
  for (int n = 0; n < 4; ++n) {
    RandomGenerator probe = twin;
    if (probe.NextInt() == RandomGenerator(rng).NextInt()) return n;
    twin.NextInt();
  }
  return -1;
}

TEST(RandomRoutinesTest, EveryRoutineDrawsOnce) {
  const struct {
    const char* name;
    std::function<void(RandomGenerator&)> call;
  } cases[] = {
      {"random_unit", [](RandomGenerator& r) { gridfx::random_unit(r); }},
      {"random_between(5, 5)", [](RandomGenerator& r) { EXPECT_EQ(gridfx::random_between(r, 5, 5), 5); }},
      {"random_between_unordered", [](RandomGenerator& r) { gridfx::random_between_unordered(r, 9, 2); }},
      {"random_chance(0)", [](RandomGenerator& r) { EXPECT_FALSE(gridfx::random_chance(r, 0)); }},
      {"random_chance(100)", [](RandomGenerator& r) { EXPECT_TRUE(gridfx::random_chance(r, 100)); }},
      {"random_spread(percent 0)", [](RandomGenerator& r) { EXPECT_EQ(gridfx::random_spread(r, 42.5, 0), 42.5); }},
      {"random_spread_unordered", [](RandomGenerator& r) { gridfx::random_spread_unordered(r, -8, 50); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DrawsOf(c.call), 1);
  }
}

TEST(RandomRoutinesTest, ValuesStayWithinTheirBounds) {
  RandomGenerator rng(77);
  for (int i = 0; i < 20000; ++i) {
    double u = gridfx::random_unit(rng);
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);
    double b = gridfx::random_between(rng, 10, -10);
    EXPECT_GE(b, -10.0);
    EXPECT_LT(b, 10.0);
    EXPECT_FALSE(gridfx::random_chance(rng, 0));
    EXPECT_TRUE(gridfx::random_chance(rng, 100));
    double s = gridfx::random_spread(rng, 50, 20);
    EXPECT_GE(s, 40.0);
    EXPECT_LT(s, 60.0);
  }
}

TEST(RandomRoutinesTest, OrderedAndUnorderedFormsPartWhenTheBoundsAreSwapped) {
  // Same draw u: ordered gives lo + u (hi − lo), unordered a + u (b − a).
  RandomGenerator a(5), b(5), c(5);
  const double u = gridfx::random_unit(c);
  EXPECT_EQ(gridfx::random_between(a, 8, 2), 2 + u * 6);
  EXPECT_EQ(gridfx::random_between_unordered(b, 8, 2), 8 + u * (2 - 8));
  // In order the two agree.
  RandomGenerator d(6), e(6);
  EXPECT_EQ(gridfx::random_between(d, 2, 8), gridfx::random_between_unordered(e, 2, 8));
  // A negative centre: the spread's bounds come swapped.
  RandomGenerator f(7), g(7), h(7);
  const double w = gridfx::random_unit(h);
  EXPECT_EQ(gridfx::random_spread(f, -10, 50), -15 + w * 10);
  EXPECT_EQ(gridfx::random_spread_unordered(g, -10, 50), -5 + w * (-15 - -5));
}

}  // namespace
