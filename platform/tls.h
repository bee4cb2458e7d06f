// Thread-local slots: a process-wide slot index, allocated once (at module load), holding
// one pointer per thread. A slot reads as null on a thread that never set it, after it
// was freed, and for an index that was never allocated.
#pragma once

#include <cstdint>

#include "platform/export.h"

namespace platform {

// Returned by TlsAllocate when every slot is taken.
inline constexpr uint32_t kTlsOutOfIndexes = 0xFFFFFFFFu;

// A new slot, null on every thread; kTlsOutOfIndexes when none is left.
KORVATH_PLATFORM_API uint32_t TlsAllocate() noexcept;
// Frees the slot; false when it was not allocated. Values other threads stored are dropped.
KORVATH_PLATFORM_API bool TlsFree(uint32_t slot) noexcept;
// The calling thread's value, or null (a failed read counts as null).
KORVATH_PLATFORM_API void* TlsGetValue(uint32_t slot) noexcept;
// Stores the calling thread's value; false when the slot is not allocated.
KORVATH_PLATFORM_API bool TlsSetValue(uint32_t slot, void* value) noexcept;

}  // namespace platform
