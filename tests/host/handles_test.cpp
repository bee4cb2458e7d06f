// Host handles: alignment, sizes, locking, resizing, failure injection and their accounting.
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "host/handles.h"
#include "tests/support/host_fixture.h"

namespace host_test {
namespace {

using namespace host;

// Exercises the host's handle functions directly: creating, locking, resizing and disposing, then
// the counters and failure switches kept in the shared host state. A handle is a pointer to a data
// pointer, and the tests rely on that: the handle stays the same while the data behind it may
// move. The last test checks, through a started effect, which of these functions a module is
// offered.
class Handles : public HostTest {};

TEST_F(Handles, DataIsAlignedAndTheFirstWordPointsAtIt) {
  // Zero must still give a usable handle, and 15, 16 and 17 lie on either side of the alignment
  // step.
  for (A_u_longlong size : {0ull, 1ull, 3ull, 15ull, 16ull, 17ull, 1000ull, 1ull << 20}) {
    PF_Handle h = NewHandle(size);
    ASSERT_TRUE(h) << size;
    EXPECT_EQ(HandleSize(h), size);
    void* p = LockHandle(h);
    ASSERT_TRUE(p);
    EXPECT_EQ(p, *h);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << size;
    UnlockHandle(h);
    DisposeHandle(h);
  }
}

TEST_F(Handles, ALockedHandleNeverMoves) {
  PF_Handle h = NewHandle(64);
  void* p = LockHandle(h);
  // Shrinking and growing back within what it holds keeps it in place.
  ASSERT_EQ(ResizeHandle(32, &h), PF_Err_NONE);
  // Growing back to 64 succeeds under the lock because shrinking to 32 did not give up the
  // original room.
  ASSERT_EQ(ResizeHandle(64, &h), PF_Err_NONE);
  EXPECT_EQ(*h, p);
  // Growing beyond would move it: refused.
  EXPECT_EQ(ResizeHandle(4096, &h), PF_Err_OUT_OF_MEMORY);
  EXPECT_EQ(*h, p);
  // A refused resize leaves the old size as well as the old address.
  EXPECT_EQ(HandleSize(h), 64u);
  UnlockHandle(h);
  DisposeHandle(h);
}

TEST_F(Handles, ResizeKeepsTheBytesAndMovesAnUnlockedHandle) {
  PF_Handle h = NewHandle(100);
  auto* p = static_cast<unsigned char*>(*h);
  // The cast wraps at 256, so byte 37 holds 259 - 256 = 3. The 100 values are all different, which
  // exposes shifted bytes as well as lost ones.
  for (int k = 0; k < 100; ++k) p[k] = static_cast<unsigned char>(k * 7);
  PF_Handle before = h;
  ASSERT_EQ(ResizeHandle(5000, &h), PF_Err_NONE);
  EXPECT_EQ(h, before) << "the handle itself stays; its data moves";
  // The old pointer is only compared, never read, since its memory may be gone after the move.
  EXPECT_NE(*h, static_cast<void*>(p)) << "an unlocked handle moves, so stale pointers show up";
  EXPECT_EQ(HandleSize(h), 5000u);
  auto* q = static_cast<unsigned char*>(*h);
  for (int k = 0; k < 100; ++k) ASSERT_EQ(q[k], static_cast<unsigned char>(k * 7));
  ASSERT_EQ(ResizeHandle(10, &h), PF_Err_NONE);
  // Fetched again because a resize of an unlocked handle may move the data.
  q = static_cast<unsigned char*>(*h);
  for (int k = 0; k < 10; ++k) ASSERT_EQ(q[k], static_cast<unsigned char>(k * 7));
  DisposeHandle(h);
}

TEST_F(Handles, AccountingCountsHandlesAndLocks) {
  Accounting& a = State().accounting;
  PF_Handle h1 = NewHandle(8), h2 = NewHandle(8);
  EXPECT_EQ(a.handles.load(), 2);
  LockHandle(h1);
  LockHandle(h1);  // nested: still one locked handle
  EXPECT_EQ(a.locked_handles.load(), 1);
  UnlockHandle(h1);
  // Two locks and one unlock leave one lock, so the handle still counts as outstanding.
  EXPECT_EQ(HandleLockCount(h1), 1);
  EXPECT_NE(a.Outstanding(), "");
  // Disposing a locked handle is allowed and ends its lock.
  DisposeHandle(h1);
  DisposeHandle(h2);
  EXPECT_EQ(a.Outstanding(), "");
}

TEST_F(Handles, ForeignAndDisposedHandlesAreIgnored) {
  PF_Handle h = NewHandle(8);
  DisposeHandle(h);
  DisposeHandle(h);  // no double free
  // Looks like a handle whose data pointer is null, but did not come from NewHandle.
  void* fake[1] = {nullptr};
  EXPECT_EQ(LockHandle(fake), nullptr);
  EXPECT_EQ(HandleSize(fake), 0u);
  // h was disposed above, so the resize must refuse it rather than bring it back.
  EXPECT_EQ(ResizeHandle(8, reinterpret_cast<PF_Handle*>(&h)), PF_Err_BAD_CALLBACK_PARAM);
  EXPECT_EQ(NewHandle(A_u_longlong(1) << 62), nullptr) << "an impossible size fails, not crashes";
}

TEST_F(Handles, FailureInjectionFailsTheNthAllocationAndLock) {
  State().switches.fail_handle_at = 3;
  PF_Handle a = NewHandle(4), b = NewHandle(4);
  EXPECT_EQ(NewHandle(4), nullptr);
  // The failure happens once: a and b are calls 1 and 2, call 3 fails, and call 4 works again. The
  // lock switch behaves alike, failing b and then letting c through.
  PF_Handle c = NewHandle(4);
  EXPECT_TRUE(a && b && c);
  State().switches.fail_lock_at = 2;
  EXPECT_TRUE(LockHandle(a));
  EXPECT_EQ(LockHandle(b), nullptr);
  EXPECT_TRUE(LockHandle(c));
  for (PF_Handle h : {a, b, c}) DisposeHandle(h);
}

TEST_F(Handles, TheResizeCallbackCanBeAbsent) {
  State().switches.has_resize_handle = false;
  auto effect = StartTestModule();
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->Utils()->host_resize_handle, nullptr);
  EXPECT_NE(effect->Utils()->host_new_handle, nullptr);
  effect->Shutdown();
  // The first effect was started without the callback, so a second one is started to see the
  // switch turned back on.
  State().switches.has_resize_handle = true;
  auto full = StartTestModule();
  EXPECT_NE(full->Utils()->host_resize_handle, nullptr);
}

}  // namespace
}  // namespace host_test
