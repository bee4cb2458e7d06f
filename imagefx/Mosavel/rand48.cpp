#include "imagefx/Mosavel/rand48.h"

void Rand48::Seed(std::int32_t seed) noexcept {
  const auto s = static_cast<std::uint32_t>(seed);
  x_[0] = 0x330E;
  x_[1] = static_cast<std::uint16_t>(s & 0xFFFFu);
  x_[2] = static_cast<std::uint16_t>(s >> 16);
}

double Rand48::Next() noexcept {
  constexpr std::uint64_t kA = 0x5DEECE66Dull, kC = 0xB, kMask = (1ull << 48) - 1;
  std::uint64_t x = (static_cast<std::uint64_t>(x_[2]) << 32) | (static_cast<std::uint64_t>(x_[1]) << 16) | x_[0];
  x = (kA * x + kC) & kMask;
  x_[0] = static_cast<std::uint16_t>(x);
  x_[1] = static_cast<std::uint16_t>(x >> 16);
  x_[2] = static_cast<std::uint16_t>(x >> 32);
  // Each word scaled on its own, the two low ones through single precision (exact for a
  // 16-bit word), as the value was always formed.
  return x_[2] * 0x1p-16 + static_cast<double>(static_cast<float>(x_[1] * 0x1p-32)) +
         static_cast<double>(static_cast<float>(x_[0] * 0x1p-48));
}
