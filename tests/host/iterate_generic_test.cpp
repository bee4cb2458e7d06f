// The host's iterate_generic: every item once, on real threads with the caller as thread 0,
// the lowest failing item's result, the user's abort, and the switches that change it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "host/host_state.h"
#include "platform/thread.h"

namespace {

// Drives the host's iterate_generic with one item function, Item, which notes in a Record what
// ran, how often and on which thread. A test sets the shared host switches, calls Iterate with a
// fresh Record and reads it after the call has returned. Items may run on several threads, so the
// containers are changed under the lock, while the two atomics are used outside it.
struct Record {
  std::mutex lock;
  std::vector<int> runs;
  std::set<A_long> iterations_seen;
  std::set<A_long> thread_indices;
  // One set for each thread index; a set with a single id means that one real thread served that
  // index throughout.
  std::vector<std::set<std::thread::id>> threads_of_index = std::vector<std::set<std::thread::id>>(64);
  std::vector<PF_Err> results;  // by item; missing items succeed
  std::atomic<int> running{0};
  std::atomic<bool> saw_overlap{false};
  bool wait_for_partner = false;
};

// Notes the call, waits for a second item if asked to, then returns the result planned for item i.
// The refcon must be a Record that outlives the iteration.
PF_Err Item(void* refcon, A_long thread_index, A_long i, A_long iterations) {
  auto* r = static_cast<Record*>(refcon);
  {
    std::lock_guard<std::mutex> guard(r->lock);
    // Items can arrive in any order. If item 5 comes first, the vector grows to six entries with
    // zeros for 0-4, so an item that never ran shows as 0.
    if (r->runs.size() <= static_cast<size_t>(i)) r->runs.resize(static_cast<size_t>(i) + 1);
    ++r->runs[static_cast<size_t>(i)];
    r->iterations_seen.insert(iterations);
    r->thread_indices.insert(thread_index);
    r->threads_of_index[static_cast<size_t>(thread_index)].insert(std::this_thread::get_id());
  }
  // The lock is already released here; holding it while waiting would keep the partner from ever
  // getting this far.
  if (r->wait_for_partner) {
    // Two items that can only both finish when they run at the same time.
    ++r->running;
    // The deadline lets a host that runs items one after another fail the test instead of hanging
    // it.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (r->running.load() < 2 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    if (r->running.load() >= 2) r->saw_overlap = true;
  }
  return static_cast<size_t>(i) < r->results.size() ? r->results[static_cast<size_t>(i)] : PF_Err_NONE;
}

class IterateGenericTest : public ::testing::Test {
 protected:
  // The switches are shared by the whole process, so they are reset on both sides of a test.
  void SetUp() override { host::State().switches.Reset(); }
  void TearDown() override { host::State().switches.Reset(); }

  // Starts from zeroed callbacks, so a function found there afterwards was put in by the install
  // call.
  PF_Err Iterate(A_long iterations, Record& r) {
    PF_UtilCallbacks utils{};
    host::InstallGenericIteration(utils);
    EXPECT_NE(utils.iterate_generic, nullptr);
    return utils.iterate_generic(iterations, &r, Item);
  }
};

TEST_F(IterateGenericTest, RunsEveryItemOnceWithTheCallerAsThreadZero) {
  const A_long processors = static_cast<A_long>(platform::ProcessorCount());
  struct {
    int threads;
    A_long iterations;
    A_long pool;  // thread indices available
  } const cases[] = {{1, 10, 1}, {2, 10, 2}, {4, 100, 4}, {0, 50, processors}, {8, 3, 3}, {3, 1, 1}};
  // The pool is limited by the items too: 8 threads with 3 items use at most indices 0-2. A thread
  // count of 0 stands for the number of processors.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.threads << " threads, " << c.iterations << " items");
    host::State().switches.threads = c.threads;
    Record r;
    ASSERT_EQ(Iterate(c.iterations, r), PF_Err_NONE);
    // Comparing with a vector of ones catches both a skipped item and one that ran twice.
    EXPECT_EQ(r.runs, std::vector<int>(static_cast<size_t>(c.iterations), 1));
    EXPECT_EQ(r.iterations_seen, std::set<A_long>{c.iterations});
    // Each index is one thread, and index 0 (when it ran anything) the caller's.
    for (A_long t : r.thread_indices) {
      EXPECT_LT(t, c.pool);
      EXPECT_EQ(r.threads_of_index[static_cast<size_t>(t)].size(), 1u);
    }
    // The other threads may take all the items before the caller gets one, so an empty set for
    // index 0 is allowed.
    if (!r.threads_of_index[0].empty()) {
      EXPECT_EQ(*r.threads_of_index[0].begin(), std::this_thread::get_id());
    }
    if (c.threads == 1) {
      EXPECT_EQ(r.thread_indices, std::set<A_long>{0});
    }
  }
  Record none;
  EXPECT_EQ(Iterate(0, none), PF_Err_NONE);
  EXPECT_TRUE(none.runs.empty());
}

TEST_F(IterateGenericTest, OncePerProcessorRunsOneItemOnEachThread) {
  for (int threads : {1, 3, 0}) {
    SCOPED_TRACE(threads);
    host::State().switches.threads = threads;
    // Here the host picks the number of items: 3 threads give 3 items, and the items must be told
    // 3 as their count.
    const A_long pool = threads == 0 ? static_cast<A_long>(platform::ProcessorCount()) : threads;
    Record r;
    ASSERT_EQ(Iterate(PF_Iterations_ONCE_PER_PROCESSOR, r), PF_Err_NONE);
    EXPECT_EQ(r.runs, std::vector<int>(static_cast<size_t>(pool), 1));
    EXPECT_EQ(r.iterations_seen, std::set<A_long>{pool});
    EXPECT_EQ(r.thread_indices.size(), static_cast<size_t>(pool));
    // No allowance for an empty set this time, because each thread, the caller included, must get
    // its one item.
    EXPECT_EQ(r.threads_of_index[0], std::set<std::thread::id>{std::this_thread::get_id()});
  }
}

TEST_F(IterateGenericTest, ItemsRunAtTheSameTimeOnRealThreads) {
  host::State().switches.threads = 2;
  Record r;
  r.wait_for_partner = true;
  ASSERT_EQ(Iterate(PF_Iterations_ONCE_PER_PROCESSOR, r), PF_Err_NONE);
  // Set only if both items were inside Item together; a serial run would reach the deadline with a
  // count of 1.
  EXPECT_TRUE(r.saw_overlap.load());
  EXPECT_NE(r.threads_of_index[0], r.threads_of_index[1]);
}

TEST_F(IterateGenericTest, LowestFailingItemWinsAndAbortGivesCancel) {
  struct {
    const char* name;
    int threads;
    std::vector<PF_Err> results;
    // The item at which the host itself reports a failure, or -1 for none.
    long fail_item;
    // 0 means no abort, 1 an abort that is already in effect, and 2 one that this iteration does
    // not reach.
    long abort_after;
    PF_Err expected;
  } const cases[] = {
      {"one failure", 4, {0, 0, 0, 7}, -1, 0, 7},
      {"two failures: the lower item's", 4, {0, 0, 9, 0, 0, 5, 0}, -1, 0, 9},
      {"two failures, serial", 1, {0, 0, 9, 0, 0, 5, 0}, -1, 0, 9},
      {"the host fails at an item", 4, {}, 3, 0, PF_Err_INTERNAL_STRUCT_DAMAGED},
      {"an item below the host's failure", 4, {0, 4}, 6, 0, PF_Err_OUT_OF_MEMORY},
      {"the user has aborted", 4, {}, -1, 1, PF_Interrupt_CANCEL},
      {"an abort still to come is not yet one", 4, {}, -1, 2, PF_Err_NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Which thread finishes first varies from run to run, so each case is repeated to show that
    // the result does not depend on it.
    for (int repeat = 0; repeat < 20; ++repeat) {
      host::State().switches.Reset();
      host::State().switches.threads = c.threads;
      host::State().switches.fail_iterate_item = c.fail_item;
      host::State().switches.abort_after = c.abort_after;
      Record r;
      r.results = c.results;
      // With 9 planned for item 2 and 5 for item 5, the answer must be 9 even if item 5 fails
      // first. Items beyond the planned results succeed.
      ASSERT_EQ(Iterate(40, r), c.expected);
      if (c.abort_after == 1) {
        EXPECT_TRUE(r.runs.empty()) << "no item runs after the abort";
      }
      // The vector reaches only as far as the highest item that ran; if it ends before the failing
      // item, that item did not run and there is no entry to read.
      if (c.fail_item >= 0 && r.runs.size() > static_cast<size_t>(c.fail_item)) {
        EXPECT_EQ(r.runs[static_cast<size_t>(c.fail_item)], 0) << "the failed item is not run";
      }
    }
  }
}

TEST_F(IterateGenericTest, SwitchesRemoveItAndBadRequestsAreRefused) {
  host::State().switches.has_iterate_generic = false;
  PF_UtilCallbacks utils{};
  utils.iterate_generic = [](A_long, void*, PF_IterateGenericFunc) -> PF_Err { return PF_Err_NONE; };
  host::InstallGenericIteration(utils);
  EXPECT_EQ(utils.iterate_generic, nullptr);

  host::State().switches.Reset();
  Record r;
  host::InstallGenericIteration(utils);
  EXPECT_EQ(utils.iterate_generic(5, &r, nullptr), PF_Err_BAD_CALLBACK_PARAM);
  // A negative count is refused unless it is PF_Iterations_ONCE_PER_PROCESSOR.
  EXPECT_EQ(utils.iterate_generic(-2, &r, Item), PF_Err_BAD_CALLBACK_PARAM);
  // Both requests must be turned down before any item runs.
  EXPECT_TRUE(r.runs.empty());
}

}  // namespace
