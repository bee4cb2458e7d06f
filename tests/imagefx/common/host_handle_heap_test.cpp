// The heap on the host's handles: blocks listed until freed, alignment, refused handles and
// locks, and no callbacks at all.
#include "imagefx/common/memory/host_handle_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "host/handles.h"
#include "host/host_state.h"

namespace {

// Each test registers fake host callbacks with the heap, then compares the heap's own block count
// with the number of handles the host has given out. The fixture records the handle count at the
// start, so HandlesNow() shows only what the test added. LiveBlocks() is compared with absolute
// numbers, so a test must free its blocks or the next one starts from a wrong count. The fault
// switches sit in shared host state, hence TearDown clears them even when a test ends early. The
// last test stands outside the fixture because it needs the callbacks to be absent.
class HostHandleHeapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InstallHandleCallbacks(utils_);
    in_.utils = &utils_;
    HostHandleHeap::SetCallbacks(&in_);
    handles_before_ = host::State().accounting.handles.load();
  }
  void TearDown() override {
    host::State().switches.fail_handle_at = 0;
    host::State().switches.fail_lock_at = 0;
  }
  long HandlesNow() const { return host::State().accounting.handles.load() - handles_before_; }

  PF_UtilCallbacks utils_{};
  PF_InData in_{};
  long handles_before_ = 0;
};

TEST_F(HostHandleHeapTest, EachBlockIsTwoHostHandlesUntilFreed) {
  void* a = HostHandleHeap::Allocate(100);
  void* b = HostHandleHeap::Allocate(1);
  EXPECT_EQ(HostHandleHeap::LiveBlocks(), 2u);
  // Two blocks at two handles each: one for the block and one for its record, the pair that the
  // refusal cases below fail in turn.
  EXPECT_EQ(HandlesNow(), 4);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 16, 0u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 16, 0u);
  HostHandleHeap::Free(a);
  HostHandleHeap::Free(b);
  HostHandleHeap::Free(nullptr);
  EXPECT_EQ(HostHandleHeap::LiveBlocks(), 0u);
  EXPECT_EQ(HandlesNow(), 0);
}

TEST_F(HostHandleHeapTest, SizeZeroListsNothing) {
  EXPECT_EQ(HostHandleHeap::Allocate(0), nullptr);
  EXPECT_EQ(HostHandleHeap::LiveBlocks(), 0u);
  EXPECT_EQ(HandlesNow(), 0);
}

TEST_F(HostHandleHeapTest, WideAlignmentIsHonoured) {
  void* p = HostHandleHeap::Allocate(10, 256);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 256, 0u);
  HostHandleHeap::Free(p);
  EXPECT_EQ(HandlesNow(), 0);
  EXPECT_THROW(HostHandleHeap::Allocate(10, 48), std::bad_alloc);  // not a power of two
}

TEST_F(HostHandleHeapTest, UnknownPointerIsReportedAndNothingFreed) {
  void* p = HostHandleHeap::Allocate(8);
  long before = HostHandleHeap::FailedAssertions();
  int local = 0;
  HostHandleHeap::Free(&local);
  // The failure count is compared with an earlier reading, as it may already hold failures from
  // other tests.
  EXPECT_EQ(HostHandleHeap::FailedAssertions(), before + 1);
  EXPECT_EQ(HostHandleHeap::LiveBlocks(), 1u);
  HostHandleHeap::Free(p);
}

TEST_F(HostHandleHeapTest, RefusedHandlesAndLocksLeaveNothingBehind) {
  struct Case {
    const char* what;
    // 1 refuses the first handle or lock and 2 the second; 0 refuses none. With {2, 0} the block's
    // handle is already granted when the record's is refused, so Allocate must give the first back
    // before it throws.
    long fail_handle_at, fail_lock_at;
  } cases[] = {{"block handle", 1, 0}, {"record handle", 2, 0}, {"block lock", 0, 1}, {"record lock", 0, 2}};
  for (const Case& c : cases) {
    host::State().switches.fail_handle_at = c.fail_handle_at;
    host::State().switches.fail_lock_at = c.fail_lock_at;
    EXPECT_THROW(HostHandleHeap::Allocate(64), std::bad_alloc) << c.what;
    EXPECT_EQ(HandlesNow(), 0) << c.what;
    EXPECT_EQ(HostHandleHeap::LiveBlocks(), 0u) << c.what;
    host::State().switches.fail_handle_at = 0;
    host::State().switches.fail_lock_at = 0;
  }
}

TEST_F(HostHandleHeapTest, ImpossibleSizeIsBadAlloc) {
  // In size_t, SIZE_MAX plus even one byte wraps to 0, so an unchecked sum would request a tiny
  // block.
  EXPECT_THROW(HostHandleHeap::Allocate(SIZE_MAX, 64), std::bad_alloc);
  EXPECT_EQ(HandlesNow(), 0);
}

TEST(HostHandleHeapWithoutCallbacks, AllocationThrowsBadAlloc) {
  HostHandleHeap::SetCallbacks(nullptr);
  EXPECT_THROW(HostHandleHeap::Allocate(16), std::bad_alloc);
  PF_InData no_utils{};
  HostHandleHeap::SetCallbacks(&no_utils);
  EXPECT_THROW(HostHandleHeap::Allocate(16), std::bad_alloc);
}

}  // namespace
