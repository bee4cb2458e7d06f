// AEWorld on the host's world callbacks: create, attach, check out, release, fill in both
// depths, copy.
#include "imagefx/common/worlds/ae_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/host_state.h"
#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/worlds/sampling.h"
#include "test_world.h"

namespace {

PF_EffectWorld* g_layer = nullptr;  // what the fake checkout hands out
// Counts layers checked out and not yet checked in, so 0 means every checkout was paired with a
// check-in.
int g_checkouts = 0;
PF_Err g_checkin_result = 0;

// Copies only the world's header, so the pixels stay with the test's layer. With g_layer null it
// still reports success and leaves param->u.ld as the caller set it, so a missing layer is not an
// error here.
PF_Err Checkout(PF_ProgPtr, PF_ParamIndex, A_long, A_long, A_u_long, PF_ParamDef* param) {
  ++g_checkouts;
  param->param_type = PF_Param_LAYER;
  if (g_layer) param->u.ld = *g_layer;
  return PF_Err_NONE;
}
// The count drops before the result is returned, so a check-in told to fail still counts as done.
PF_Err Checkin(PF_ProgPtr, PF_ParamDef*) {
  --g_checkouts;
  return g_checkin_result;
}

class AEWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InstallWorldCallbacks(utils_);
    host::InstallIterateCallbacks(utils_);
    host::InstallSamplingCallbacks(utils_);
    in_.utils = &utils_;
    in_.inter.checkout_param = Checkout;
    in_.inter.checkin_param = Checkin;
    // The host's world count is shared state, so tests compare against this baseline rather than
    // against zero.
    worlds_before_ = host::State().accounting.worlds.load();
    g_layer = nullptr;
    g_checkouts = 0;
    g_checkin_result = 0;
  }
  // Runs after the test body's locals are destroyed, so a world that an AEWorld destructor failed
  // to dispose shows up here as a leak.
  void TearDown() override { EXPECT_EQ(host::State().accounting.worlds.load(), worlds_before_); }

  PF_UtilCallbacks utils_{};
  PF_InData in_{};
  long worlds_before_ = 0;
};

// Returns an empty string when nothing is thrown, so comparing with a real message also fails if
// the exception never came. Other exception types pass through.
std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const AEException& e) {
    return e.message;
  }
  return "";
}

TEST_F(AEWorldTest, CreateRefusesEmptySizesWithoutCallingTheHost) {
  AEWorld w(&in_);
  EXPECT_EQ(MessageOf([&] { w.Create(0, 10, false); }), "AEWorld: width for new world is 0!!! :(");
  EXPECT_EQ(MessageOf([&] { w.Create(10, 0, true); }), "AEWorld: height for new world is 0!!! :(");
  EXPECT_EQ(host::State().accounting.worlds.load(), worlds_before_);
  EXPECT_EQ(MessageOf([&] { w.Fill(AEColor(PF_Pixel{})); }), "AEWorld not initialized");
}

TEST_F(AEWorldTest, OwnedWorldIsDisposedOnRelease) {
  {
    AEWorld w(&in_, 4, 3, true);
    EXPECT_TRUE(w.IsDeep());
    EXPECT_EQ(w.Width(), 4);
    EXPECT_EQ(host::State().accounting.worlds.load(), worlds_before_ + 1);
    w.Create(2, 2, false);  // releases the first world
    EXPECT_EQ(host::State().accounting.worlds.load(), worlds_before_ + 1);
  }
}

TEST_F(AEWorldTest, AttachOwnsOnlyWritableWorlds) {
  TestWorld<PF_Pixel> read_only(2, 2);
  read_only.Def()->world_flags = 0;
  AEWorld w(&in_);
  EXPECT_EQ(MessageOf([&] { w.Attach(read_only.Def(), true); }), "AEWorld: Can not own a read-only world");
  w.Attach(read_only.Def(), false);
  EXPECT_EQ(w.World(), read_only.Def());
}

TEST_F(AEWorldTest, CheckoutWithoutPixelsLeavesItEmpty) {
  AEWorld w(&in_);
  w.CheckoutLayer(nullptr, 1);
  EXPECT_TRUE(w.Empty());
  // The checkout itself succeeded, so a count of 0 shows that the pixelless layer was checked in
  // again at once.
  EXPECT_EQ(g_checkouts, 0);
  TestWorld<PF_Pixel> layer(3, 3);
  g_layer = layer.Def();
  w.CheckoutLayer(nullptr, 1);
  EXPECT_FALSE(w.Empty());
  EXPECT_EQ(g_checkouts, 1);
  // Set only after the checkout, so that Release meets the failure: it throws, yet the layer has
  // gone back and the world ends empty.
  g_checkin_result = 7;
  EXPECT_EQ(MessageOf([&] { w.Release(); }), "Could not dispose AEWorld");
  EXPECT_EQ(g_checkouts, 0);
  EXPECT_TRUE(w.Empty());
}

TEST_F(AEWorldTest, Fill16IsInclusiveAndFill8Exclusive) {
  AEWorld deep(&in_, 6, 2, true);
  deep.Fill(AEColor(PF_Pixel{0, 0, 0, 0}));
  // Left, top, right, bottom. The last row and column are included at 16 bits, so top 0 and bottom
  // 0 still fill row 0.
  PF_Rect rect{2, 0, 4, 0};
  deep.Fill(AEColor(PF_Pixel{255, 255, 0, 0}), &rect);
  std::string row0, row1;
  for (A_long x = 0; x < 6; ++x) {
    row0 += WorldRow<PF_Pixel16>(deep.World(), 0)[x].alpha == 32768 ? '#' : '.';
    row1 += WorldRow<PF_Pixel16>(deep.World(), 1)[x].alpha == 32768 ? '#' : '.';
  }
  EXPECT_EQ(row0, "..###.");  // columns 2, 3 and 4
  EXPECT_EQ(row1, "......");

  AEWorld flat(&in_, 6, 2, false);
  flat.Fill(AEColor(PF_Pixel16{0, 0, 0, 0}));
  // Right and bottom are excluded at 8 bits: columns 2 and 3 are filled, and bottom must be 1 to
  // cover row 0.
  PF_Rect host_rect{2, 0, 4, 1};
  flat.Fill(AEColor(PF_Pixel16{32768, 0, 16384, 0}), &host_rect);
  std::string flat_row;
  for (A_long x = 0; x < 6; ++x) flat_row += WorldRow<PF_Pixel>(flat.World(), 0)[x].alpha == 255 ? '#' : '.';
  EXPECT_EQ(flat_row, "..##..");
  // 16384 × 255 / 32768 = 127.5, which rounds up to 128.
  EXPECT_EQ(WorldRow<PF_Pixel>(flat.World(), 0)[2].green, 128);
}

TEST_F(AEWorldTest, CreateCopyOfCopiesEveryPixel) {
  TestWorld<PF_Pixel16> src(5, 3);
  src.MarkPositions();
  AEWorld w(&in_);
  w.CreateCopyOf(src.Def());
  EXPECT_TRUE(w.IsDeep());
  // Rows are longer than their 40 bytes of pixels, so a copy has to step by rowbytes instead of
  // treating the pixels as one block.
  EXPECT_GT(w.World()->rowbytes, 5 * 8);
  for (A_long y = 0; y < 3; ++y)
    for (A_long x = 0; x < 5; ++x) EXPECT_TRUE(SamePixel(WorldRow<PF_Pixel16>(w.World(), y)[x], src.At(x, y)));
}

// The wrappers take pixel centres at half-integers and shift by half a pixel for the host.
TEST_F(AEWorldTest, SamplingWrappersShiftByHalfAPixel) {
  TestWorld<PF_Pixel> w(2, 1);
  w.At(0, 0) = {255, 10, 0, 0};
  w.At(1, 0) = {255, 30, 0, 0};
  PF_SampPB pb{};
  pb.src = w.Def();
  PF_Pixel out{};
  PointSample8(&in_, 0x8000, 0x8000, &pb, &out);
  EXPECT_EQ(out.red, 10);
  // Coordinates are 16.16 fixed point: 1.0 becomes 0.5 for the host, midway between the two
  // pixels, (10 + 30) / 2 = 20.
  PointSample8(&in_, 0x10000, 0x8000, &pb, &out);
  EXPECT_EQ(out.red, 20);
  // A radius of 0.5 covers exactly one pixel, so the area sample at 1.5, shifted to 1.0, reads
  // pixel 1 alone.
  pb.x_radius = pb.y_radius = 0x8000;
  AreaSample8(&in_, 0x18000, 0x8000, &pb, &out);
  EXPECT_EQ(out.red, 30);
  pb.src = nullptr;
  EXPECT_EQ(MessageOf([&] { PointSample8(&in_, 0, 0, &pb, &out); }), "PointSample: Point Sample error");
  EXPECT_EQ(MessageOf([&] { AreaSample8(&in_, 0, 0, &pb, &out); }), "AreaSample: Area Sample error");
}

}  // namespace
