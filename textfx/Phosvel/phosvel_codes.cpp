/*
 * Turns one random draw into a character code, testing the rules in a fixed order: hexadecimal,
 * binary, the letter and number sets, then the character limits.
 */
#include "textfx/Phosvel/phosvel_codes.h"

#include "textfx/common/layout/glyph_lookup.h"

namespace Phosvel {

uint32_t NewCode(const CodeRules& rules, Qor::RandomGenerator& rng) {
  if (rules.hexadecimal) {
    const int v = static_cast<int>(16.0 * rng.NextUnit());
    if (v < 10) return static_cast<uint32_t>('0' + v);
    return static_cast<uint32_t>((rules.lowercase ? 'a' : 'A') + v - 10);
  }
  if (rules.binary) return rng.NextUnit() < 0.5 ? '0' : '1';
  if (rules.characters || rules.capitals || rules.lowercase || rules.numbers) {
    const bool upper_case = rules.characters || rules.capitals;
    // m counts the allowed codes and v picks one, digits first. Numbers with capitals give m = 36,
    // so a draw of 0.5 gives 18, and 18 - 10 = 8 is 'I'.
    int m = 0;
    if (rules.numbers) m += 10;
    if (upper_case) m += 26;
    if (rules.lowercase || (rules.characters && !rules.capitals)) m += 26;
    int v = static_cast<int>(m * rng.NextUnit());
    if (rules.numbers) {
      if (v < 10) return static_cast<uint32_t>('0' + v);
      v -= 10;
    }
    if (v < 26) return static_cast<uint32_t>((upper_case ? 'A' : 'a') + v);
    return static_cast<uint32_t>('a' + v - 26);
  }
  if (rules.limits == kLimitsOff) return static_cast<uint32_t>(rng.NextInt()) | Qor::kRandomGlyphCode;
  // The width is an unsigned 32-bit count, as stored projects render it (limits the wrong way
  // round give a width near 2^32).
  const uint32_t width = static_cast<uint32_t>(rules.upper) - static_cast<uint32_t>(rules.lower) + 1u;
  // Limits 33 and 126 give a width of 94, so a draw of 0.5 gives 33 + 47 = 80, which is 'P'.
  const uint32_t code = static_cast<uint32_t>(rules.lower) + static_cast<uint32_t>(rng.NextUnit() * width);
  return rules.limits == kLimitsSymbols ? (code | Qor::kGlyphIndexCode) : code;
}

}  // namespace Phosvel
