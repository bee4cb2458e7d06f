// RandomGenerator: the seeded generator of the whole system, the minimal standard
// (Park-Miller) generator, multiplier 16807 and modulus 2^31 − 1, behind a 32-entry shuffle
// table. Renders seed it from a parameter and replay its draws, so a frame depends only on
// its parameters.
#pragma once

#include <cstdint>

namespace Qor {

class RandomGenerator {
 public:
  static constexpr int32_t kMultiplier = 16807;
  static constexpr int32_t kModulus = 2147483647;  // 2^31 − 1
  static constexpr int32_t kQuotient = 127773;     // kModulus / kMultiplier
  static constexpr int kTableSize = 32;

  explicit RandomGenerator(int32_t seed) { Seed(seed); }

  // Any int32 is a seed. Seeds below 1 start from −1 − seed (−1 from 0, then 1 from −1).
  // The seeds 2147483647 and −2147483648 both start from the modulus itself, which the step
  // maps to 0 for ever: every draw of such a generator is 0. Stored projects render with
  // that, so it is kept.
  void Seed(int32_t seed);
  // The next output, 1..2147483646 (0 for ever after the two degenerate seeds).
  int32_t NextInt();
  // NextInt() × 2^-31, at most 0.99999988 (the float 1 − 2^-23): never 1.
  double NextUnit();

  // One step of the plain minimal standard generator on a state.
  static int32_t Step(int32_t state);

 private:
  int32_t state_ = 0;
  int32_t last_ = 0;
  int32_t table_[kTableSize] = {};
};

}  // namespace Qor
