// Mosavel's own random generator: the 48-bit linear congruential generator of drand48,
// x ← (0x5DEECE66D × x + 0xB) mod 2^48, kept as three 16-bit words. Its sequence for a
// seed is part of how a frame looks (the dissolve seams), so it never changes.
#pragma once

#include <cstdint>

class Rand48 {
 public:
  static constexpr std::int32_t kMosavelSeed = 23456;

  explicit Rand48(std::int32_t seed = kMosavelSeed) noexcept { Seed(seed); }

  // x0 = 0x330E, x1 = low 16 bits of seed, x2 = high 16 bits.
  void Seed(std::int32_t seed) noexcept;
  // Advances the state and returns it as a value in [0, 1): x2 / 2^16 + x1 / 2^32 + x0 / 2^48.
  double Next() noexcept;

  std::uint16_t Word(int i) const noexcept { return x_[i]; }

 private:
  std::uint16_t x_[3];
};
