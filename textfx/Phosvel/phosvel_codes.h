// The codes Phosvel gives a screen character when it changes: hexadecimal or binary digits,
// letters and numbers, a random glyph of the face, or a code between the character limits.
#pragma once

#include <cstdint>

#include "hostapi/pf_effect.h"
#include "textfx/common/shared/random_generator.h"

namespace Phosvel {

// The "Preset Characters" group at one frame.
struct CodeRules {
  bool hexadecimal = false, binary = false, characters = false, lowercase = false, capitals = false,
       numbers = false;
  A_long limits = 1;    // 1 Off, 2 Characters, 3 Symbols
  A_long lower = 33;    // character limits, inclusive
  A_long upper = 126;
};

enum CharacterLimits : A_long { kLimitsOff = 1, kLimitsCharacters = 2, kLimitsSymbols = 3 };

// A new code (one draw from rng): a character, bit 30 for a glyph index, bit 31 for a random
// glyph (the layout's code forms).
uint32_t NewCode(const CodeRules& rules, Qor::RandomGenerator& rng);

}  // namespace Phosvel
