// Recursive lock (a critical section): the thread that holds it may enter it again and
// must leave it as often as it entered. The record is owned by the caller (often a
// module-wide static) and initialised in place; no allocation happens.
#pragma once

#include <cstdint>

#include "platform/export.h"

namespace platform {

struct RecursiveLock {
  alignas(16) unsigned char opaque[64];
};

KORVATH_PLATFORM_API void LockInit(RecursiveLock* lock) noexcept;
KORVATH_PLATFORM_API void LockEnter(RecursiveLock* lock) noexcept;
// Enters when the lock is free or already held by this thread; false otherwise.
KORVATH_PLATFORM_API bool LockTryEnter(RecursiveLock* lock) noexcept;
KORVATH_PLATFORM_API void LockLeave(RecursiveLock* lock) noexcept;
// Destroys the lock; it must not be held. LockInit may be called again afterwards.
KORVATH_PLATFORM_API void LockDelete(RecursiveLock* lock) noexcept;

}  // namespace platform
