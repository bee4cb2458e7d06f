// Count of platform objects that are still alive (registry keys, threads, fonts, pens,
// canvases, open dialogs), so that tests and the host can detect a leak across a call.
#pragma once

#include <cstdint>

#include "platform/export.h"

namespace platform {

// Objects created by this library and not yet closed or deleted, all kinds together.
KORVATH_PLATFORM_API uint32_t LiveObjectCount() noexcept;

}  // namespace platform
