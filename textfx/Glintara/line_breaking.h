// Breaking one line of Glintara's text into pieces by "Length of Lines Set By": at a run of
// white space once the line has reached its length in pixels or in characters.
#pragma once

#include <cstdint>

#include "hostapi/pf_effect.h"
#include "textfx/common/layout/char_record.h"

namespace Glintara {

// "Length of Lines Set By" values.
enum LineLengthMode : A_long { kLinesOff = 1, kLinesByPixels = 2, kLinesByCharacters = 3 };

struct LinePiece {
  A_long count;     // characters in the piece (0 when the rest starts with white space that breaks)
  A_long next;      // characters from the piece's start to the next piece's start (>= 1 unless empty)
  int32_t advance;  // the piece's total advance, 26.6
};

// White space as the C locale classifies it, for any character code.
constexpr bool IsSpaceCode(uint32_t c) { return c == 32 || (c >= 9 && c <= 13); }

// The first piece of the n characters codes[0..n) laid out into records (pen x, 26.6) with total
// advance (26.6). length is "Length of Lines" (pixels, or characters; vertical writing always
// counts characters). Without a break the whole rest is one piece.
LinePiece NextPiece(const uint32_t* codes, const Qor::CharRecord* records, A_long n, int32_t advance, A_long mode,
                    double length, bool vertical);

}  // namespace Glintara
