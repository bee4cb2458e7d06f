// The depth bridge over the host's world and sampling callbacks: an 8-bit world bound for an
// 8-bit world is handed on as it is, one bound for a deep world is widened (the part asked
// for) into a deep copy kept for the next use, and a layer of either depth samples as 8-bit
// colour.
#include "gridfx/common/depth_bridge.h"

#include <gtest/gtest.h>

#include "host/host_state.h"
#include "host/world.h"
#include "tests/support/host_fixture.h"

namespace {

struct BridgeHost {
  PF_UtilCallbacks utils{};
  PF_InData in_data{};
  BridgeHost() {
    host::InstallHandleCallbacks(utils);
    host::InstallWorldCallbacks(utils);
    host::InstallSamplingCallbacks(utils);
    in_data.utils = &utils;
  }
};

bool SamePixel(const PF_Pixel16& a, const PF_Pixel16& b) {
  return a.alpha == b.alpha && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST(DepthBridgeTest, WidensTheAskedPartForDeepWorldsAndKeepsItsCopy) {
  BridgeHost h;
  host::World narrow, deep;
  ASSERT_EQ(narrow.Allocate(4, 3, false, true), PF_Err_NONE);
  ASSERT_EQ(deep.Allocate(4, 3, true, true), PF_Err_NONE);
  // Channels widen as (c × 32768 + 128) / 255.
  narrow.At<PF_Pixel>(1, 1) = PF_Pixel{255, 0, 1, 128};
  narrow.At<PF_Pixel>(2, 1) = PF_Pixel{254, 255, 127, 2};
  const PF_Pixel16 wide_1_1 = {32768, 0, 129, 16448}, wide_2_1 = {32640, 32768, 16320, 257};
  {
    gridfx::depth_bridge bridge(&h.in_data);
    PF_EffectWorld* source = nullptr;
    ASSERT_EQ(bridge.source_for(&narrow.Def(), nullptr, &narrow.Def(), &source), PF_Err_NONE);
    EXPECT_EQ(source, &narrow.Def()) << "onto an 8-bit world: the world itself";

    const PF_Rect part = {1, 1, 3, 2};
    ASSERT_EQ(bridge.source_for(&narrow.Def(), &part, &deep.Def(), &source), PF_Err_NONE);
    ASSERT_NE(source, &narrow.Def());
    ASSERT_TRUE(PF_WorldIsDeep(source));
    ASSERT_EQ(source->width, 4);
    ASSERT_EQ(source->height, 3);
    const auto at = [&source](A_long x, A_long y) {
      return reinterpret_cast<const PF_Pixel16*>(static_cast<const char*>(source->data) + y * source->rowbytes)[x];
    };
    EXPECT_TRUE(SamePixel(at(1, 1), wide_1_1));
    EXPECT_TRUE(SamePixel(at(2, 1), wide_2_1));

    PF_EffectWorld* again = nullptr;
    narrow.At<PF_Pixel>(0, 0) = PF_Pixel{255, 255, 255, 255};
    ASSERT_EQ(bridge.source_for(&narrow.Def(), nullptr, &deep.Def(), &again), PF_Err_NONE);
    EXPECT_EQ(again, source) << "the deep copy is kept";
    EXPECT_TRUE(SamePixel(at(0, 0), PF_Pixel16{32768, 32768, 32768, 32768}));
    EXPECT_TRUE(SamePixel(at(2, 1), wide_2_1));
  }
  host_test::ExpectNothingOutstanding();
}

TEST(DepthBridgeTest, SamplesALayerOfEitherDepthAs8BitColour) {
  BridgeHost h;
  // Channels narrow as (c × 255 + 16384) >> 15.
  struct Case {
    bool deep;
    PF_Pixel16 deep_pixel;
    PF_Pixel narrow_pixel, expected;
  };
  const Case cases[] = {
      {false, {}, {200, 10, 128, 255}, {200, 10, 128, 255}},
      {true, {32768, 16448, 129, 64}, {}, {255, 128, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deep ? "16-bit layer" : "8-bit layer");
    host::World layer;
    ASSERT_EQ(layer.Allocate(3, 3, c.deep, true), PF_Err_NONE);
    if (c.deep)
      layer.At<PF_Pixel16>(1, 1) = c.deep_pixel;
    else
      layer.At<PF_Pixel>(1, 1) = c.narrow_pixel;
    PF_Pixel out{};
    ASSERT_EQ(gridfx::sample_8bit(&h.in_data, 1 << 16, 1 << 16, &layer.Def(), &out), PF_Err_NONE);
    EXPECT_EQ(out.alpha, c.expected.alpha);
    EXPECT_EQ(out.red, c.expected.red);
    EXPECT_EQ(out.green, c.expected.green);
    EXPECT_EQ(out.blue, c.expected.blue);
  }
}

}  // namespace
