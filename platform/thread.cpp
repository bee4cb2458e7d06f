// Threads served from a pool of parked workers over pthreads, so that a banded run costs a
// hand-over rather than a thread creation. The workers live in a fixed table of slots, each
// with a state word: a start claims an idle slot with one compare-and-swap (no lock, so the
// bands of a run finishing together never queue for a mutex), or creates a worker in an empty
// slot when none is idle (a body that starts and joins threads itself can never wait for a
// worker that is busy with it). A worker rejoins the idle slots before it reports its body
// done, so a caller that joins one pass and starts the next finds every worker free. A parked
// worker spins for a while (pausing, then yielding the processor to anything runnable), then
// sleeps on its state word; after a while asleep it ends and frees its slot. Each body starts
// with every thread-local slot null, as on a new thread.
//
// The record of a start carries the body, its exit code and whether it is done; the joiner
// waits on it, spinning first only while a processor is free (so that with as many bands as
// processors it leaves them theirs, and once the first band has ended it catches the last
// without a wake-up). When the handle is closed before the body ends, the
// worker frees the record.
#include "platform/thread.h"

#include <linux/futex.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>

#include "platform/live_objects_internal.h"
#include "platform/tls_internal.h"

namespace platform {

struct ThreadRecord {
  ThreadFunction function = nullptr;
  void* argument = nullptr;
  std::mutex mutex;
  std::condition_variable ended;
  std::atomic<bool> done{false};
  bool closed = false;  // the handle is gone: whoever sees the other flag frees the record
  bool joined = false;
  unsigned exit_code = 0;
};

namespace {

std::atomic<uint32_t> g_fail_countdown{0};
std::atomic<uint32_t> g_processor_count{0};

using Clock = std::chrono::steady_clock;

// A parked worker yields between looks from the start (the next pass of a banded run
// usually follows within microseconds): a yield costs about a microsecond on an idle
// machine, and when every processor is busy it hands this one at once to a joiner that has
// just been woken here, instead of keeping it from the joiner for the rest of a pure pause
// spin. After kYieldSpin it sleeps, for 10 s before it ends.
constexpr auto kYieldSpin = std::chrono::milliseconds(2);
constexpr long kIdleLifetimeSeconds = 10;
// A joiner spins as a parked worker does, but only while fewer bodies run than there are
// processors, so that it never takes a processor from a band.

// Bodies handed out and not yet ended, over every worker.
std::atomic<uint32_t> g_running{0};

enum SlotState : uint32_t {
  kEmpty = 0,  // no worker
  kBusy,       // running a body (or being created for one)
  kIdle,       // parked, spinning
  kSleeping,   // parked, asleep on the state word
  kTaken,      // claimed by a start; the record follows in job
  kLeaving,    // ending after its idle lifetime
};

// One worker's place; never freed, so a start may look at any slot at any time.
struct alignas(64) Slot {
  std::atomic<uint32_t> state{kEmpty};
  std::atomic<ThreadRecord*> job{nullptr};
};

// Enough for every processor many times over, nested runs and concurrent renders included;
// a start beyond it fails and its band runs on the caller.
constexpr uint32_t kSlots = 4096;

// Never destroyed: parked workers may still use it while the process exits.
struct Pool {
  Slot slots[kSlots];
  std::atomic<uint32_t> used{0};  // slots [0, used) have held a worker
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

// Sleeps while *word is value (or until the time-out); returns false on the time-out.
bool FutexWait(std::atomic<uint32_t>* word, uint32_t value, long seconds) {
  timespec limit{seconds, 0};
  long r = syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), FUTEX_WAIT_PRIVATE, value, &limit, nullptr, 0);
  return !(r == -1 && errno == ETIMEDOUT);
}

void FutexWake(std::atomic<uint32_t>* word) {
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

// Spins until ready() holds, or go() no longer does, or the spin time is over; true when
// ready() held.
template <typename Ready, typename Go>
bool SpinWhile(Ready ready, Go go, Clock::duration limit) {
  const Clock::time_point start = Clock::now();
  for (;;) {
    for (int i = 0; i < 64; ++i) {
      if (ready()) return true;
      CpuRelax();
    }
    const auto spent = Clock::now() - start;
    if (spent >= limit || !go()) return false;
    sched_yield();
  }
}

template <typename Ready>
bool SpinFor(Ready ready) {
  return SpinWhile(ready, [] { return true; }, kYieldSpin);
}

void Finish(ThreadRecord* record, unsigned code) {
  bool free_it = false;
  {
    std::lock_guard<std::mutex> lock(record->mutex);
    record->exit_code = code;
    record->done.store(true, std::memory_order_release);
    free_it = record->closed;
    // Under the lock: once it is released the joiner may free the record.
    if (!free_it) record->ended.notify_all();
  }
  if (free_it) delete record;
}

// The record a start has handed to this slot (its state is kTaken).
ThreadRecord* Receive(Slot& slot) {
  for (;;) {
    if (ThreadRecord* job = slot.job.exchange(nullptr, std::memory_order_acquire)) {
      slot.state.store(kBusy, std::memory_order_relaxed);
      return job;
    }
    CpuRelax();
  }
}

// Waits in the slot (already marked idle) for the next body; null when the worker has idled
// long enough and given its slot up. While parked only a start changes the state (to kTaken),
// besides the worker's own moves to kSleeping and kLeaving.
ThreadRecord* Park(Slot& slot) {
  if (SpinFor([&] { return slot.state.load(std::memory_order_acquire) == kTaken; })) return Receive(slot);
  uint32_t expected = kIdle;
  if (!slot.state.compare_exchange_strong(expected, kSleeping)) return Receive(slot);
  for (;;) {
    const bool woken = FutexWait(&slot.state, kSleeping, kIdleLifetimeSeconds);
    if (slot.state.load(std::memory_order_acquire) == kTaken) return Receive(slot);
    if (!woken) {
      expected = kSleeping;
      if (slot.state.compare_exchange_strong(expected, kLeaving)) return nullptr;
      return Receive(slot);  // taken just now
    }
  }
}

void* WorkerMain(void* argument) {
  Slot& slot = *static_cast<Slot*>(argument);
  ThreadRecord* job = Receive(slot);
  while (job != nullptr) {
    detail::ClearThreadSlots();
    const unsigned code = job->function(job->argument);
    g_running.fetch_sub(1, std::memory_order_relaxed);
    // Free again before the joiner hears of it.
    slot.state.store(kIdle, std::memory_order_release);
    Finish(job, code);
    job = Park(slot);
  }
  slot.state.store(kEmpty, std::memory_order_release);
  return nullptr;
}

void Hand(Slot& slot, ThreadRecord* record, bool wake) {
  slot.job.store(record, std::memory_order_release);
  if (wake) FutexWake(&slot.state);
}

// Hands the record to an idle worker or to a new one; false when neither is possible.
bool Place(ThreadRecord* record) {
  Pool& pool = ThePool();
  const uint32_t used = pool.used.load(std::memory_order_acquire);
  // The lowest slots first, so that the workers beyond what is needed idle out.
  for (uint32_t i = 0; i < used; ++i) {
    Slot& slot = pool.slots[i];
    uint32_t state = slot.state.load(std::memory_order_relaxed);
    if (state != kIdle && state != kSleeping) continue;
    if (slot.state.compare_exchange_strong(state, kTaken, std::memory_order_acq_rel)) {
      Hand(slot, record, state == kSleeping);
      return true;
    }
  }
  // No idle worker: a new one in an empty slot.
  for (uint32_t i = 0; i < kSlots; ++i) {
    Slot& slot = pool.slots[i];
    uint32_t state = kEmpty;
    if (slot.state.load(std::memory_order_relaxed) != kEmpty ||
        !slot.state.compare_exchange_strong(state, kTaken, std::memory_order_acq_rel)) {
      continue;
    }
    uint32_t seen = pool.used.load();
    while (seen < i + 1 && !pool.used.compare_exchange_weak(seen, i + 1)) {
    }
    slot.job.store(record, std::memory_order_release);
    pthread_t id;
    if (pthread_create(&id, nullptr, WorkerMain, &slot) != 0) {
      slot.job.store(nullptr);
      slot.state.store(kEmpty, std::memory_order_release);
      return false;
    }
    pthread_detach(id);
    return true;
  }
  return false;
}

bool Dispatch(ThreadRecord* record) {
  g_running.fetch_add(1, std::memory_order_relaxed);
  if (Place(record)) return true;
  g_running.fetch_sub(1, std::memory_order_relaxed);
  return false;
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
  const uint32_t processors = ProcessorCount();
  SpinWhile([thread] { return thread->done.load(std::memory_order_acquire); },
            [processors] { return g_running.load(std::memory_order_relaxed) < processors; }, kYieldSpin);
  std::unique_lock<std::mutex> lock(thread->mutex);
  if (thread->joined) return false;
  thread->ended.wait(lock, [thread] { return thread->done.load(std::memory_order_relaxed); });
  thread->joined = true;
  if (exit_code != nullptr) *exit_code = thread->exit_code;
  return true;
}

void ThreadClose(ThreadHandle thread) noexcept {
  if (thread == nullptr) return;
  bool free_it = false;
  {
    std::lock_guard<std::mutex> lock(thread->mutex);
    free_it = thread->done.load(std::memory_order_relaxed);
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
