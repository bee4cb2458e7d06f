/*
 * Scans forward while remembering the latest run of white space, and breaks there once the limit
 * is reached.
 */
#include "textfx/Glintara/line_breaking.h"

#include <cmath>

namespace Glintara {

LinePiece NextPiece(const uint32_t* codes, const Qor::CharRecord* records, A_long n, int32_t advance, A_long mode,
                    double length, bool vertical) {
  const LinePiece whole{n, n, advance};
  if (n <= 0 || (mode != kLinesByPixels && mode != kLinesByCharacters)) return whole;
  const bool by_characters = mode == kLinesByCharacters || vertical;
  const double limit = by_characters ? std::trunc(length) : length * 64.0;
  A_long b = -1, e = -1;
  for (A_long j = 0; j < n; ++j) {
    if (IsSpaceCode(codes[j])) {
      b = j;
      while (j + 1 < n && IsSpaceCode(codes[j + 1])) ++j;
      e = j + 1;
    }
    const double reached = by_characters ? static_cast<double>(j)
                                         : static_cast<double>(j + 1 < n ? records[j + 1].pen_x : advance);
    // "aa bb cc" with a limit of 4 characters reaches it at index 4 and returns count 2, next 3. A
    // word longer than the limit stays whole until the white space after it.
    if (b >= 0 && reached >= limit) return LinePiece{b, e, records[b].pen_x};
  }
  return whole;
}

}  // namespace Glintara
