// FillBar: a one-pixel-wide slanted bar set to a colour in a world's rows, used to mark a
// character (the kerning pair being edited).
#pragma once

#include "hostapi/pf_types.h"

namespace Qor {

// Sets the bar from (x0, y0) to (x1, y1) (pixels: columns, rows of data) to colour, clipped
// to width × height. Row k of the l = |y1 - y0| + 1 rows covers about m / l of the
// m = |x1 - x0| + 1 columns, so the bar is connected; a horizontal bar fills x0..x1.
void FillBar8(const PF_Pixel& colour, A_long x0, A_long x1, A_long y0, A_long y1, A_long width, A_long height,
              PF_Pixel* data, A_long rowbytes);
void FillBar16(const PF_Pixel16& colour, A_long x0, A_long x1, A_long y0, A_long y1, A_long width, A_long height,
               PF_Pixel16* data, A_long rowbytes);

}  // namespace Qor
