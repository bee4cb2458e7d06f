// The render entry over the host's handles: the arena's size, the failure paths (no handle,
// no lock, arena exhausted, a failing or throwing grid) and that no handle is left after any.
#include "gridfx/common/render_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <new>
#include <string>

#include "gridfx/common/grid_entry.h"
#include "gridfx/common/obj_pool.h"
#include "host/handles.h"
#include "host/host_state.h"

namespace {

// A double, as the estimates are; one byte either side of it is still exact, which the rounding
// cases rely on.
constexpr double kMiB = 1048576.0;

// in_data points at the utils member of the same object, so a copy would still point into the
// original.
struct FakeHost {
  PF_UtilCallbacks utils{};
  PF_InData in_data{};
  PF_OutData out_data{};
  FakeHost() {
    host::InstallHandleCallbacks(utils);
    host::InstallAnsiCallbacks(utils);
    in_data.utils = &utils;
  }
};

// What the grid saw and did, kept outside it because the entry has destroyed the grid by the time
// a test can look. The destroyed count covers the grid and its pieces together.
struct Seen {
  int renders = 0;
  int destroyed = 0;
  size_t arena_bytes = 0;
  long handles_during = 0;
  long locked_during = 0;
};
Seen g_seen;

// Cuts 1000-byte pieces until the arena runs out, as a render that outgrows its estimate.
struct Piece : gridfx::ae_obj {
  // List nodes live on the heap, not in the arena, so giving the arena back without running this
  // destructor would leak them.
  std::list<int> owned{1, 2, 3};
  ~Piece() override { ++g_seen.destroyed; }
  char payload[1000];
};

enum class Plan { kFinish, kExhaust, kHostError, kThrowBadAlloc, kThrowOther };
Plan g_plan = Plan::kFinish;

struct TestGrid : gridfx::grid_base {
  using grid_base::grid_base;
  ~TestGrid() override { ++g_seen.destroyed; }
  PF_Err render(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) override {
    ++g_seen.renders;
    // Free bytes plus bytes already cut give the whole arena, whatever was taken from it before
    // render ran.
    g_seen.arena_bytes = arena_->left + static_cast<size_t>(arena_->cursor - arena_->base);
    g_seen.handles_during = host::State().accounting.handles.load();
    g_seen.locked_during = host::State().accounting.locked_handles.load();
    // The pool starts without an arena and could create nothing until attached.
    pool.attach(arena_);
    switch (g_plan) {
      case Plan::kFinish:
        return PF_Err_NONE;
      case Plan::kExhaust:
        // Ends because each piece takes over 1000 bytes of a finite arena and create gives null
        // once none fits.
        while (pool.create() != nullptr) {
        }
        return PF_Err_OUT_OF_MEMORY;
      case Plan::kHostError:
        pool.create();
        return PF_Err_BAD_CALLBACK_PARAM;
      case Plan::kThrowBadAlloc:
        pool.create();
        throw std::bad_alloc();
      case Plan::kThrowOther:
        pool.create();
        throw std::runtime_error("broken");
    }
    return PF_Err_NONE;
  }
  gridfx::obj_pool<Piece> pool;
};

class RenderEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::State().switches.Reset();
    host::State().accounting.Reset();
    g_seen = {};
    g_plan = Plan::kFinish;
  }
  // Catches a handle left behind by any test, even one that does not count handles itself, and
  // clears the failure switches for the next.
  void TearDown() override {
    EXPECT_EQ(host::State().accounting.Outstanding(), "");
    host::State().switches.Reset();
  }
  // Parameters and output layer may be null here because TestGrid::render reads neither.
  PF_Err Render(double estimate) {
    return gridfx::render_entry(&host_.in_data, &host_.out_data, nullptr, nullptr, estimate,
                                gridfx::make_grid<TestGrid>);
  }
  FakeHost host_;
};

// Size is the estimate rounded up to whole MiB, plus one. For example, 1e12 bytes is 953674.3 MiB,
// so 953675 + 1 = 953676. A negative estimate counts as zero and leaves just the slack; NaN,
// infinity and sizes too large to hold give 0, meaning no arena can be had.
TEST_F(RenderEntryTest, ArenaSizeIsTheEstimateRoundedUpWithOneMiBOfSlack) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct {
    double estimate;
    A_u_longlong size;
  } const cases[] = {
      {0, 1048576},          {1, 2 * 1048576},        {kMiB - 1, 2 * 1048576}, {kMiB, 2 * 1048576},
      {kMiB + 1, 3 * 1048576}, {-5e9, 1048576},       {1e12, 953676ull * 1048576},
      {nan, 0},              {1e300, 0},              {std::numeric_limits<double>::infinity(), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gridfx::arena_size(&host_.in_data, c.estimate), c.size) << c.estimate;
  }
}

TEST_F(RenderEntryTest, OneLockedHandleServesTheRenderAndIsDisposed) {
  EXPECT_EQ(Render(3 * kMiB), PF_Err_NONE);
  EXPECT_EQ(g_seen.renders, 1);
  EXPECT_EQ(g_seen.arena_bytes, 4 * 1048576u);
  EXPECT_EQ(g_seen.handles_during, 1);
  EXPECT_EQ(g_seen.locked_during, 1);
  EXPECT_EQ(g_seen.destroyed, 1) << "the grid's destructor ran";
}

// A 1 in either fail column makes the first such host call fail, and 0 lets them succeed. Zero
// expected renders means the entry gave up before the grid's render was called.
TEST_F(RenderEntryTest, EveryFailureEndsWithNothingHeld) {
  struct {
    const char* name;
    long fail_handle_at;
    long fail_lock_at;
    Plan plan;
    double estimate;
    PF_Err expected;
    int renders;
  } const cases[] = {
      {"no handle", 1, 0, Plan::kFinish, 0, PF_Err_OUT_OF_MEMORY, 0},
      {"no lock", 0, 1, Plan::kFinish, 0, PF_Err_OUT_OF_MEMORY, 0},
      {"arena exhausted", 0, 0, Plan::kExhaust, 0, PF_Err_OUT_OF_MEMORY, 1},
      {"a host error in the render", 0, 0, Plan::kHostError, 0, PF_Err_BAD_CALLBACK_PARAM, 1},
      {"an estimate past any handle", 0, 0, Plan::kFinish, 1e300, PF_Err_OUT_OF_MEMORY, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole table, so each case must clear the counts itself.
    g_seen = {};
    g_plan = c.plan;
    host::State().switches.fail_handle_at = c.fail_handle_at;
    host::State().switches.fail_lock_at = c.fail_lock_at;
    EXPECT_EQ(Render(c.estimate), c.expected);
    EXPECT_EQ(g_seen.renders, c.renders);
    EXPECT_EQ(host::State().accounting.handles.load(), 0);
    EXPECT_EQ(host::State().accounting.locked_handles.load(), 0);
    // A 1 MiB arena holds at most 1048 pieces of 1000 bytes; the bound of 900 leaves room for the
    // list and base class in each.
    if (c.plan == Plan::kExhaust) {
      // Every piece that was cut (about a MiB of them) and the grid were destroyed.
      EXPECT_GT(g_seen.destroyed, 900);
    }
  }
}

TEST_F(RenderEntryTest, ExceptionsReachTheEntryAfterTheCleanUp) {
  // The shared entry maps them: bad_alloc to 4, anything else to 512 with the message.
  static const gridfx::grid_generator generator = {
      gridfx::kGridOutFlags,
      [](PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) -> PF_Err { return PF_Err_NONE; },
      [](PF_InData*, PF_ParamDef*[]) { return 0.0; },
      gridfx::make_grid<TestGrid>,
      nullptr,
  };
  g_plan = Plan::kThrowBadAlloc;
  EXPECT_EQ(gridfx::grid_entry(generator, PF_Cmd_RENDER, &host_.in_data, &host_.out_data, nullptr, nullptr, nullptr),
            PF_Err_OUT_OF_MEMORY);
  EXPECT_EQ(g_seen.destroyed, 2) << "the grid and its piece";
  EXPECT_EQ(host::State().accounting.handles.load(), 0);

  // Without this reset the second throw would bring the count to 4 rather than 2.
  g_seen = {};
  g_plan = Plan::kThrowOther;
  EXPECT_EQ(gridfx::grid_entry(generator, PF_Cmd_RENDER, &host_.in_data, &host_.out_data, nullptr, nullptr, nullptr),
            PF_Err_INTERNAL_STRUCT_DAMAGED);
  // The user gets this fixed text, not the exception's own "broken".
  EXPECT_STREQ(host_.out_data.return_msg, "Unknown internal error");
  EXPECT_NE(host_.out_data.out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE, 0);
  EXPECT_EQ(g_seen.destroyed, 2);
  EXPECT_EQ(host::State().accounting.handles.load(), 0);
}

// The generator's callbacks are null, so this also shows that none of these commands calls one.
TEST_F(RenderEntryTest, GlobalSetupGivesVersionAndFlags) {
  for (A_long flags : {gridfx::kGridOutFlags, gridfx::kTesslyOutFlags}) {
    const gridfx::grid_generator generator = {flags, nullptr, nullptr, nullptr, nullptr};
    PF_OutData out{};
    out.out_flags = 0x1000000;  // flags already set stay
    EXPECT_EQ(gridfx::grid_entry(generator, PF_Cmd_GLOBAL_SETUP, &host_.in_data, &out, nullptr, nullptr, nullptr),
              PF_Err_NONE);
    EXPECT_EQ(out.my_version, 0x99600u);
    EXPECT_EQ(out.out_flags, 0x1000000 | flags);
    for (PF_Cmd cmd : {PF_Cmd_ABOUT, PF_Cmd_GLOBAL_SETDOWN, PF_Cmd_SEQUENCE_SETUP, PF_Cmd_FRAME_SETUP,
                       PF_Cmd_USER_CHANGED_PARAM, PF_Cmd_EVENT}) {
      EXPECT_EQ(gridfx::grid_entry(generator, cmd, &host_.in_data, &out, nullptr, nullptr, nullptr), PF_Err_NONE);
    }
  }
}

}  // namespace
