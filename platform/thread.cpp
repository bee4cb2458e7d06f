// Threads served from a pool of parked workers over pthreads, so that a banded run costs a
// wake-up rather than a thread creation. A start hands the function to an idle worker, or
// creates one when none is idle (a body that starts and joins threads itself can never wait
// for a worker that is busy with it). A worker that finishes its body parks: it spins a
// little for the next start, then sleeps; after a while with nothing to do it ends. Each
// body starts with every thread-local slot null, as on a new thread.
//
// The record of a start carries the body, its exit code and whether it is done; the joiner
// waits on it. When the handle is closed before the body ends, the worker frees the record.
#include "platform/thread.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#include "platform/live_objects_internal.h"
#include "platform/tls_internal.h"

namespace platform {

struct ThreadRecord {
  ThreadFunction function = nullptr;
  void* argument = nullptr;
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  bool closed = false;  // the handle is gone: whoever sees the other flag frees the record
  bool joined = false;
  unsigned exit_code = 0;
};

namespace {

std::atomic<uint32_t> g_fail_countdown{0};
std::atomic<uint32_t> g_processor_count{0};

// A few microseconds of spinning before a parked worker sleeps (the next pass of a banded
// run usually follows at once; longer spins only steal processors from busy bands on a
// loaded machine); 10 s asleep before it ends.
constexpr int kSpins = 500;
constexpr auto kIdleLifetime = std::chrono::seconds(10);

struct Worker {
  std::atomic<ThreadRecord*> job{nullptr};
  std::mutex mutex;
  std::condition_variable wake;
};

// Never destroyed: parked workers may still use it while the process exits.
struct Pool {
  std::mutex mutex;
  std::vector<Worker*> idle;
};
Pool& ThePool() {
  static Pool* pool = new Pool;
  return *pool;
}

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

void Finish(ThreadRecord* record, unsigned code) {
  bool free_it = false;
  {
    std::lock_guard<std::mutex> lock(record->mutex);
    record->exit_code = code;
    record->done = true;
    free_it = record->closed;
    // Under the lock: once it is released the joiner may free the record.
    if (!free_it) record->ended.notify_all();
  }
  if (free_it) delete record;
}

// Waits for the next body; null when the worker has idled long enough and left the pool.
ThreadRecord* Park(Worker& self) {
  {
    std::lock_guard<std::mutex> lock(ThePool().mutex);
    ThePool().idle.push_back(&self);
  }
  for (int i = 0; i < kSpins; ++i) {
    if (ThreadRecord* job = self.job.exchange(nullptr)) return job;
    CpuRelax();
  }
  std::unique_lock<std::mutex> lock(self.mutex);
  for (;;) {
    if (ThreadRecord* job = self.job.exchange(nullptr)) return job;
    if (self.wake.wait_for(lock, kIdleLifetime) == std::cv_status::timeout) {
      std::lock_guard<std::mutex> pool_lock(ThePool().mutex);
      std::vector<Worker*>& idle = ThePool().idle;
      for (size_t i = 0; i < idle.size(); ++i) {
        if (idle[i] == &self) {
          idle.erase(idle.begin() + static_cast<std::ptrdiff_t>(i));
          return nullptr;
        }
      }
      // Taken by a start that is handing over its body right now: keep waiting.
    }
  }
}

void* WorkerMain(void* first) {
  Worker self;
  ThreadRecord* job = static_cast<ThreadRecord*>(first);
  while (job != nullptr) {
    detail::ClearThreadSlots();
    Finish(job, job->function(job->argument));
    job = Park(self);
  }
  return nullptr;
}

bool Dispatch(ThreadRecord* record) {
  Worker* worker = nullptr;
  {
    std::lock_guard<std::mutex> lock(ThePool().mutex);
    if (!ThePool().idle.empty()) {
      worker = ThePool().idle.back();
      ThePool().idle.pop_back();
    }
  }
  if (worker != nullptr) {
    {
      std::lock_guard<std::mutex> lock(worker->mutex);
      worker->job.store(record);
    }
    worker->wake.notify_one();
    return true;
  }
  pthread_t id;
  if (pthread_create(&id, nullptr, WorkerMain, record) != 0) return false;
  pthread_detach(id);
  return true;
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
  if (record == nullptr) return nullptr;
  record->function = function;
  record->argument = argument;
  if (!Dispatch(record)) {
    delete record;
    return nullptr;
  }
  detail::ObjectCreated();
  return record;
}

bool ThreadJoin(ThreadHandle thread, unsigned* exit_code) noexcept {
  if (thread == nullptr) return false;
  std::unique_lock<std::mutex> lock(thread->mutex);
  if (thread->joined) return false;
  thread->ended.wait(lock, [thread] { return thread->done; });
  thread->joined = true;
  if (exit_code != nullptr) *exit_code = thread->exit_code;
  return true;
}

void ThreadClose(ThreadHandle thread) noexcept {
  if (thread == nullptr) return;
  bool free_it = false;
  {
    std::lock_guard<std::mutex> lock(thread->mutex);
    free_it = thread->done;
    thread->closed = true;
  }
  if (free_it) delete thread;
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
