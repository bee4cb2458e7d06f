// iterate and its 16-bit and origin forms over the thread pool: every pixel once with its
// source pixel, progress and abort on the calling thread, the lowest row's error, nesting.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "host/host_state.h"
#include "host/world.h"

namespace {

// Runs the installed iterate callbacks with four threads and checks what the per-pixel functions
// saw and wrote. The fixture fills the callback table u_, links in_ to it and puts the thread
// count back afterwards, because that switch lives in global host state. A test makes its worlds
// with Make, hands a pixel function to iterate and inspects the pixels and counters once the call
// has returned. Pixel functions may run on several threads at once, so what they share is atomic
// or guarded by a mutex.
class IterateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InstallIterateCallbacks(u_);
    in_.utils = &u_;
    saved_threads_ = host::State().switches.threads;
    host::State().switches.threads = 4;
  }
  void TearDown() override { host::State().switches.threads = saved_threads_; }

  // The pixel type picks the depth: PF_Pixel16 is 8 bytes, so it asks for a 16-bit world, and the
  // 4-byte PF_Pixel does not. The check is an EXPECT because gtest's ASSERT macros cannot be used
  // in a function that returns a value.
  template <typename P>
  std::unique_ptr<host::World> Make(A_long w, A_long h) {
    auto world = std::make_unique<host::World>();
    EXPECT_EQ(world->Allocate(w, h, sizeof(P) == 8, true), PF_Err_NONE);
    return world;
  }

  PF_UtilCallbacks u_{};
  PF_InData in_{};
  int saved_threads_ = 0;
};

// Travels as the refcon. The call counter is atomic, but the set of thread ids is not thread-safe
// and needs the mutex.
struct Visit {
  std::atomic<int> calls{0};
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> progress_off_caller{false};
};

PF_Err Mark8(void* refcon, A_long x, A_long y, PF_Pixel* in, PF_Pixel* out) {
  auto* v = static_cast<Visit*>(refcon);
  ++v->calls;
  // Column 2 is the first column of the tested area, so the thread is noted once per row. Sleeping
  // with the lock held makes the 58 rows take at least 58 * 300 us = 17.4 ms, which gives other
  // pool threads time to pick up rows.
  if (x == 2) {
    std::lock_guard<std::mutex> lock(v->mutex);
    v->threads.insert(std::this_thread::get_id());
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  *out = PF_Pixel{255, static_cast<A_u_char>(in->red + 1), static_cast<A_u_char>(x), static_cast<A_u_char>(y)};
  return PF_Err_NONE;
}

TEST_F(IterateTest, EveryPixelOfTheAreaOnceWithItsSourcePixel) {
  auto src = Make<PF_Pixel>(20, 60);
  auto dst = Make<PF_Pixel>(20, 60);
  // The largest value is 19 + 59 = 78, so neither it nor the 1 that Mark8 adds overflows a byte.
  for (A_long y = 0; y < 60; ++y)
    for (A_long x = 0; x < 20; ++x) src->At<PF_Pixel>(x, y).red = static_cast<A_u_char>(x + y);
  Visit v;
  // Right and bottom are exclusive: columns 2..19 after clipping and rows 1..58 make 18 * 58 =
  // 1044 calls.
  PF_Rect area{2, 1, 30, 59};  // clipped to the destination's width
  ASSERT_EQ(u_.iterate(&in_, 0, 10, &src->Def(), &area, &v, Mark8, &dst->Def()), 0);
  EXPECT_EQ(v.calls.load(), 18 * 58);
  EXPECT_GT(v.threads.size(), 1u);
  for (A_long y = 0; y < 60; ++y) {
    for (A_long x = 0; x < 20; ++x) {
      const PF_Pixel& p = dst->At<PF_Pixel>(x, y);
      bool inside = x >= 2 && y >= 1 && y < 59;
      EXPECT_EQ(p.alpha, inside ? 255 : 0) << x << "," << y;
      if (inside) {
        EXPECT_EQ(p.red, x + y + 1);
        EXPECT_EQ(p.green, x);
        EXPECT_EQ(p.blue, y);
      }
    }
  }
}

// Fails in two rows that different threads may reach in either order; the distinct codes tell
// which failure was reported.
PF_Err FailOnRows(void*, A_long x, A_long y, PF_Pixel16*, PF_Pixel16*) {
  if (x == 3 && y == 17) return 1017;
  if (x == 0 && y == 45) return 1045;
  return PF_Err_NONE;
}

TEST_F(IterateTest, TheLowestFailingRowWins) {
  auto w = Make<PF_Pixel16>(8, 64);
  // Repeated because thread timing differs from run to run, and row 45 may fail before row 17
  // does.
  for (int round = 0; round < 5; ++round)
    EXPECT_EQ(u_.iterate16(&in_, 0, 0, &w->Def(), nullptr, nullptr, FailOnRows, &w->Def()), 1017);
}

// The abort and progress callbacks get a PF_ProgPtr and no refcon, so what they record is kept at
// namespace scope. g_caller is a plain variable: it is set before iterate starts and is then just
// read.
std::atomic<int> g_abort_calls{0};
std::thread::id g_caller;
std::atomic<bool> g_off_caller{false};
std::atomic<int> g_last_progress{-1};
PF_Err AbortAfter20(PF_ProgPtr) {
  if (std::this_thread::get_id() != g_caller) g_off_caller = true;
  // Calls 1 to 20 let the run go on, and call 21 cancels it.
  return ++g_abort_calls > 20 ? PF_Interrupt_CANCEL : PF_Err_NONE;
}
PF_Err NeverAbort(PF_ProgPtr) {
  if (std::this_thread::get_id() != g_caller) g_off_caller = true;
  return PF_Err_NONE;
}
// The run reports from 100 up to 500. Equal values in a row are accepted, but a step back is not.
PF_Err Progress(PF_ProgPtr, A_long current, A_long total) {
  if (std::this_thread::get_id() != g_caller) g_off_caller = true;
  EXPECT_EQ(total, 500);
  EXPECT_GE(current, g_last_progress.load());
  EXPECT_GE(current, 100);
  EXPECT_LE(current, 500);
  g_last_progress = current;
  return PF_Err_NONE;
}
PF_Err Slow(void*, A_long, A_long, PF_Pixel*, PF_Pixel* out) {
  out->alpha = 1;
  return PF_Err_NONE;
}

TEST_F(IterateTest, AbortAndProgressRunOnTheCallingThread) {
  g_caller = std::this_thread::get_id();
  auto w = Make<PF_Pixel>(4, 200);
  in_.inter.abort = NeverAbort;
  in_.inter.progress = Progress;
  ASSERT_EQ(u_.iterate(&in_, 100, 500, nullptr, nullptr, nullptr, Slow, &w->Def()), 0);
  // The initial value is -1, so this also proves that progress was reported at least once.
  EXPECT_GE(g_last_progress.load(), 100);
  EXPECT_FALSE(g_off_caller.load());

  host::State().switches.threads = 1;  // serial: the abort comes exactly after 20 rows
  in_.inter.abort = AbortAfter20;
  // Progress insists on values from 100 up, which a run starting at 0 would not meet.
  in_.inter.progress = nullptr;
  // The first world already has alpha 1 everywhere, so it could not show where the run stopped.
  auto fresh = Make<PF_Pixel>(4, 200);
  EXPECT_EQ(u_.iterate(&in_, 0, 500, nullptr, nullptr, nullptr, Slow, &fresh->Def()), PF_Interrupt_CANCEL);
  // The abort is asked before a row is processed: call 21 comes ahead of row 20, leaving row 19 as
  // the last one written.
  EXPECT_EQ(fresh->At<PF_Pixel>(0, 19).alpha, 1);
  EXPECT_EQ(fresh->At<PF_Pixel>(0, 20).alpha, 0);
}

PF_Err CopyIn16(void*, A_long, A_long, PF_Pixel16* in, PF_Pixel16* out) {
  *out = *in;
  return PF_Err_NONE;
}

TEST_F(IterateTest, OriginOffsetsTheSourceAndOutsideIsTransparent) {
  auto src = Make<PF_Pixel16>(4, 4);
  for (A_long y = 0; y < 4; ++y)
    for (A_long x = 0; x < 4; ++x) src->At<PF_Pixel16>(x, y) = {32768, static_cast<A_u_short>(x), static_cast<A_u_short>(y), 0};
  auto dst = Make<PF_Pixel16>(4, 4);
  for (A_long y = 0; y < 4; ++y)
    for (A_long x = 0; x < 4; ++x) dst->At<PF_Pixel16>(x, y) = {9, 9, 9, 9};
  // Destination (0, 0) reads source (2, 1), and (1, 2) reads (3, 3). The earlier fill with 9 shows
  // that outside pixels are written as transparent, not skipped.
  PF_Point origin{2, 1};
  ASSERT_EQ(u_.iterate_origin16(&in_, 0, 0, &src->Def(), nullptr, &origin, nullptr, CopyIn16, &dst->Def()), 0);
  EXPECT_EQ(dst->At<PF_Pixel16>(0, 0).red, 2);
  EXPECT_EQ(dst->At<PF_Pixel16>(1, 2).green, 3);
  EXPECT_EQ(dst->At<PF_Pixel16>(2, 0).alpha, 0);  // source x = 4: outside
  EXPECT_EQ(dst->At<PF_Pixel16>(0, 3).alpha, 0);  // source y = 4: outside
  // Depths must match.
  auto flat = Make<PF_Pixel>(4, 4);
  EXPECT_NE(u_.iterate16(&in_, 0, 0, &flat->Def(), nullptr, nullptr, CopyIn16, &flat->Def()), 0);
}

struct Nest {
  PF_UtilCallbacks* u;
  PF_InData* in;
  host::World* inner;
  std::atomic<int> inner_calls{0};
};
PF_Err CountInner(void* refcon, A_long, A_long, PF_Pixel*, PF_Pixel*) {
  ++static_cast<Nest*>(refcon)->inner_calls;
  return PF_Err_NONE;
}
// Starts the inner iteration from one pixel only, so CountInner runs 5 * 7 = 35 times, and passes
// its error on as the pixel's own.
PF_Err Outer(void* refcon, A_long x, A_long y, PF_Pixel*, PF_Pixel*) {
  auto* n = static_cast<Nest*>(refcon);
  if (x == 0 && y == 0) return n->u->iterate(n->in, 0, 0, nullptr, nullptr, n, CountInner, &n->inner->Def());
  return PF_Err_NONE;
}

TEST_F(IterateTest, NestedIterationDoesNotDeadlock) {
  auto outer = Make<PF_Pixel>(3, 30);
  auto inner = Make<PF_Pixel>(5, 7);
  Nest n{&u_, &in_, inner.get()};
  ASSERT_EQ(u_.iterate(&in_, 0, 0, nullptr, nullptr, &n, Outer, &outer->Def()), 0);
  EXPECT_EQ(n.inner_calls.load(), 35);
}

}  // namespace
