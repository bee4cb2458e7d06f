/*
 * Draws a slanted bar row by row: each row gets a run of columns worked out in integers, and the
 * 8-bit and 16-bit entry points share one template over the pixel type.
 */
#include "textfx/common/render/fill_bar.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Qor {
namespace {

template <class Pixel>
void FillBar(const Pixel& colour, int64_t x0, int64_t x1, int64_t y0, int64_t y1, A_long width, A_long height,
             Pixel* data, A_long rowbytes) {
  if (data == nullptr || width <= 0 || height <= 0) return;
  // Both ends are swapped together, so the slope stays the same and k counts down from the upper
  // end.
  if (y0 > y1) {
    std::swap(y0, y1);
    std::swap(x0, x1);
  }
  const int64_t l = y1 - y0 + 1;
  const int64_t m = (x1 >= x0 ? x1 - x0 : x0 - x1) + 1;
  const int64_t last = std::min<int64_t>(y1, height - 1);
  for (int64_t y = std::max<int64_t>(y0, 0); y <= last; ++y) {
    const int64_t k = y - y0;
    int64_t begin = 0, end = 0;
    // begin rounds down and end rounds up, so the runs of neighbouring rows touch or overlap. With
    // l = 4, m = 10 and x0 = 0 the rows get columns 0..2, 2..4, 5..7 and 7..9. A bar leaning left
    // mirrors this around x0.
    if (x1 >= x0) {
      begin = x0 + k * m / l;
      end = x0 + 1 + ((k + 1) * m - 1) / l;
    } else {
      begin = x0 - ((k + 1) * m - 1) / l;
      end = x0 - k * m / l + 1;
    }
    begin = std::max<int64_t>(begin, 0);
    end = std::min<int64_t>(end, width);
    Pixel* row = reinterpret_cast<Pixel*>(reinterpret_cast<char*>(data) + y * int64_t{rowbytes});
    for (int64_t x = begin; x < end; ++x) row[x] = colour;
  }
}

}  // namespace

void FillBar8(const PF_Pixel& colour, A_long x0, A_long x1, A_long y0, A_long y1, A_long width, A_long height,
              PF_Pixel* data, A_long rowbytes) {
  FillBar(colour, x0, x1, y0, y1, width, height, data, rowbytes);
}

void FillBar16(const PF_Pixel16& colour, A_long x0, A_long x1, A_long y0, A_long y1, A_long width, A_long height,
               PF_Pixel16* data, A_long rowbytes) {
  FillBar(colour, x0, x1, y0, y1, width, height, data, rowbytes);
}

}  // namespace Qor
