// The random characters of the matrix-style effects: each class gives only its own codes.
#include <gtest/gtest.h>

#include <set>

#include "textfx/common/layout/character_pool.h"

namespace {

using Qor::CharacterPool;

// The fixed seed 9 makes each run draw the same sequence, so a failure can be repeated. The set
// drops duplicates: the tests compare which codes occur, not how often. Finding a whole range
// needs many more draws than codes; the widest range here, the 52 letters, gets 4000.
std::set<uint32_t> Draw(const CharacterPool& pool, int n = 4000) {
  Qor::RandomGenerator rng(9);
  std::set<uint32_t> codes;
  for (int i = 0; i < n; ++i) codes.insert(Qor::NewCharacterCode(pool, rng));
  return codes;
}

std::set<uint32_t> Range(const char* ranges) {
  std::set<uint32_t> s;
  // Reads two characters at a time with both ends included, so "09AF" becomes the ten digits and
  // then A to F, 16 codes. A last character without a partner is ignored.
  for (const char* p = ranges; p[0] && p[1]; p += 2)
    for (uint32_t c = static_cast<unsigned char>(p[0]); c <= static_cast<unsigned char>(p[1]); ++c) s.insert(c);
  return s;
}

TEST(CharacterPool, EachClassGivesExactlyItsCodes) {
  struct Case {
    const char* name;
    CharacterPool pool;
    const char* ranges;  // pairs of first and last character
  };
  const Case cases[] = {
      {"hexadecimal", {.hexadecimal = true}, "09AF"},
      {"hexadecimal lowercase", {.hexadecimal = true, .lowercase = true}, "09af"},
      {"binary", {.binary = true}, "01"},
      {"letters", {.letters = true}, "AZaz"},
      {"capitals", {.capitals = true}, "AZ"},
      {"lowercase", {.lowercase = true}, "az"},
      {"letters and capitals", {.letters = true, .capitals = true}, "AZ"},
      {"numbers and capitals", {.capitals = true, .numbers = true}, "09AZ"},
      {"numbers and lowercase", {.lowercase = true, .numbers = true}, "09az"},
      {"limits", {.limits = Qor::kLimitsCharacters, .lower = 'k', .upper = 'p'}, "kp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Draw(c.pool), Range(c.ranges));
  }
}

TEST(CharacterPool, GlyphCodesCarryTheirMarks) {
  for (uint32_t code : Draw({.limits = Qor::kLimitsOff}, 200)) EXPECT_NE(code & 0x80000000u, 0u);
  // Both limits are included: 5 and 6 each come out, with the mark 0x40000000 added to the number.
  EXPECT_EQ(Draw({.limits = Qor::kLimitsSymbols, .lower = 5, .upper = 6}), (std::set<uint32_t>{0x40000005u, 0x40000006u}));
  // Limits given the wrong way round still give codes, never a fault.
  EXPECT_FALSE(Draw({.limits = Qor::kLimitsCharacters, .lower = 200, .upper = 100}, 50).empty());
}

}  // namespace
