// The open-file dialog, answered by the dialog driver (dialog_driver.h): the caller
// describes what it wants; the driver names a file; the layer checks the flags and fills
// the caller's buffer.
#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/window.h"

namespace platform {

enum OpenFileFlags : uint32_t {
  kOpenFilePathMustExist = 0x800,
  kOpenFileFileMustExist = 0x1000,
};

struct OpenFileRequest {
  Window owner;
  const char16_t* title;
  // Pairs of description and pattern, each NUL-terminated, the list ended by one more NUL:
  // u"Text Files (*.txt)\0*.txt\0All Files\0*.*\0".
  const char16_t* filter;
  uint32_t filter_index;  // 1-based
  char16_t* file;         // in: the initial name (NUL-terminated, may be empty); out: the chosen path
  uint32_t file_units;    // size of `file` in UTF-16 units, the NUL included
  uint32_t flags;         // OpenFileFlags
};

// 1 when a file was chosen and stored in request->file; 0 when the user cancelled, no
// driver is installed, the path does not fit, or the flags' checks fail.
KORVATH_PLATFORM_API int32_t GetOpenFileName(OpenFileRequest* request) noexcept;

}  // namespace platform
