/*
 * Checks how Qor::TextSegments splits a text buffer into lines or words, given as half-open ranges
 * of character indices. A table of texts is widened to each character size and split both ways.
 * Further tests cover wide characters whose low byte looks like a separator, input that can't be
 * split, and text held in a Qor::SequenceData, where an option bit can override the request for
 * words.
 */
#include "textfx/common/layout/text_segments.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "textfx/common/sequence/sequence_data.h"

namespace {

using Ranges = std::vector<std::pair<int, int>>;

// Turns the first count ranges into pairs, so that gtest can compare and print them whole.
Ranges RangesOf(const Qor::TextSegments& s) {
  Ranges out;
  for (int i = 0; i < s.count; ++i) out.emplace_back(s.ranges[i].start, s.ranges[i].end);
  return out;
}

// The 8-bit text widened to 1, 2 or 4 bytes a character.
std::vector<uint8_t> Widen(const std::string& text, int char_size) {
  std::vector<uint8_t> bytes(text.size() * char_size);
  for (size_t i = 0; i < text.size(); ++i) {
    // Going through uint8_t keeps a character above 0x7F from being sign-extended where char is
    // signed.
    const uint32_t c = static_cast<uint8_t>(text[i]);
    if (char_size == 1) bytes[i] = static_cast<uint8_t>(c);
    if (char_size == 2) { const uint16_t v = static_cast<uint16_t>(c); std::memcpy(&bytes[i * 2], &v, 2); }
    if (char_size == 4) std::memcpy(&bytes[i * 4], &c, 4);
  }
  return bytes;
}

// Expected ranges count characters, not bytes, so one row serves all three sizes.
struct Case {
  const char* name;
  std::string text;
  Ranges lines;
  Ranges words;
};

// Texts with a NUL inside pass their length explicitly, since std::string would otherwise stop at
// the first NUL. An empty line still yields a range, such as {2, 2} between the NULs of "A\0\0B",
// while words are never empty.
const Case kCases[] = {
    {"empty", std::string(), {}, {}},
    {"one character", "A", {{0, 1}}, {{0, 1}}},
    {"empty line between two", std::string("A\0\0B", 4), {{0, 1}, {2, 2}, {3, 4}}, {{0, 1}, {3, 4}}},
    {"final NUL adds no line", std::string("AB\0", 3), {{0, 2}}, {{0, 2}}},
    {"only NULs", std::string("\0\0", 2), {{0, 0}, {1, 1}}, {}},
    {"only spaces", "   ", {{0, 3}}, {}},
    {"words across lines", std::string(" ab  c\0d e ", 11), {{0, 6}, {7, 11}}, {{1, 3}, {5, 6}, {7, 8}, {9, 10}}},
    // CR and LF are ordinary characters: lines are ended only by NUL, words only by NUL and space.
    {"CR LF are characters", "A\r\nB", {{0, 4}}, {{0, 4}}},
    {"lone CR and LF", "a\rb c\nd", {{0, 7}}, {{0, 3}, {4, 7}}},
};

TEST(TextSegments, LinesAndWordsAtEveryCharacterSize) {
  for (const Case& c : kCases) {
    for (int size : {1, 2, 4}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(size) + " bytes a character");
      const std::vector<uint8_t> bytes = Widen(c.text, size);
      // The length is in characters: four characters at size 4 fill 16 bytes but still pass 4.
      const int64_t length = static_cast<int64_t>(c.text.size());
      const Qor::TextSegments lines(bytes.data(), length, size, false);
      const Qor::TextSegments words(bytes.data(), length, size, true);
      EXPECT_EQ(RangesOf(lines), c.lines);
      EXPECT_EQ(RangesOf(words), c.words);
      EXPECT_EQ(lines.length, length);
      EXPECT_EQ(lines.char_size, size);
    }
  }
}

TEST(TextSegments, WideCharactersAreNotSplitOnTheirLowBytes) {
  // 0x0120 and 0x10020 end in a space byte, 0x0100 and 0x10000 in a NUL byte: none separates.
  const uint16_t text16[] = {'a', 0x0120, 'b', 0x0100, 'c'};
  EXPECT_EQ(RangesOf(Qor::TextSegments(text16, 5, 2, true)), (Ranges{{0, 5}}));
  EXPECT_EQ(RangesOf(Qor::TextSegments(text16, 5, 2, false)), (Ranges{{0, 5}}));
  const uint32_t text32[] = {'a', 0x10020, 'b', 0x10000, 32, 'c', 0};
  EXPECT_EQ(RangesOf(Qor::TextSegments(text32, 7, 4, true)), (Ranges{{0, 4}, {5, 6}}));
  EXPECT_EQ(RangesOf(Qor::TextSegments(text32, 7, 4, false)), (Ranges{{0, 6}}));
}

TEST(TextSegments, BadInputGivesNoRanges) {
  EXPECT_EQ(Qor::TextSegments(nullptr, 10, 1, false).count, 0);
  EXPECT_EQ(Qor::TextSegments("abc", -3, 1, true).count, 0);
  const Qor::TextSegments odd_size("a b", 3, 3, true);  // an unknown size counts as 1 byte
  EXPECT_EQ(RangesOf(odd_size), (Ranges{{0, 1}, {2, 3}}));
}

TEST(TextSegments, SequenceOptionBitChoosesLinesOrWords) {
  Qor::SequenceData sequence;
  sequence.SetCharSize(2);
  const uint16_t text[] = {'h', 'i', ' ', 'y', 'o', 0, 'x'};
  // Allocate takes bytes: seven 2-byte characters make 14, from which the segments derive the
  // length 7 checked below.
  sequence.text.Allocate(sizeof(text));
  std::memcpy(sequence.text.Data(), text, sizeof(text));

  EXPECT_EQ(RangesOf(Qor::TextSegments(sequence, false)), (Ranges{{0, 5}, {6, 7}}));
  EXPECT_EQ(RangesOf(Qor::TextSegments(sequence, true)), (Ranges{{0, 2}, {3, 5}, {6, 7}}));
  // With bit 0 set, asking for words returns the line ranges, so the space at index 2 no longer
  // splits {0, 5}.
  sequence.SetOptionBit(0, true);
  const Qor::TextSegments with_bit(sequence, true);
  EXPECT_EQ(RangesOf(with_bit), (Ranges{{0, 5}, {6, 7}}));
  EXPECT_EQ(with_bit.length, 7);
  EXPECT_EQ(with_bit.CharAt(6), uint32_t{'x'});
  // Index 7 is one past the last character, and reading there gives 0.
  EXPECT_EQ(with_bit.CharAt(7), 0u);

  Qor::SequenceData empty;
  EXPECT_EQ(Qor::TextSegments(empty, true).count, 0);
}

}  // namespace
