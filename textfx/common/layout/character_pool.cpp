/*
 * Turns one draw into one character code. The classes are tested in a fixed order and the first
 * one switched on decides, so the limits count only when every class is off.
 */
#include "textfx/common/layout/character_pool.h"

namespace Qor {

uint32_t NewCharacterCode(const CharacterPool& pool, RandomGenerator& rng) {
  if (pool.hexadecimal) {
    const uint32_t n = static_cast<uint32_t>(rng.NextUnit() * 16.0);  // 0..15: the draw is below 1
    if (n <= 9) return '0' + n;
    return (pool.lowercase ? 'a' : 'A') + n - 10;
  }
  if (pool.binary) return rng.NextUnit() < 0.5 ? '0' : '1';
  if (pool.letters || pool.capitals || pool.lowercase || pool.numbers) {
    const uint32_t size = (pool.numbers ? 10u : 0u) + (pool.letters || pool.capitals ? 26u : 0u) +
                          (pool.lowercase || (pool.letters && !pool.capitals) ? 26u : 0u);
    // With numbers, capitals and lowercase on, size is 62: a draw of 0.6 gives 37, less the 10
    // digits 27, and 27 + 71 is 98, 'b'.
    uint32_t k = static_cast<uint32_t>(rng.NextUnit() * size);  // below size
    if (pool.numbers) {
      if (k < 10) return '0' + k;
      k -= 10;
    }
    if (k > 25) return k + 71;  // the small letters after the capitals: 'a' + k − 26
    return ((pool.letters || pool.capitals) ? 'A' : 'a') + k;
  }
  if (pool.limits == kLimitsOff) return static_cast<uint32_t>(rng.NextInt()) | 0x80000000u;
  const uint32_t width = static_cast<uint32_t>(pool.upper) - static_cast<uint32_t>(pool.lower) + 1u;
  const uint32_t code = static_cast<uint32_t>(pool.lower) + static_cast<uint32_t>(rng.NextUnit() * width);
  return pool.limits == kLimitsSymbols ? code | 0x40000000u : code;
}

}  // namespace Qor
