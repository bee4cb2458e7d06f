// Threads: exit codes through join, failed starts, the wrapper, the processor count.
#include "platform/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/tls.h"

#include "platform/live_objects.h"

namespace {

struct Band {
  unsigned code;
  std::atomic<int>* ran;
};

unsigned RunBand(void* argument) {
  auto* band = static_cast<Band*>(argument);
  band->ran->fetch_add(1);
  return band->code;
}

TEST(ThreadTest, JoinGivesEachThreadsExitCode) {
  const uint32_t live = platform::LiveObjectCount();
  std::atomic<int> ran{0};
  Band bands[4] = {{0, &ran}, {1, &ran}, {2, &ran}, {3, &ran}};
  platform::ThreadHandle handles[4];
  for (int i = 0; i < 4; ++i) {
    handles[i] = platform::ThreadStart(RunBand, &bands[i]);
    ASSERT_NE(handles[i], nullptr);
  }
  for (int i = 0; i < 4; ++i) {
    unsigned code = 99;
    EXPECT_TRUE(platform::ThreadJoin(handles[i], &code));
    EXPECT_EQ(code, bands[i].code);
    EXPECT_FALSE(platform::ThreadJoin(handles[i], &code));  // joined once only
    platform::ThreadClose(handles[i]);
  }
  EXPECT_EQ(ran.load(), 4);
  EXPECT_EQ(platform::LiveObjectCount(), live);
}

TEST(ThreadTest, InjectedFailureHitsOnlyTheNthStart) {
  std::atomic<int> ran{0};
  Band band{0, &ran};
  platform::FailThreadStartAt(2);
  platform::Thread first, second, third;
  EXPECT_TRUE(first.Start(RunBand, &band));
  EXPECT_FALSE(second.Start(RunBand, &band));
  EXPECT_TRUE(third.Start(RunBand, &band));
  EXPECT_FALSE(second.Started());
  EXPECT_FALSE(second.Join());
  EXPECT_TRUE(first.Join());
  EXPECT_TRUE(third.Join());
  EXPECT_EQ(ran.load(), 2);
  EXPECT_EQ(platform::ThreadStart(nullptr, nullptr), nullptr);
}

TEST(ThreadTest, WrapperJoinsInItsDestructor) {
  std::atomic<int> ran{0};
  Band band{3, &ran};
  {
    platform::Thread thread;
    ASSERT_TRUE(thread.Start(RunBand, &band));
  }
  EXPECT_EQ(ran.load(), 1);  // band outlived by nothing: the thread was joined

  platform::Thread joined;
  ASSERT_TRUE(joined.Start(RunBand, &band));
  ASSERT_TRUE(joined.Join());
  EXPECT_EQ(joined.ExitCode(), 3u);
}

TEST(ThreadTest, ProcessorCountIsPositiveAndStable) {
  const uint32_t count = platform::ProcessorCount();
  EXPECT_GE(count, 1u);
  EXPECT_EQ(platform::ProcessorCount(), count);
}

// Threads are served by parked workers: a body that runs after another on the same worker
// still finds its thread-local slots null, bodies may start and join threads themselves, and
// a handle closed while its body runs leaves the body to finish on its own.
struct SlotProbe {
  uint32_t slot;
  std::atomic<int> found_set{0};
};

unsigned SetAndCheckSlot(void* argument) {
  auto* probe = static_cast<SlotProbe*>(argument);
  if (platform::TlsGetValue(probe->slot) != nullptr) probe->found_set.fetch_add(1);
  platform::TlsSetValue(probe->slot, probe);
  return 0;
}

unsigned StartsBandsItself(void* argument) {
  auto* ran = static_cast<std::atomic<int>*>(argument);
  std::vector<platform::Thread> inner(8);
  Band band{0, ran};
  for (platform::Thread& t : inner)
    if (!t.Start(RunBand, &band)) return 1;
  for (platform::Thread& t : inner) t.Join();
  return 0;
}

TEST(ThreadTest, PooledWorkersStartEachBodyAfresh) {
  const uint32_t live = platform::LiveObjectCount();
  SlotProbe probe{platform::TlsAllocate()};
  ASSERT_NE(probe.slot, platform::kTlsOutOfIndexes);
  for (int round = 0; round < 50; ++round) {
    platform::Thread t;
    ASSERT_TRUE(t.Start(SetAndCheckSlot, &probe));
    ASSERT_TRUE(t.Join());
  }
  EXPECT_EQ(probe.found_set.load(), 0);
  platform::TlsFree(probe.slot);

  std::atomic<int> ran{0};
  {
    std::vector<platform::Thread> outer(6);
    for (platform::Thread& t : outer) ASSERT_TRUE(t.Start(StartsBandsItself, &ran));
    for (platform::Thread& t : outer) {
      ASSERT_TRUE(t.Join());
      EXPECT_EQ(t.ExitCode(), 0u);
    }
  }
  EXPECT_EQ(ran.load(), 48);

  static std::atomic<bool> release{false};
  static std::atomic<bool> finished{false};
  platform::ThreadHandle h = platform::ThreadStart(
      [](void*) -> unsigned {
        while (!release.load()) std::this_thread::yield();
        finished.store(true);
        return 5;
      },
      nullptr);
  ASSERT_NE(h, nullptr);
  platform::ThreadClose(h);  // still running: it runs on, detached
  release.store(true);
  while (!finished.load()) std::this_thread::yield();
  EXPECT_EQ(platform::LiveObjectCount(), live);
}

// Callers on several threads start and join bands at once, passes back to back as a banded
// run does them, with pauses long enough between some passes for the parked workers to fall
// asleep: every body runs exactly once and every join sees its own exit code.
TEST(ThreadTest, ConcurrentCallersAndSleepingWorkersLoseNoBand) {
  constexpr int kCallers = 4;
  constexpr int kBands = 6;
  constexpr int kPasses = 40;
  std::vector<std::atomic<int>> ran(kCallers);
  std::atomic<int> wrong_codes{0};
  std::vector<std::thread> callers;
  for (int c = 0; c < kCallers; ++c) {
    callers.emplace_back([&, c] {
      for (int pass = 0; pass < kPasses; ++pass) {
        std::vector<Band> bands(kBands, Band{0, &ran[static_cast<size_t>(c)]});
        std::vector<platform::Thread> threads(kBands);
        for (int b = 0; b < kBands; ++b) {
          bands[static_cast<size_t>(b)].code = static_cast<unsigned>(c * 1000 + pass * 10 + b);
          if (!threads[static_cast<size_t>(b)].Start(RunBand, &bands[static_cast<size_t>(b)])) wrong_codes.fetch_add(1);
        }
        for (int b = 0; b < kBands; ++b) {
          platform::Thread& t = threads[static_cast<size_t>(b)];
          if (!t.Join() || t.ExitCode() != bands[static_cast<size_t>(b)].code) wrong_codes.fetch_add(1);
        }
        // Now and then longer than a parked worker spins before it sleeps.
        if (pass % 8 == 7) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
  }
  for (std::thread& t : callers) t.join();
  EXPECT_EQ(wrong_codes.load(), 0);
  for (int c = 0; c < kCallers; ++c) EXPECT_EQ(ran[static_cast<size_t>(c)].load(), kPasses * kBands) << "caller " << c;
}

}  // namespace
