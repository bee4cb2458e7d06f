// The image tools' per-pixel blends against hand-computed pixels, and WorldTransfer's use of
// the host's transfer_rect.
#include <gtest/gtest.h>

#include <cmath>

#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/pixels/pixel_blend.h"
#include "imagefx/common/worlds/world_transfer.h"
#include "test_world.h"

namespace {

TEST(PixelBlend, PremultiplyOverBlack) {
  // Fields run alpha, red, green, blue, and the result's alpha is full. With alpha 128, red 255
  // gives 255·128 >> 8 = 127 and green 100 gives 50.
  struct Case8 {
    PF_Pixel in, out;
  } cases8[] = {
      {{128, 255, 100, 0}, {255, 127, 50, 0}},  // (c × a) >> 8
      {{255, 255, 255, 255}, {255, 254, 254, 254}},  // the 8-bit form divides by 256
      {{0, 200, 200, 200}, {255, 0, 0, 0}},
  };
  for (const Case8& c : cases8) EXPECT_TRUE(SamePixel(Premultiply8(c.in), c.out)) << int(c.in.alpha);
  // The 16-bit form divides by 32768, its own full scale: 1000 at half alpha becomes 500. At full
  // alpha the colours therefore come back unchanged, unlike in the 8-bit form.
  EXPECT_TRUE(SamePixel(Premultiply16(PF_Pixel16{16384, 32768, 1000, 0}), PF_Pixel16{32768, 16384, 500, 0}));
  EXPECT_TRUE(SamePixel(Premultiply16(PF_Pixel16{32768, 32768, 7, 1}), PF_Pixel16{32768, 32768, 7, 1}));
}

TEST(PixelBlend, MixByAmount) {
  const PF_Pixel from{255, 255, 0, 100}, to{0, 0, 255, 200};
  // The weights add up to 255 but the shift divides by 256, so even an unmixed channel loses a
  // little: 255·255 >> 8 = 254 and 100·255 >> 8 = 99.
  EXPECT_TRUE(SamePixel(Blend8(from, to, 0), PF_Pixel{254, 254, 0, 99}));     // neither end exact
  EXPECT_TRUE(SamePixel(Blend8(from, to, 255), PF_Pixel{0, 0, 254, 199}));
  EXPECT_TRUE(SamePixel(Blend8(from, to, 128), PF_Pixel{126, 126, 127, 149}));  // (to·128 + from·127) >> 8
  EXPECT_TRUE(SamePixel(Blend8(from, to, 999), Blend8(from, to, 255)));          // held at the end

  const PF_Pixel16 f16{32768, 100, 20000, 0}, t16{0, 32768, 0, 12345};
  EXPECT_TRUE(SamePixel(Blend16(f16, t16, 0), f16));
  EXPECT_TRUE(SamePixel(Blend16(f16, t16, 32768), t16));
  // 8192 is a quarter of 32768. Red is 100·¾ + 32768·¼ = 75 + 8192 = 8267, and blue is 12345 / 4
  // cut down to 3086.
  EXPECT_TRUE(SamePixel(Blend16(f16, t16, 8192), PF_Pixel16{24576, 8267, 15000, 3086}));
  EXPECT_TRUE(SamePixel(Blend16(f16, t16, -5), f16));
}

// A transfer_rect that records its call.
struct TransferCall {
  int calls = 0;
  // The numbers start at −1 because several expected values are 0; a field that was not recorded
  // then cannot pass as correct.
  PF_Quality quality = -1;
  A_long m_flags = -1, field = -1, dest_x = -1, dest_y = -1;
  const PF_Rect* rect = nullptr;
  const PF_EffectWorld *src = nullptr, *mask = nullptr;
  PF_EffectWorld* dst = nullptr;
  PF_CompositeMode comp{};
  // The one field that is not recorded: a test sets it beforehand to choose what the fake host
  // returns.
  PF_Err answer = PF_Err_NONE;
};
// transfer_rect is a plain function pointer and cannot carry the fixture with it, so the recorder
// finds its target here. It must be set before any transfer.
TransferCall* g_call = nullptr;

PF_Err RecordTransfer(PF_ProgPtr, PF_Quality quality, A_long m_flags, A_long field, const PF_Rect* rect,
                      const PF_EffectWorld* src, const PF_CompositeMode* comp, const PF_EffectWorld* mask,
                      A_long dest_x, A_long dest_y, PF_EffectWorld* dst) {
  TransferCall& c = *g_call;
  ++c.calls;
  c.quality = quality;
  c.m_flags = m_flags;
  c.field = field;
  c.rect = rect;
  c.src = src;
  // Copied by value, since the caller's structure may be gone when the test reads it. The worlds,
  // mask and rectangle are kept as pointers because the tests compare their identity.
  c.comp = *comp;
  c.mask = mask;
  c.dest_x = dest_x;
  c.dest_y = dest_y;
  c.dst = dst;
  return c.answer;
}

class WorldTransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_call = &call;
    utils.transfer_rect = RecordTransfer;
    in.utils = &utils;
  }
  // The target is a member of the fixture, so the global must not outlive it.
  void TearDown() override { g_call = nullptr; }
  TransferCall call;
  PF_UtilCallbacks utils{};
  PF_InData in{};
};

TEST_F(WorldTransferTest, OpacityFromTheShareLeftShowing) {
  // Opacity is 1 − t of full scale: t = 0.25 gives 0.75·255 = 191.25, cut to 191, or 24576 of
  // 32768. Values outside 0 to 1 are held at the nearer end, and NaN acts like 0, which is fully
  // opaque.
  struct Case {
    bool deep;
    double t;
    int opacity;
  } cases[] = {
      {false, 0.25, 191}, {true, 0.25, 24576}, {false, 0.0, 255}, {true, 0.0, 32768},
      {false, 1.0, 0},    {false, -3.0, 255},  {true, 7.0, 0},    {false, std::nan(""), 255},
  };
  TestWorld<PF_Pixel> a8(4, 3), b8(4, 3);
  TestWorld<PF_Pixel16> a16(4, 3), b16(4, 3);
  for (const Case& c : cases) {
    // Clears the previous case, so the call count of 1 and the zero in the unused opacity field
    // belong to this transfer.
    call = TransferCall{};
    if (c.deep)
      WorldTransfer(&in, a16.Def(), b16.Def(), c.t, PF_Xfer_MULTIPLY, PF_Quality_LO, nullptr);
    else
      WorldTransfer(&in, a8.Def(), b8.Def(), c.t, PF_Xfer_MULTIPLY, PF_Quality_LO, nullptr);
    ASSERT_EQ(call.calls, 1);
    EXPECT_EQ(c.deep ? call.comp.opacity_16 : call.comp.opacity, c.opacity) << c.t;
    EXPECT_EQ(c.deep ? call.comp.opacity : call.comp.opacity_16, 0) << "only the source's depth is filled";
    EXPECT_EQ(call.comp.xfer, PF_Xfer_MULTIPLY);
    EXPECT_EQ(call.comp.rand_seed, 0);
    EXPECT_FALSE(call.comp.rgb_only);
    EXPECT_EQ(call.m_flags, PF_MF_Alpha_STRAIGHT);
    EXPECT_EQ(call.field, PF_Field_FRAME);
    EXPECT_EQ(call.quality, PF_Quality_LO);
    EXPECT_EQ(call.mask, nullptr);
    EXPECT_EQ(call.rect, nullptr);
    EXPECT_EQ(call.dest_x, 0);
    EXPECT_EQ(call.dest_y, 0);
  }
}

TEST_F(WorldTransferTest, RectPlacesTheTransferAndNormalIsSentAsInFront) {
  TestWorld<PF_Pixel> a(6, 5), b(6, 5);
  // The order is left, top, right, bottom. The destination takes the left and top, 2 and 1, so the
  // pixels land at the place they came from.
  const PF_Rect rect{2, 1, 5, 4};
  WorldTransfer(&in, a.Def(), b.Def(), 0.0, PF_Xfer_NONE, PF_Quality_HI, &rect);
  ASSERT_EQ(call.calls, 1);
  EXPECT_EQ(call.rect, &rect);
  EXPECT_EQ(call.dest_x, 2);
  EXPECT_EQ(call.dest_y, 1);
  EXPECT_EQ(call.src, a.Def());
  EXPECT_EQ(call.dst, b.Def());
  // PF_Xfer_NONE, the mode behind "Normal", is replaced before the host sees it.
  EXPECT_EQ(call.comp.xfer, PF_Xfer_IN_FRONT);
}

TEST_F(WorldTransferTest, Failures) {
  // The first two worlds have equally many pixels, so width and height must be compared separately
  // to tell them apart.
  TestWorld<PF_Pixel> wide(100, 50), tall(50, 100), same(100, 50);
  try {
    WorldTransfer(&in, wide.Def(), tall.Def(), 0.0, PF_Xfer_ADD, PF_Quality_HI, nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const AEException& e) {
    EXPECT_EQ(e.code, 1);
    EXPECT_STREQ(e.message, "Worlds do not have the same dimensions.  Cannot do transfer");
  }
  EXPECT_EQ(call.calls, 0) << "the host is not asked";

  // The host's own error code must reach the caller as the exception's code, unlike the size
  // mismatch above, which uses 1.
  call.answer = PF_Err_OUT_OF_MEMORY;
  try {
    WorldTransfer(&in, wide.Def(), same.Def(), 0.0, PF_Xfer_ADD, PF_Quality_HI, nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const AEException& e) {
    EXPECT_EQ(e.code, PF_Err_OUT_OF_MEMORY);
    EXPECT_STREQ(e.message, "AEWorld Transfer no worky!! :(");
  }
}

}  // namespace
