// The image tools' heap: every block is one locked host handle, listed until freed, so the
// host accounts for all of a module's memory. It backs the module's operator new and
// delete (module_operator_new.cpp); every operation runs inside the framework lock.
#pragma once

#include <cstddef>

#include "hostapi/pf_effect.h"

class HostHandleHeap {
 public:
  // Copies the host's handle callbacks from in_data->utils (a null in_data or utils leaves
  // the heap without callbacks, and every allocation then fails).
  static void SetCallbacks(const PF_InData* in_data) noexcept;

  // A block of size bytes, aligned to at least 16 bytes (or to alignment when larger).
  // Size 0 returns null and lists nothing. Failure (no callbacks yet, a refused handle or
  // lock, an impossible size) throws std::bad_alloc.
  static void* Allocate(std::size_t size, std::size_t alignment = kMinAlignment);
  // Frees a block from Allocate; null is ignored; an unknown pointer is reported as a failed
  // internal assertion and nothing is freed.
  static void Free(void* pointer) noexcept;

  // Blocks listed now, and the number of failed internal assertions so far.
  static std::size_t LiveBlocks() noexcept;
  static long FailedAssertions() noexcept;
  // Called at module exit: a block still listed is the failed assertion "firstitem == NULL".
  static void CheckEmptyAtExit() noexcept;

  static constexpr std::size_t kMinAlignment = 16;
};
