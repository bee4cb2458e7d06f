// TextSegments: the sequence text (8-, 16- or 32-bit characters, lines ended by NUL) split
// into line ranges or word ranges, which the text effects animate as units.
#pragma once

#include <cstdint>

#include "textfx/common/memory/record_array.h"

namespace Qor {

struct SequenceData;

class TextSegments {
 public:
  // Lines mode when use_option is false, or when it is true and option bit 0 of the sequence
  // data is set; words mode otherwise. The text pointer stays valid while the sequence text
  // block is neither resized nor freed (renders lock it for their length).
  TextSegments(SequenceData& sequence, bool use_option);
  // The same over length characters of char_size bytes (1, 2 or 4; any other size counts as
  // 1) at text. A null text or a length below 1 gives no ranges.
  TextSegments(const void* text, int64_t length, int char_size, bool words);

  RangeArray ranges;           // (start, end) character positions, end exclusive
  int count = 0;               // ranges held
  int length = 0;              // text length in characters (held to int32)
  int char_size = 1;           // 1, 2 or 4 bytes a character
  const void* text = nullptr;  // first character

  // The character at position i (0 <= i < length) as an unsigned code.
  uint32_t CharAt(int i) const;

 private:
  void Split(bool words);
};

}  // namespace Qor
