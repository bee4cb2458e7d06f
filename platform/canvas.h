// A drawing surface standing for a window's device context: solid pens, MoveTo and
// LineTo, and a readable RGB image. The host makes one for a draw event and reads it back;
// tests read pixels. A canvas and its pens are used by one thread at a time.
// Lines are 1 pixel wide and, as on the system's device contexts, LineTo draws from the
// current position up to but not including the end point, which becomes the current
// position. Pixels outside the canvas are clipped.
#pragma once

#include <cstdint>

#include "platform/export.h"

namespace platform {

struct Rgb {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
};

struct Point {
  int32_t x;
  int32_t y;
};

struct CanvasRecord;
using Canvas = CanvasRecord*;
struct PenRecord;
using Pen = PenRecord*;

// A canvas of width x height pixels filled with `background`; null for a size below 1 or
// above 16384.
KORVATH_PLATFORM_API Canvas CanvasCreate(int32_t width, int32_t height, Rgb background) noexcept;
KORVATH_PLATFORM_API void CanvasDestroy(Canvas canvas) noexcept;
KORVATH_PLATFORM_API int32_t CanvasWidth(Canvas canvas) noexcept;
KORVATH_PLATFORM_API int32_t CanvasHeight(Canvas canvas) noexcept;
// False outside the canvas.
KORVATH_PLATFORM_API bool CanvasGetPixel(Canvas canvas, int32_t x, int32_t y, Rgb* colour) noexcept;
// The pixels, row after row from the top, 3 bytes (red, green, blue) a pixel, no padding.
KORVATH_PLATFORM_API const uint8_t* CanvasPixels(Canvas canvas) noexcept;

// A solid pen; widths other than 1 draw 1 pixel wide.
KORVATH_PLATFORM_API Pen CreateSolidPen(Rgb colour, int32_t width) noexcept;
// Deletes the pen. A pen still selected is deselected first: its canvas draws with the
// default black pen again.
KORVATH_PLATFORM_API bool DeletePen(Pen pen) noexcept;
// Selects the pen (null: the default black pen) and returns the one selected before (null
// for the default pen).
KORVATH_PLATFORM_API Pen SelectPen(Canvas canvas, Pen pen) noexcept;
// Moves the current position; the previous one is stored when `previous` is given.
KORVATH_PLATFORM_API bool MoveTo(Canvas canvas, int32_t x, int32_t y, Point* previous) noexcept;
KORVATH_PLATFORM_API bool LineTo(Canvas canvas, int32_t x, int32_t y) noexcept;

}  // namespace platform
