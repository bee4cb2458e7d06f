// Threads: start a function on a thread of its own (default stack; served from a pool of
// parked workers, each body starting with null thread-local slots), wait for it and read its
// exit code, as a band of a parallel-for runs; the processor count, read once per process.
// A start may fail (reported as a null handle); tests make the N-th start fail on purpose.
#pragma once

#include <cstdint>

#include "platform/export.h"

namespace platform {

// The thread's body. Its return value is the thread's exit code. It must not throw:
// exceptions do not cross into this library.
using ThreadFunction = unsigned (*)(void* argument);

struct ThreadRecord;
using ThreadHandle = ThreadRecord*;

// Starts function(argument) on a new thread; null when the thread could not be started.
KORVATH_PLATFORM_API ThreadHandle ThreadStart(ThreadFunction function, void* argument) noexcept;
// Waits (no time-out) until the thread has ended and stores its exit code; false when the
// handle is null or was already joined.
KORVATH_PLATFORM_API bool ThreadJoin(ThreadHandle thread, unsigned* exit_code) noexcept;
// Releases the handle. A thread that was not joined runs on, detached.
KORVATH_PLATFORM_API void ThreadClose(ThreadHandle thread) noexcept;

// Number of processors of the machine (at least 1), read on first use and cached.
KORVATH_PLATFORM_API uint32_t ProcessorCount() noexcept;

// Test hook: the n-th ThreadStart from now fails (1 = the next one); 0 turns it off.
KORVATH_PLATFORM_API void FailThreadStartAt(uint32_t n) noexcept;

// Caller-side owner of one thread (header only). The destructor joins a thread that is
// still running, so that records on the caller's stack outlive their thread.
class Thread {
 public:
  Thread() = default;
  ~Thread() {
    if (handle_ != nullptr) {
      unsigned ignored = 0;
      ThreadJoin(handle_, &ignored);
      ThreadClose(handle_);
    }
  }
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // False when the thread could not be started (the caller then runs the work inline).
  bool Start(ThreadFunction function, void* argument) noexcept {
    if (handle_ != nullptr) return false;
    handle_ = ThreadStart(function, argument);
    return handle_ != nullptr;
  }
  // Waits for the thread; false when none was started or it was joined already.
  bool Join() noexcept {
    if (handle_ == nullptr || joined_) return false;
    joined_ = ThreadJoin(handle_, &exit_code_);
    return joined_;
  }
  bool Started() const noexcept { return handle_ != nullptr; }
  // The exit code after Join (0 before).
  unsigned ExitCode() const noexcept { return exit_code_; }

 private:
  ThreadHandle handle_ = nullptr;
  bool joined_ = false;
  unsigned exit_code_ = 0;
};

}  // namespace platform
