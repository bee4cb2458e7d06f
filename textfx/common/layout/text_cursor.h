// The typing cursor of the text-screen effects (Quillon, Phosvel): the kinds of their "Cursor"
// popup, the cursor's width, the rounding of 26.6 positions to output pixels, and the box
// fill, clipped to the output, that draws cursor and inverted cells.
#pragma once

#include <cstdint>

#include "hostapi/pf_effect.h"
#include "textfx/common/fonts/font_record.h"

namespace Qor {

// The "Cursor" popup's values (from 1) and its items.
enum CursorKind : A_long {
  kCursorNone = 1,
  kCursorLeadingSquare = 2,
  kCursorInvertedSquare = 3,
  kCursorLeadingLine = 4,
  kCursorUnderline = 5,
  kCursorVerticalBar = 6,
};
inline constexpr A_short kCursorKinds = 6;
inline constexpr const char* kCursorPopupItems =
    "None|Leading Square|Inverted Square|Leading Line|Underline|Vertical Bar";

// The cursor width at size pixels (26.6): the advance of 't', else of a random glyph (code
// 0x80000000) when that is 0, else the smaller of |ascender| and the maximum advance. The
// face is left set to size. 0 without an open face.
int32_t CursorWidth26_6(FontRecord& font, float size, bool hinting);

// A 26.6 position already scaled to the output (v26 × downsample factor) in pixels:
// trunc((v + 32) / 64), saturated (NaN gives 0).
A_long Round26_6(double v26);
// A pixel position scaled to the output: trunc(v + 0.5), saturated (NaN gives 0).
A_long RoundPixels(double v);

// A blink clock shows the off phase when its whole part is odd (negative or NaN: never).
bool BlinkOff(double clock);

// Fills the rows top..bottom - 1 and columns left..right - 1 with colour (8-bit, straight;
// widened on deep worlds), clipped to the world's extent_hint and its pixels; an empty box
// fills nothing. Uses the host's fill callback, else writes the pixels itself.
PF_Err FillClippedBox(PF_InData* in_data, PF_EffectWorld* world, A_long left, A_long top, A_long right, A_long bottom,
                      const PF_Pixel& colour);

}  // namespace Qor
