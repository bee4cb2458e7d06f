// The load address of the module holding a given code or data address (a module's own
// instance when the host gives none).
#pragma once

#include "platform/export.h"

namespace platform {

// Base address of the loaded module that contains `address`; null when none does.
KORVATH_PLATFORM_API const void* ModuleBaseOf(const void* address) noexcept;

}  // namespace platform
