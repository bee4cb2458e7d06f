// Threads over pthreads. The started thread gets its function and argument by value and
// hands back its exit code through pthread_join, so it never touches the handle, which
// may be closed while the thread still runs.
#include "platform/thread.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <new>

#include "platform/live_objects_internal.h"

namespace platform {

struct ThreadRecord {
  pthread_t id{};
  bool joined = false;
};

namespace {

struct StartBlock {
  ThreadFunction function;
  void* argument;
};

std::atomic<uint32_t> g_fail_countdown{0};
std::atomic<uint32_t> g_processor_count{0};

void* Trampoline(void* raw) {
  StartBlock block = *static_cast<StartBlock*>(raw);
  delete static_cast<StartBlock*>(raw);
  unsigned code = block.function(block.argument);
  return reinterpret_cast<void*>(static_cast<uintptr_t>(code));
}

// True when this start is the one the test hook asked to fail.
bool InjectedFailure() {
  uint32_t current = g_fail_countdown.load();
  while (current != 0) {
    if (g_fail_countdown.compare_exchange_weak(current, current - 1)) return current == 1;
  }
  return false;
}

}  // namespace

ThreadHandle ThreadStart(ThreadFunction function, void* argument) noexcept {
  if (function == nullptr || InjectedFailure()) return nullptr;
  auto* record = new (std::nothrow) ThreadRecord;
  auto* block = new (std::nothrow) StartBlock{function, argument};
  if (record == nullptr || block == nullptr) {
    delete record;
    delete block;
    return nullptr;
  }
  if (pthread_create(&record->id, nullptr, Trampoline, block) != 0) {
    delete record;
    delete block;
    return nullptr;
  }
  detail::ObjectCreated();
  return record;
}

bool ThreadJoin(ThreadHandle thread, unsigned* exit_code) noexcept {
  if (thread == nullptr || thread->joined) return false;
  void* result = nullptr;
  if (pthread_join(thread->id, &result) != 0) return false;
  thread->joined = true;
  if (exit_code != nullptr) *exit_code = static_cast<unsigned>(reinterpret_cast<uintptr_t>(result));
  return true;
}

void ThreadClose(ThreadHandle thread) noexcept {
  if (thread == nullptr) return;
  if (!thread->joined) pthread_detach(thread->id);
  delete thread;
  detail::ObjectDestroyed();
}

uint32_t ProcessorCount() noexcept {
  uint32_t count = g_processor_count.load();
  if (count == 0) {
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    count = online > 0 ? static_cast<uint32_t>(online) : 1u;
    g_processor_count.store(count);  // every writer stores the same value
  }
  return count;
}

void FailThreadStartAt(uint32_t n) noexcept { g_fail_countdown.store(n); }

}  // namespace platform
