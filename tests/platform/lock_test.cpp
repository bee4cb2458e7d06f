// Recursive lock: re-entry by the holder, exclusion of other threads.
#include "platform/lock.h"
#include "platform/lock_guard.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(LockTest, HolderReentersAndOthersWaitUntilLastLeave) {
  platform::OwnedLock lock;
  platform::LockEnter(lock.get());
  platform::LockEnter(lock.get());
  EXPECT_TRUE(platform::LockTryEnter(lock.get()));  // a third time, same thread

  auto other_can_enter = [&] {
    bool entered = false;
    std::thread other([&] {
      entered = platform::LockTryEnter(lock.get());
      if (entered) platform::LockLeave(lock.get());
    });
    other.join();
    return entered;
  };
  EXPECT_FALSE(other_can_enter());
  platform::LockLeave(lock.get());
  platform::LockLeave(lock.get());
  EXPECT_FALSE(other_can_enter());  // still held once
  platform::LockLeave(lock.get());
  EXPECT_TRUE(other_can_enter());
}

TEST(LockTest, GuardsSerialiseCounting) {
  platform::OwnedLock lock;
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        platform::LockGuard outer(lock);
        platform::LockGuard inner(lock);  // nested, as a heap call inside a locked section
        ++counter;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 80000);
}

}  // namespace
