// Mosavel's 48-bit generator against the C library's drand48 as an oracle: the same state
// words and the same values, bit for bit, for Mosavel's seed and for seeds that use the
// high word and the sign.
#include <gtest/gtest.h>

#include <cstdlib>

#include "imagefx/Mosavel/rand48.h"

namespace {

TEST(Rand48, MatchesDrand48BitForBit) {
  for (long seed : {23456L, 0L, 1L, 0x7FFFFFFFL, -1L, -23456L, 0x12345678L}) {
    Rand48 mine(static_cast<std::int32_t>(seed));
    srand48(seed);
    for (int i = 0; i < 5000; ++i) {
      const double expected = drand48();
      const double got = mine.Next();
      ASSERT_EQ(got, expected) << "seed " << seed << " draw " << i;
      ASSERT_GE(got, 0.0);
      ASSERT_LT(got, 1.0);
    }
  }
}

TEST(Rand48, SeedsTheWordsAsSrand48) {
  Rand48 r(0x00015BA0);  // 23456 + (1 << 16) × 1
  EXPECT_EQ(r.Word(0), 0x330E);
  EXPECT_EQ(r.Word(1), 0x5BA0);
  EXPECT_EQ(r.Word(2), 0x0001);
  // The default seed is Mosavel's, and reseeding starts the sequence again.
  Rand48 a, b(23456);
  const double first = a.Next();
  EXPECT_EQ(first, b.Next());
  a.Seed(23456);
  EXPECT_EQ(a.Next(), first);
}

}  // namespace
