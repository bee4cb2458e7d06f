// The Windows folder and the Fonts folder, from settings (environment variables):
// - KORVATH_FONTS_DIR: the Fonts folder.
// - KORVATH_WINDOWS_DIR: the Windows folder. Set but empty means "no Windows folder"
//   (the font catalogue then skips the TrueType key). When KORVATH_FONTS_DIR is not set,
//   a non-empty Windows folder makes the Fonts folder "<windows>/Fonts".
// - Defaults: Windows folder "/usr/share", Fonts folder "/usr/share/fonts" (the system font
//   folder, searched recursively).
// Where a Windows caller appends "\Fonts\" to the Windows folder, callers here take
// FontsFolder(), which already ends in '/', and append a file name to it.
// Paths are the file system's bytes (UTF-8).
#pragma once

#include <cstdint>

#include "platform/export.h"

namespace platform {

// Both copy the folder with a terminating NUL and return its length (without the NUL).
// When the buffer is too small nothing is copied and the size needed (with the NUL) is
// returned; an empty folder returns 0.
KORVATH_PLATFORM_API uint32_t WindowsFolder(char* buffer, uint32_t size) noexcept;
KORVATH_PLATFORM_API uint32_t FontsFolder(char* buffer, uint32_t size) noexcept;

}  // namespace platform
