// The codes a changing screen character takes: each preset set gives only its own
// characters, and the character limits give characters, glyph indices or random glyphs.
#include <gtest/gtest.h>

#include <string>

#include "textfx/common/layout/character_pool.h"

namespace {

using CodeRules = Qor::CharacterPool;

// Draws many codes from NewCharacterCode under different rules and checks what kind of code comes
// back. The first test compares the characters seen with the exact set each preset allows, in both
// directions. The second looks at the high bits that tell glyph codes from characters, and at
// limits given the wrong way round. The generators have fixed seeds, so each run draws the same
// codes.
struct Case {
  const char* what;
  CodeRules rules;
  std::string allowed;  // every code is one of these characters
};

// Starts from default rules and changes only what the function sets. A lambda without captures
// converts to the plain function pointer, which lets each table row hold its own rules.
CodeRules Rules(void (*set)(CodeRules&)) {
  CodeRules r;
  set(r);
  return r;
}

const std::string kDigits = "0123456789", kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", kLower = "abcdefghijklmnopqrstuvwxyz";

TEST(PhosvelCodes, EachPresetGivesOnlyItsCharactersAndAllOfThem) {
  const Case cases[] = {
      {"hexadecimal", Rules([](CodeRules& r) { r.hexadecimal = true; }), "0123456789ABCDEF"},
      {"hexadecimal lowercase", Rules([](CodeRules& r) { r.hexadecimal = r.lowercase = true; }), "0123456789abcdef"},
      {"binary", Rules([](CodeRules& r) { r.binary = true; }), "01"},
      {"numbers", Rules([](CodeRules& r) { r.numbers = true; }), kDigits},
      {"capitals", Rules([](CodeRules& r) { r.capitals = true; }), kUpper},
      {"lowercase", Rules([](CodeRules& r) { r.lowercase = true; }), kLower},
      {"characters", Rules([](CodeRules& r) { r.letters = true; }), kUpper + kLower},
      {"numbers and capitals", Rules([](CodeRules& r) { r.numbers = r.capitals = true; }), kDigits + kUpper},
      {"characters and numbers", Rules([](CodeRules& r) { r.letters = r.numbers = true; }),
       kDigits + kUpper + kLower},
      {"limits 33..126", Rules([](CodeRules& r) { r.limits = Qor::kLimitsCharacters; }),
       [] {
         std::string s;
         // c ends at 127, which still fits a signed char, so the loop stops. The row sets no
         // limits itself: 33 and 126 are the defaults of the rules.
         for (char c = 33; c <= 126; ++c) s += c;
         return s;
       }()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new generator for each case keeps its draws independent of the order of the table.
    Qor::RandomGenerator rng(11);
    std::string seen;
    // The largest set has 94 characters, so 5000 draws give about 53 for each and a missing one is
    // no accident.
    for (int i = 0; i < 5000; ++i) {
      const uint32_t code = Qor::NewCharacterCode(k.rules, rng);
      // Checked before the casts below, which keep the code unchanged only for values under 128.
      ASSERT_LT(code, 128u);
      ASSERT_NE(k.allowed.find(static_cast<char>(code)), std::string::npos) << code;
      if (seen.find(static_cast<char>(code)) == std::string::npos) seen += static_cast<char>(code);
    }
    // seen holds no character twice and only allowed ones, so equal sizes mean that the whole set
    // appeared.
    EXPECT_EQ(seen.size(), k.allowed.size());
  }
}

TEST(PhosvelCodes, LimitsGiveGlyphIndicesRandomGlyphsAndSurviveReversedLimits) {
  Qor::RandomGenerator rng(3);
  CodeRules symbols;
  symbols.limits = Qor::kLimitsSymbols;
  symbols.lower = 5;
  symbols.upper = 9;
  CodeRules off;
  off.limits = Qor::kLimitsOff;
  CodeRules reversed;
  reversed.limits = Qor::kLimitsCharacters;
  reversed.lower = 200;
  reversed.upper = 100;
  for (int i = 0; i < 1000; ++i) {
    const uint32_t s = Qor::NewCharacterCode(symbols, rng);
    // The top two bits are 01 for a glyph index and the low 30 bits hold the index: index 7 is
    // 0x40000007. Both limits are included.
    EXPECT_EQ(s & 0xC0000000u, 0x40000000u);
    EXPECT_GE(s & 0x3FFFFFFFu, 5u);
    EXPECT_LE(s & 0x3FFFFFFFu, 9u);
    // With the limits off only bit 31 is certain; the remaining bits are random and are not
    // checked.
    EXPECT_NE(Qor::NewCharacterCode(off, rng) & 0x80000000u, 0u);
    Qor::NewCharacterCode(reversed, rng);  // an unsigned width near 2^32: any code, no fault
  }
}

}  // namespace
