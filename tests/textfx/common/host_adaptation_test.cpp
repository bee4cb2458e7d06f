// Host identity tests, the parameter index mapping, downsample factors and the readers of
// parameter values at another frame.
#include "textfx/common/host/host_adaptation.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/textfx/common/fake_host.h"
#include "textfx/common/entry/errors.h"
#include "textfx/common/host/param_checkout.h"
#include "fxbase/frame_number.h"

namespace {

using fake_host::FakeHost;

// A host's four-character id and version, with the answers expected from the three predicates.
struct IdentityCase {
  const char* id;
  A_short major, minor;
  bool groups, param_utils, points_as_fractions;
};

TEST(HostAdaptationTest, IdentityPredicates) {
  const IdentityCase cases[] = {
      {"KRVH", 13, 2, true, true, false},  {"KRVH", 12, 1, true, true, false},
      {"KRVH", 12, 0, true, true, true},   {"KRVH", 11, 9, false, false, true},
      {"PrMr", 12, 0, false, true, false}, {"PrMr", 11, 0, false, false, false},
      {"KeyG", 12, 0, true, true, true},   {"AVX1", 12, 1, true, false, false},
      {"AVX2", 13, 0, true, false, false}, {"FXMO", 12, 0, true, false, true},
      {"FXPG", 14, 0, true, false, false}, {"FXPG", 11, 0, false, false, true},
  };
  for (const IdentityCase& c : cases) {
    PF_InData in{};
    // PF_FourCC takes an array of five characters, so the pointer is cast back to one. The id must
    // be a literal of exactly four characters plus its terminator.
    in.appl_id = PF_FourCC(*reinterpret_cast<const char(*)[5]>(c.id));
    in.version = {c.major, c.minor};
    const std::string where = std::string(c.id) + " " + std::to_string(c.major) + "." + std::to_string(c.minor);
    EXPECT_EQ(Qor::HostSupportsParamGroups(&in), c.groups) << where;
    EXPECT_EQ(Qor::HostSupportsParamUtils(&in), c.param_utils) << where;
    EXPECT_EQ(Qor::HostGivesPointsAsLayerFractions(&in), c.points_as_fractions) << where;
  }
}

// position counts in the full parameter list; expected is the index under which this host knows
// the same parameter.
struct RemapCase {
  const char* id;
  A_short major;
  A_long position;
  A_long expected;
};

// The minor version is fixed at 0, and all other fields are zero.
PF_InData Host(const char* id, A_short major) {
  PF_InData in{};
  in.appl_id = PF_FourCC(*reinterpret_cast<const char(*)[5]>(id));
  in.version = {major, 0};
  return in;
}

// In the table, -2 introduces a block by its first and last position, the rest are group markers,
// and -1 ends the list. Position 10 on KRVH 11, which has neither groups nor utilities: the block
// takes off 4 and the markers 1 and 4 take off 2, leaving 4. Markers 5 and 8 lie in the block and
// must not be taken off twice.
TEST(RemapParamIndexTest, WorkedExampleOnEveryKindOfHost) {
  // Group 1..4, and block 5..8 (with its own group start 5 and end 8) that hosts without
  // param utilities never get.
  const A_long table[] = {-2, 5, 8, 1, 4, 5, 8, -1};
  const RemapCase cases[] = {
      {"KRVH", 12, 10, 10}, {"PrMr", 12, 10, 6}, {"AVX1", 12, 10, 6}, {"KRVH", 11, 10, 4},
      // Before the block nothing is taken off for it; inside the group only its start.
      {"KRVH", 11, 3, 2},   {"AVX1", 12, 3, 3},  {"KRVH", 11, 0, 0},  {"PrMr", 13, 9, 5},
  };
  for (const RemapCase& c : cases) {
    const PF_InData in = Host(c.id, c.major);
    EXPECT_EQ(Qor::RemapParamIndex(&in, c.position, table), c.expected) << c.id << " " << c.major << " @" << c.position;
  }
}

// A table with nothing but the terminator and no table at all must behave alike on every host, as
// there is nothing to take off.
TEST(RemapParamIndexTest, EmptyGroupListAndNullTableMapToThemselves) {
  const A_long empty[] = {-1};
  for (const char* id : {"KRVH", "PrMr", "AVX1", "FXPG"}) {
    for (A_short major : {11, 12, 13}) {
      const PF_InData in = Host(id, major);
      for (A_long position : {0, 1, 7, 40}) {
        EXPECT_EQ(Qor::RemapParamIndex(&in, position, empty), position) << id << major;
        EXPECT_EQ(Qor::RemapParamIndex(&in, position, nullptr), position) << id << major;
      }
    }
  }
}

// Position 13 on KRVH 11: the blocks take off 3 each and the markers 1, 3, 10 and 12 one each, so
// 13 - 6 - 4 = 3. With blocks but no groups, all eight markers count: 13 - 8 = 5.
TEST(RemapParamIndexTest, TwoBlocks) {
  // Groups 1..3 and 10..12; blocks 4..6 and 7..9 (each with its group start and end).
  const A_long table[] = {-2, 4, 6, -2, 7, 9, 1, 3, 4, 6, 7, 9, 10, 12, -1};
  const RemapCase cases[] = {
      // All blocks, groups: unchanged.
      {"KRVH", 13, 11, 11},
      // No groups, all blocks: the host has 0, 2, 5, 8, 11, 13.
      {"PrMr", 13, 13, 5}, {"PrMr", 13, 8, 3},
      // Groups, no blocks: the host has 0, 1, 2, 3, 10, 11, 12, 13.
      {"AVX2", 13, 13, 7}, {"AVX2", 13, 10, 4}, {"AVX2", 13, 3, 3},
      // Neither: the host has 0, 2, 11, 13.
      {"KRVH", 11, 13, 3}, {"KRVH", 11, 11, 2}, {"KRVH", 11, 2, 1},
  };
  for (const RemapCase& c : cases) {
    const PF_InData in = Host(c.id, c.major);
    EXPECT_EQ(Qor::RemapParamIndex(&in, c.position, table), c.expected) << c.id << " " << c.major << " @" << c.position;
  }
}

// Only markers strictly below the position count: 2 is itself a marker and stays 2, while 6 has 2
// and 5 below it and becomes 4.
TEST(RemoveGroupMarkersTest, CountsMarkersBelowThePositionOnHostsWithoutGroups) {
  const A_long groups[] = {2, 5, 9, -1};
  const PF_InData old_host = Host("KRVH", 11);
  const PF_InData new_host = Host("KRVH", 12);
  EXPECT_EQ(Qor::RemoveGroupMarkers(&old_host, 2, groups), 2);
  EXPECT_EQ(Qor::RemoveGroupMarkers(&old_host, 6, groups), 4);
  EXPECT_EQ(Qor::RemoveGroupMarkers(&old_host, 20, groups), 17);
  EXPECT_EQ(Qor::RemoveGroupMarkers(&old_host, 20, nullptr), 20);
  EXPECT_EQ(Qor::RemoveGroupMarkers(&new_host, 20, groups), 20);
}

TEST(HostAdaptationTest, DownsampleFactors) {
  PF_InData in{};
  float x = 0, y = 0;
  in.downsample_x = {1, 2};
  in.downsample_y = {1, 4};
  Qor::GetDownsampleFactors(&in, &x, &y);
  EXPECT_EQ(x, 0.5f);
  EXPECT_EQ(y, 0.25f);
  // A zero denominator on one axis resets both factors to 1, so the valid 1/2 on the other axis is
  // dropped as well and the scale stays even.
  for (PF_RationalScale zero : {PF_RationalScale{1, 0}, PF_RationalScale{0, 0}}) {
    in.downsample_x = {1, 2};
    in.downsample_y = zero;
    Qor::GetDownsampleFactors(&in, &x, &y);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    in.downsample_x = zero;
    in.downsample_y = {1, 2};
    Qor::GetDownsampleFactors(&in, &x, &y);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
  }
}

// Division rounds towards zero, so -250 at a step of 100 is frame -2 and not -3, and a step of 0
// gives frame 0. INT_MIN / -1 does not fit an int and is held at INT_MAX, as are products outside
// the range at either end.
TEST(FrameNumberTest, FramesAndFrameTimes) {
  EXPECT_EQ(Qor::FrameAt(250, 100), 2);
  EXPECT_EQ(Qor::FrameAt(-250, 100), -2);
  EXPECT_EQ(Qor::FrameAt(12345, 0), 0);
  EXPECT_EQ(Qor::FrameAt(INT_MIN, -1), INT_MAX);
  EXPECT_EQ(Qor::FrameTime(3, 100), 300);
  EXPECT_EQ(Qor::FrameTime(100000, 100000), INT_MAX);
  EXPECT_EQ(Qor::FrameTime(-100000, 100000), INT_MIN);
}

// The markers 1 and 4 turn position 6 into index 4, the only box that is ticked, and position 5
// into index 3. Reading without the remapping would give false for the first.
TEST(CheckboxValueTest, ReadsTheRemappedPosition) {
  FakeHost host("KRVH", 11, 0);
  const A_long table[] = {1, 4, -1};
  PF_ParamDef defs[6]{};
  PF_ParamDef* params[6];
  for (int i = 0; i < 6; ++i) params[i] = &defs[i];
  defs[4].u.bd.value = 1;  // full-list position 6 without groups is host position 4
  EXPECT_TRUE(Qor::CheckboxValue(&host.in_data, table, params, 6));
  EXPECT_FALSE(Qor::CheckboxValue(&host.in_data, table, params, 5));
}

class CheckoutTest : public testing::Test {
 protected:
  FakeHost host_;
  const A_long table_[3] = {1, 4, -1};  // group 1..4
};

TEST_F(CheckoutTest, ReadsAtFrameTimesStepAndChecksIn) {
  host_.SetIdentity("KRVH", 11, 0);  // no groups: position 6 is host position 4
  PF_ParamDef def{};
  // 16.16 fixed point: 0x18000 / 65536 = 1.5.
  def.u.fd.value = 0x18000;
  host_.param_values[4] = def;
  EXPECT_EQ(Qor::CheckoutFixedParam(&host_.in_data, table_, 6, 7), 1.5f);
  ASSERT_EQ(host_.checkouts.size(), 1u);
  EXPECT_EQ(host_.checkouts[0].index, 4);
  // Frame 7 times the fake host's time step of 100.
  EXPECT_EQ(host_.checkouts[0].time, 700);
  EXPECT_EQ(host_.checkouts[0].time_step, 100);
  EXPECT_EQ(host_.checkouts[0].time_scale, 2400u);
  // The balance of checkouts and check-ins; 0 means that the parameter was given back.
  EXPECT_EQ(host_.checked_out, 0);
}

// The fake host's default identity has groups, so positions 3, 2 and 5 are used as they are
// despite the markers in table_.
TEST_F(CheckoutTest, EveryReaderReadsItsField) {
  PF_ParamDef def{};
  def.u.sd.value = -42;
  host_.param_values[3] = def;
  EXPECT_EQ(Qor::CheckoutIntAt(&host_.in_data, table_, 3, 0), -42);
  // -42 counts as ticked: the reader tests for nonzero, not for 1.
  EXPECT_TRUE(Qor::CheckoutCheckboxAt(&host_.in_data, table_, 3, 0));
  def = PF_ParamDef{};
  def.u.path_d.path_id = 77;
  host_.param_values[2] = def;
  EXPECT_EQ(Qor::CheckoutPathIdAt(&host_.in_data, table_, 2, 5), 77);
  EXPECT_FALSE(Qor::CheckoutCheckboxAt(&host_.in_data, table_, 1, 5));
  def = PF_ParamDef{};
  def.u.cd.value = {255, 10, 20, 30};
  host_.param_values[5] = def;
  // Makes the check-in fail after a good checkout. The colour must still be filled in, and the
  // host's code comes back as the return value instead of an exception.
  host_.checkin_result = PF_Err_BAD_CALLBACK_PARAM;
  PF_Pixel color{};
  EXPECT_EQ(Qor::CheckoutColorAt(&host_.in_data, table_, 5, 1, &color), PF_Err_BAD_CALLBACK_PARAM);
  EXPECT_EQ(color.red, 10);
  EXPECT_EQ(color.blue, 30);
  EXPECT_EQ(host_.checked_out, 0);
}

// 4096 * 1048576 is 2 to the power 32, which would wrap to 0 in 32 bits and quietly read frame 0.
TEST_F(CheckoutTest, FrameTimeIsComputedIn64BitsAndSaturates) {
  host_.in_data.time_step = 1 << 20;
  Qor::CheckoutIntAt(&host_.in_data, table_, 3, 1 << 12);
  Qor::CheckoutIntAt(&host_.in_data, table_, 3, -(1 << 12));
  ASSERT_EQ(host_.checkouts.size(), 2u);
  EXPECT_EQ(host_.checkouts[0].time, INT_MAX);
  EXPECT_EQ(host_.checkouts[1].time, INT_MIN);
}

TEST_F(CheckoutTest, FailedCheckoutThrowsTheHostCodeAndIsNotCheckedIn) {
  host_.checkout_error = PF_Err_INVALID_INDEX;
  try {
    Qor::CheckoutIntAt(&host_.in_data, table_, 3, 0);
    FAIL() << "no exception";
  } catch (const QorSuites::ErrAE& e) {
    EXPECT_EQ(e.code(), PF_Err_INVALID_INDEX);
  }
  EXPECT_EQ(host_.checked_out, 0);  // a check-in would have made it -1

  // The error is cleared first so that the exception below can come only from the missing
  // callback.
  host_.checkout_error = PF_Err_NONE;
  host_.in_data.inter.checkout_param = nullptr;
  EXPECT_THROW(Qor::CheckoutFixedParam(&host_.in_data, table_, 3, 0), QorSuites::ErrAE);
}

// At 0.5 and 0.25 of a 200 by 80 layer, the scaled point is (100, 20). The PrMr rows show that a
// low version alone does not cause scaling; the host matters too.
TEST_F(CheckoutTest, PointsAreScaledByTheLayerBelowApi121Only) {
  struct Case {
    const char* id;
    A_short major, minor;
    bool scaled;
  };
  PF_ParamDef def{};
  def.u.td.x_value = 0x8000;   // 0.5
  def.u.td.y_value = 0x4000;   // 0.25
  host_.param_values[7] = def;
  const A_long no_groups[] = {-1};
  PF_LayerDef layer{};
  layer.width = 200;
  layer.height = 80;
  for (const Case& c : {Case{"KRVH", 12, 0, true}, Case{"KRVH", 11, 5, true}, Case{"KRVH", 12, 1, false},
                        Case{"KRVH", 13, 0, false}, Case{"PrMr", 12, 0, false}, Case{"PrMr", 11, 0, false}}) {
    host_.SetIdentity(*reinterpret_cast<const char(*)[5]>(c.id), c.major, c.minor);
    float x = 0, y = 0;
    Qor::CheckoutPointAt(&host_.in_data, no_groups, &layer, 7, 0, &x, &y);
    EXPECT_EQ(x, c.scaled ? 100.0f : 0.5f) << c.id << " " << c.major << "." << c.minor;
    EXPECT_EQ(y, c.scaled ? 20.0f : 0.25f) << c.id << " " << c.major << "." << c.minor;
  }
}

// The guard checks out when built and back in when destroyed, so leaving a scope normally and
// leaving it through an exception must both bring the balance back to 0.
TEST_F(CheckoutTest, GuardChecksInOnEveryWayOut) {
  {
    Qor::ParamCheckout param(&host_.in_data, 1, 0);
    EXPECT_EQ(host_.checked_out, 1);
  }
  EXPECT_EQ(host_.checked_out, 0);
  try {
    Qor::ParamCheckout param(&host_.in_data, 1, 0);
    throw std::string("leaves early");
  } catch (const std::string&) {
  }
  EXPECT_EQ(host_.checked_out, 0);
}

}  // namespace
