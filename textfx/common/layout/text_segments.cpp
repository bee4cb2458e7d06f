/*
 * Turns a character buffer into the list of line or word ranges the effects animate. Both
 * constructors settle character size, text pointer and length first, then call Split, which picks
 * the character type and hands over to SplitInto. SplitInto walks the text twice with
 * ForEachRange, once to count and once to store, so both passes must see the same text. The ranges
 * are positions into a buffer this object does not own.
 */
#include "textfx/common/layout/text_segments.h"

#include <limits>

#include "textfx/common/memory/block.h"
#include "textfx/common/sequence/sequence_data.h"

namespace Qor {
namespace {

int NormalisedCharSize(int n) { return n == 2 || n == 4 ? n : 1; }

template <class Char>
bool IsLineEnd(const Char* text, int i) {
  return text[i] == 0;
}

template <class Char>
bool IsWordEnd(const Char* text, int i) {
  return text[i] == 0 || text[i] == 32;
}

// Calls add(start, end) for every range, in order: lines end at each NUL (a final NUL adds no
// empty line after it); words are maximal runs of characters other than NUL and space.
template <class Char, class Add>
void ForEachRange(const Char* text, int length, bool words, Add add) {
  // Without this test the do loop below would read text[0] of an empty text.
  if (length <= 0) return;
  int i = 0;
  if (!words) {
    // The body runs before the length test, so a lone NUL gives one empty line (0,0). "A", NUL,
    // NUL, "B" gives (0,1), (2,2), (3,4): the middle line is kept although it is empty.
    do {
      const int start = i;
      while (i < length && !IsLineEnd(text, i)) ++i;
      add(start, i);
      ++i;
    } while (i < length);
    return;
  }
  while (i < length) {
    // False here only when the text begins with separators; the last loop then skips them. "ab  c"
    // gives (0,2) and (4,5).
    if (!IsWordEnd(text, i)) {
      const int start = i;
      while (i < length && !IsWordEnd(text, i)) ++i;
      add(start, i);
    }
    while (i < length && IsWordEnd(text, i)) ++i;
  }
}

template <class Char>
void SplitInto(const Char* text, int length, bool words, RangeArray& ranges, int& count) {
  // Counted first and sized once: growing the block by one pair per range would copy the
  // array once per range.
  int64_t n = 0;
  ForEachRange(text, length, words, [&](int, int) { ++n; });
  // A text of separators alone counts 0, which leaves the array null; the second pass then stores
  // nothing.
  ranges.Construct(n);
  count = 0;
  Range* out = ranges.Data();
  ForEachRange(text, length, words, [&](int start, int end) { out[count++] = Range{start, end}; });
}

}  // namespace

TextSegments::TextSegments(SequenceData& sequence, bool use_option) {
  char_size = NormalisedCharSize(sequence.CharSize());
  const int64_t chars = sequence.TextCharCount();
  // Limited before narrowing, since positions and Range fields are 32-bit.
  length = chars > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(chars);
  text = length > 0 ? sequence.text.Data() : nullptr;
  // Length and pointer must agree, because Split tests only the length before it reads.
  if (text == nullptr) length = 0;
  Split(use_option && !sequence.OptionBit(0));
}

TextSegments::TextSegments(const void* text_in, int64_t length_in, int char_size_in, bool words) {
  char_size = NormalisedCharSize(char_size_in);
  text = length_in > 0 ? text_in : nullptr;
  length = text == nullptr ? 0
           : length_in > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                         : static_cast<int>(length_in);
  Split(words);
}

void TextSegments::Split(bool words) {
  count = 0;
  if (length <= 0) return;
  switch (char_size) {
    case 2: SplitInto(static_cast<const uint16_t*>(text), length, words, ranges, count); break;
    case 4: SplitInto(static_cast<const uint32_t*>(text), length, words, ranges, count); break;
    default: SplitInto(static_cast<const uint8_t*>(text), length, words, ranges, count); break;
  }
}

// The casts to unsigned types prevent sign extension: byte 0xE9 gives 233. A position outside the
// text gives 0, the same code as a line end.
uint32_t TextSegments::CharAt(int i) const {
  if (text == nullptr || i < 0 || i >= length) return 0;
  switch (char_size) {
    case 2: return static_cast<const uint16_t*>(text)[i];
    case 4: return static_cast<const uint32_t*>(text)[i];
    default: return static_cast<const uint8_t*>(text)[i];
  }
}

}  // namespace Qor
