// iterate_generic: items 0 .. iterations-1 of a module's function spread over real threads,
// the calling thread being thread index 0. Items are handed out in ascending order; once an
// item has failed no further item starts, and the result is that of the lowest failed item,
// so the same failure always wins whatever the timing. The user's abort (abort_after has
// latched) stops the iteration with PF_Interrupt_CANCEL; fail_iterate_item makes the host
// itself fail at that item with PF_Err_INTERNAL_STRUCT_DAMAGED.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "host/host_state.h"
#include "platform/thread.h"

namespace host {

namespace {

struct IterationRun {
  PF_IterateGenericFunc fn;
  void* refcon;
  A_long iterations;
  bool one_item_per_thread;  // PF_Iterations_ONCE_PER_PROCESSOR: item t on thread t
  long fail_item;

  std::atomic<A_long> next{1};  // item 0 belongs to the calling thread
  std::atomic<bool> failed{false};
  std::mutex result_lock;
  A_long failed_item = INT32_MAX;
  PF_Err result = PF_Err_NONE;

  void Record(A_long item, PF_Err err) {
    std::lock_guard<std::mutex> lock(result_lock);
    if (item < failed_item) {
      failed_item = item;
      result = err;
    }
    failed.store(true);
  }

  void RunItem(A_long thread_index, A_long item) {
    PF_Err err = PF_Err_NONE;
    if (State().switches.abort_after.load() == 1) {
      err = PF_Interrupt_CANCEL;
    } else if (item == fail_item) {
      err = PF_Err_INTERNAL_STRUCT_DAMAGED;
    } else {
      try {
        err = fn(refcon, thread_index, item, iterations);
      } catch (...) {
        // A module's exception must not unwind through the host.
        err = PF_Err_INTERNAL_STRUCT_DAMAGED;
      }
    }
    if (err != PF_Err_NONE) Record(item, err);
  }

  void Work(A_long thread_index) {
    if (one_item_per_thread) {
      RunItem(thread_index, thread_index);
      return;
    }
    // Item 0 is kept for the calling thread, so thread index 0 (which reports progress and
    // carries the interruption status) always has work, however the helpers are scheduled.
    if (thread_index == 0) RunItem(0, 0);
    while (!failed.load()) {
      A_long item = next.fetch_add(1);
      if (item >= iterations) break;
      RunItem(thread_index, item);
    }
  }
};

A_long PoolSize() {
  int threads = State().switches.threads;
  if (threads == 0) return static_cast<A_long>(platform::ProcessorCount());
  return std::max(threads, 1);
}

PF_Err IterateGeneric(A_long iterations, void* refcon, PF_IterateGenericFunc fn) {
  if (fn == nullptr || iterations < PF_Iterations_ONCE_PER_PROCESSOR) return PF_Err_BAD_CALLBACK_PARAM;
  const A_long pool = PoolSize();
  IterationRun run;
  run.fn = fn;
  run.refcon = refcon;
  run.one_item_per_thread = iterations == PF_Iterations_ONCE_PER_PROCESSOR;
  run.iterations = run.one_item_per_thread ? pool : iterations;
  run.fail_item = State().switches.fail_iterate_item.load();
  if (run.iterations == 0) return PF_Err_NONE;

  const A_long threads = std::min(pool, run.iterations);
  std::vector<std::thread> workers;
  try {
    workers.reserve(static_cast<size_t>(threads - 1));
  } catch (const std::bad_alloc&) {
    return PF_Err_OUT_OF_MEMORY;
  }
  for (A_long t = 1; t < threads; ++t) {
    try {
      workers.emplace_back([&run, t] { run.Work(t); });
    } catch (const std::system_error&) {
      break;  // fewer threads: the caller picks up what they would have done
    }
  }
  run.Work(0);
  for (std::thread& worker : workers) worker.join();
  if (run.one_item_per_thread) {
    for (A_long t = static_cast<A_long>(workers.size()) + 1; t < threads; ++t) run.RunItem(0, t);
  }
  // A stop the user asked for while the items ran is the iteration's answer, even when every
  // item had already been handed out.
  if (run.result == PF_Err_NONE && State().switches.abort_after.load() == 1) return PF_Interrupt_CANCEL;
  return run.result;
}

}  // namespace

void InstallGenericIteration(PF_UtilCallbacks& utils) {
  utils.iterate_generic = State().switches.has_iterate_generic ? IterateGeneric : nullptr;
}

}  // namespace host
