// Export macro of the platform library: the library is built with hidden visibility,
// so only declarations marked KORVATH_PLATFORM_API are seen by the host and the modules.
#pragma once

#define KORVATH_PLATFORM_API __attribute__((visibility("default")))
