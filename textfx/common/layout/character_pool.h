// The random characters of the matrix-style text effects: a code drawn from the first
// character class that is on (hexadecimal digits, binary digits, a letter and number pool)
// or from the "Character Limits" range, as the glyph drawing reads codes (bit 31: a random
// glyph of the face; bit 30: a glyph index).
#pragma once

#include <cstdint>

#include "fxbase/random_generator.h"

namespace Qor {

// "Character Limits" popup values.
enum CharacterLimits : int32_t {
  kLimitsOff = 1,         // a random glyph of the face
  kLimitsCharacters = 2,  // character codes lower..upper
  kLimitsSymbols = 3,     // glyph indices lower..upper
};

struct CharacterPool {
  bool hexadecimal = false;
  bool binary = false;
  bool letters = false;    // "Letters Only" (Phosvel's "Characters Only")
  bool lowercase = false;
  bool capitals = false;
  bool numbers = false;
  int32_t limits = kLimitsOff;
  int32_t lower = 33;      // "Lower Character Limit"
  int32_t upper = 126;     // "Upper Character Limit"
};

// One new code; every class takes one draw (NextUnit, or NextInt for a random glyph).
//  hexadecimal: '0'-'9' then 'A'-'F' ('a'-'f' with lowercase);
//  binary: '0' below 0.5, else '1';
//  letters, capitals, lowercase, numbers: a pool of 10 digits (numbers), 26 capitals (letters
//   or capitals) and 26 small letters (lowercase, or letters without capitals), in that order;
//  limits Off: NextInt() | bit 31;
//  else lower + trunc(draw × (upper − lower + 1)), the width unsigned 32-bit; Symbols adds bit 30.
uint32_t NewCharacterCode(const CharacterPool& pool, RandomGenerator& rng);

}  // namespace Qor
