// Windows as the dialogs see them: the host's main window, dialog windows, their
// rectangles and owner, and the screen's work area. The geometry is fixed: a 1920 x 1080
// screen whose work area leaves 40 pixels at the bottom, and a main window of 1600 x 900
// at (160, 90). Rectangles are pixels, right and bottom exclusive.
#pragma once

#include <cstdint>

#include "platform/export.h"

namespace platform {

struct Rect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

struct WindowRecord;
using Window = WindowRecord*;

// The host application's main window (what the host hands out as its main window).
KORVATH_PLATFORM_API Window MainWindow() noexcept;
// The work area of the screen; false when there is none (callers then take the screen).
KORVATH_PLATFORM_API bool GetWorkArea(Rect* area) noexcept;
KORVATH_PLATFORM_API void GetScreenRect(Rect* screen) noexcept;
// False for a null or closed window.
KORVATH_PLATFORM_API bool GetWindowRect(Window window, Rect* rect) noexcept;
// The owner of a dialog (null for the main window or a dialog without owner).
KORVATH_PLATFORM_API Window GetWindowOwner(Window window) noexcept;
// Moves the window's top-left corner to (x, y); its size, z-order and activation stay.
KORVATH_PLATFORM_API bool SetWindowPosition(Window window, int32_t x, int32_t y) noexcept;

}  // namespace platform
