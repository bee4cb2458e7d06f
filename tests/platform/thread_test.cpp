// Threads: exit codes through join, failed starts, the wrapper, the processor count.
#include "platform/thread.h"

#include <gtest/gtest.h>

#include <atomic>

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

}  // namespace
