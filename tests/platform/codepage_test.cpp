// Code pages: UTF-8 and Windows-1252 against UTF-16, with the system's size rules.
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::kCodePageAnsi;
using platform::kCodePageUtf8;

TEST(CodepageTest, Utf8RoundTripsThroughUtf16) {
  // The text has characters of one, two, three and four UTF-8 bytes; the last one needs a
  // surrogate pair in UTF-16.
  const std::string text = "Caf\xC3\xA9 \xC2\xA9 \xC2\xB0 \xE2\x82\xAC \xF0\x9F\x98\x80";  // é © ° € and U+1F600
  const std::u16string wide = platform::FromUtf8(text);
  EXPECT_EQ(wide, u"Café © ° € \U0001F600");
  EXPECT_EQ(platform::ToUtf8(wide), text);
}

TEST(CodepageTest, Windows1252BytesMapBothWays) {
  struct Case {
    unsigned char byte;
    char16_t unit;
  };
  // From 0xA0 up the byte equals the code point; the bytes 0x80 to 0x9F need a table, as 0x80 to
  // U+20AC shows.
  const Case cases[] = {{0x41, u'A'},      {0xA9, 0x00A9}, {0xAA, 0x00AA}, {0xB0, 0x00B0},
                        {0xE9, 0x00E9},    {0x80, 0x20AC}, {0x99, 0x2122}, {0x9F, 0x0178},
                        {0x81, 0x0081}};  // undefined in 1252: passed through as C1
  for (const auto& c : cases) {
    const std::string ansi(1, static_cast<char>(c.byte));
    EXPECT_EQ(platform::MultiByteToWide(kCodePageAnsi, ansi), std::u16string(1, c.unit)) << int(c.byte);
    EXPECT_EQ(platform::WideToMultiByte(kCodePageAnsi, std::u16string(1, c.unit)), ansi) << int(c.byte);
  }
  EXPECT_EQ(platform::WideToMultiByte(kCodePageAnsi, u"\u4E2D"), "?");
  // The character is two UTF-16 units but gives a single question mark, so the pair is taken as
  // one character.
  EXPECT_EQ(platform::WideToMultiByte(platform::kCodePageWindows1252, u"\U0001F600"), "?");
}

TEST(CodepageTest, SizesFollowTheConversionCalls) {
  // -1: the NUL is converted and counted.
  EXPECT_EQ(platform::WideToMultiByte(kCodePageUtf8, u"é", -1, nullptr, 0), 3);
  // The filler is not zero, so the NUL found in the third byte must have been written by the call.
  char out[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
  EXPECT_EQ(platform::WideToMultiByte(kCodePageUtf8, u"é", -1, out, 8), 3);
  EXPECT_EQ(std::string(out, 3), std::string("\xC3\xA9\0", 3));

  // Too small: 0, and only whole characters are written.
  char small[3] = {'x', 'x', 'x'};
  // The text needs 1 + 2 = 3 bytes and has room for 2. The 'a' fits, é does not, and the second
  // byte keeps its filler.
  EXPECT_EQ(platform::WideToMultiByte(kCodePageUtf8, u"aé", 2, small, 2), 0);
  EXPECT_EQ(small[0], 'a');
  EXPECT_EQ(small[1], 'x');

  char16_t wide[4] = {};
  EXPECT_EQ(platform::MultiByteToWide(kCodePageUtf8, "\xF0\x9F\x98\x80", 4, nullptr, 0), 2);
  EXPECT_EQ(platform::MultiByteToWide(kCodePageUtf8, "\xF0\x9F\x98\x80", 4, wide, 1), 0);  // no half pair
  EXPECT_EQ(wide[0], 0);
  // The length -1 counts the NUL in this direction too, so "ab" gives 3 units.
  EXPECT_EQ(platform::MultiByteToWide(kCodePageAnsi, "ab", -1, wide, 4), 3);
  EXPECT_EQ(std::u16string(wide, 3), std::u16string(u"ab\0", 3));

  EXPECT_EQ(platform::MultiByteToWide(437, "a", 1, wide, 4), 0);  // unknown code page
  EXPECT_EQ(platform::WideToMultiByte(kCodePageUtf8, nullptr, 1, out, 8), 0);
}

TEST(CodepageTest, MalformedInputBecomesReplacementCharacters) {
  EXPECT_EQ(platform::FromUtf8("a\xC3"), u"a\uFFFD");             // cut short
  // 0xC0 can never start a valid sequence and 0xAF is then a stray continuation byte, so each gets
  // its own replacement.
  EXPECT_EQ(platform::FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");     // overlong
  // These three bytes would decode to U+D800. Each is replaced separately, and decoding resumes at
  // the z.
  EXPECT_EQ(platform::FromUtf8("\xED\xA0\x80z"), u"\uFFFD\uFFFD\uFFFDz");  // encoded surrogate
  const char16_t lone[] = {0xD800, u'z'};
  // The length is passed explicitly because the array has no NUL. The unpaired unit becomes
  // U+FFFD, three bytes in UTF-8, and the z survives.
  EXPECT_EQ(platform::ToUtf8(std::u16string_view(lone, 2)), "\xEF\xBF\xBDz");
}

}  // namespace
