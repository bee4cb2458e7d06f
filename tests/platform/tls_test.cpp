// Thread-local slots: per-thread values, null reads, freeing and re-allocation.
#include "platform/tls.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The slot number is shared by both threads while the value stored under it is not, so each thread
// stores the address of a different local.
TEST(TlsTest, EachThreadSeesItsOwnValue) {
  const uint32_t slot = platform::TlsAllocate();
  ASSERT_NE(slot, platform::kTlsOutOfIndexes);
  int main_value = 1;
  int other_value = 2;
  ASSERT_TRUE(platform::TlsSetValue(slot, &main_value));

  // Starts as a non-null address, so the null expected below can only have come from the
  // TlsGetValue call inside the thread.
  void* seen_before_set = &main_value;
  void* seen_after_set = nullptr;
  std::thread other([&] {
    seen_before_set = platform::TlsGetValue(slot);
    platform::TlsSetValue(slot, &other_value);
    seen_after_set = platform::TlsGetValue(slot);
  });
  // The lambda writes to locals captured by reference. Joining orders those writes before the
  // reads below.
  other.join();

  EXPECT_EQ(seen_before_set, nullptr);  // a new thread starts with null
  EXPECT_EQ(seen_after_set, &other_value);
  EXPECT_EQ(platform::TlsGetValue(slot), &main_value);  // untouched by the other thread
  EXPECT_TRUE(platform::TlsFree(slot));
}

TEST(TlsTest, FreedAndUnknownSlotsReadAsNull) {
  const uint32_t slot = platform::TlsAllocate();
  int value = 7;
  ASSERT_TRUE(platform::TlsSetValue(slot, &value));
  ASSERT_TRUE(platform::TlsFree(slot));
  EXPECT_EQ(platform::TlsGetValue(slot), nullptr);
  EXPECT_FALSE(platform::TlsSetValue(slot, &value));
  EXPECT_FALSE(platform::TlsFree(slot));

  // The same index handed out again starts null, not with the old value.
  const uint32_t again = platform::TlsAllocate();
  // Guards the meaning of the next check: with a different index, a null read would not show that
  // the old value is gone.
  EXPECT_EQ(again, slot);
  EXPECT_EQ(platform::TlsGetValue(again), nullptr);
  platform::TlsFree(again);

  EXPECT_EQ(platform::TlsGetValue(platform::kTlsOutOfIndexes), nullptr);
  EXPECT_EQ(platform::TlsGetValue(100000), nullptr);
}

TEST(TlsTest, SlotsRunOutCleanly) {
  std::vector<uint32_t> slots;
  for (;;) {
    uint32_t slot = platform::TlsAllocate();
    if (slot == platform::kTlsOutOfIndexes) break;
    slots.push_back(slot);
    // Bounds the loop, so an allocator that never reports kTlsOutOfIndexes fails here instead of
    // growing the vector without end.
    ASSERT_LT(slots.size(), 100000u);
  }
  EXPECT_FALSE(slots.empty());
  for (uint32_t slot : slots) EXPECT_TRUE(platform::TlsFree(slot));
}

}  // namespace
