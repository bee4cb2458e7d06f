// Mosavel's rescaling and rotation on worlds of a fake host: the kernels, the edge modes,
// sizes that never reach 0, a wrapped rescale that keeps the tile seamless, nearest pixels,
// rotation by whole turns, and missing worlds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "fake_in_data.h"
#include "imagefx/Mosavel/filtered_rescale.h"
#include "imagefx/Mosavel/rotate_world.h"
#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/pixels/pixel_traits.h"

namespace {

TEST(FilterKernel, ValuesAndSupports) {
  struct Case {
    int filter;
    double x, value;
  } cases[] = {
      {kBilinear, 0, 1},      {kBilinear, 0.25, 0.75}, {kBilinear, 1, 0},     {kBicubic, 0, 0.75},
      {kBicubic, 0.5, 0.5},   {kBicubic, 1.5, 0},      {kLanczos, 0, 1},      {kLanczos, 1, 0},
      {kLanczos, 3, 0},       {kMitchell, 0, 16.0 / 18}, {kMitchell, 1, 1.0 / 18}, {kMitchell, 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(FilterKernel(c.filter, c.x), c.value, 1e-12) << c.filter << " at " << c.x;
    EXPECT_NEAR(FilterKernel(c.filter, -c.x), c.value, 1e-12) << c.filter << " at " << -c.x;
  }
  EXPECT_EQ(FilterSupport(kBilinear), 1);
  EXPECT_EQ(FilterSupport(kBicubic), 1.5);
  EXPECT_EQ(FilterSupport(kLanczos), 3);
  EXPECT_EQ(FilterSupport(kMitchell), 2);
}

TEST(MapEdgeTap, FourModes) {
  struct Case {
    A_long j;
    int edge;
    A_long mapped;
  } cases[] = {
      {-1, kEdgeNone, -1},   {5, kEdgeNone, -1},     {2, kEdgeNone, 2},     {-1, kEdgeReflect, 0},
      {-2, kEdgeReflect, 1}, {5, kEdgeReflect, 4},   {6, kEdgeReflect, 3},  {-3, kEdgeClamp, 0},
      {9, kEdgeClamp, 4},    {-1, kEdgeWrap, 4},     {5, kEdgeWrap, 0},     {-11, kEdgeWrap, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(MapEdgeTap(c.j, 5, c.edge), c.mapped) << c.j << " mode " << c.edge;
}

struct Source {
  explicit Source(FakeHost& h, A_long w, A_long height, bool deep = false) : host(h) {
    h.utils.new_world(nullptr, w, height, deep ? PF_NewWorldFlag_DEEP_PIXELS : 0, &world);
  }
  ~Source() { host.utils.dispose_world(nullptr, &world); }
  template <typename P>
  P& At(A_long x, A_long y) {
    return WorldRow<P>(&world, y)[x];
  }
  FakeHost& host;
  PF_EffectWorld world{};
};

TEST(Rescale, SizesNeverReachZero) {
  FakeHost host;
  Source src(host, 40, 3);
  for (int filter : {kNoFilter, kBilinear, kLanczos}) {
    AEWorld out(&host.in_data);
    RescaleByFactors(&host.in_data, out, &src.world, 0.01, 0.01, filter, kEdgeWrap);
    EXPECT_EQ(out.Width(), 1);
    EXPECT_EQ(out.Height(), 1);
    RescaleByFactors(&host.in_data, out, &src.world, 1.5, 2, filter, kEdgeReflect);
    EXPECT_EQ(out.Width(), 60);
    EXPECT_EQ(out.Height(), 6);
  }
  EXPECT_EQ(FakeHost::live_worlds, 1);  // only the source
  AEWorld out(&host.in_data);
  PF_EffectWorld empty{};
  EXPECT_THROW(RescaleToSize(&host.in_data, out, &empty, 4, 4, kBilinear, kEdgeNone), AEException);
}

// A column ramp scaled by 50 % with wrap: the first column mixes in the last ones, so the
// scaled tile still wraps round without a jump; without wrap it does not.
TEST(Rescale, WrapKeepsTheTileSeamless) {
  FakeHost host;
  Source src(host, 40, 4);
  for (A_long y = 0; y < 4; ++y)
    for (A_long x = 0; x < 40; ++x) src.At<PF_Pixel>(x, y) = PF_Pixel{255, static_cast<A_u_char>(x * 6), 0, 0};
  for (int filter : {kBilinear, kBicubic, kLanczos, kMitchell}) {
    AEWorld wrap(&host.in_data), none(&host.in_data);
    RescaleByFactors(&host.in_data, wrap, &src.world, 0.5, 1, filter, kEdgeWrap);
    RescaleByFactors(&host.in_data, none, &src.world, 0.5, 1, filter, kEdgeClamp);
    ASSERT_EQ(wrap.Width(), 20);
    const PF_Pixel first = WorldRow<PF_Pixel>(wrap.World(), 1)[0];
    const PF_Pixel clamped = WorldRow<PF_Pixel>(none.World(), 1)[0];
    EXPECT_GT(first.red, clamped.red + 20) << filter;  // the far edge's bright columns reach in
    EXPECT_EQ(first.alpha, 255) << filter;            // opaque taps give an opaque result
    // Away from the edges the scaled ramp keeps its level (column 10 covers source 20).
    const PF_Pixel mid = WorldRow<PF_Pixel>(wrap.World(), 1)[10];
    EXPECT_NEAR(mid.red, 120, 8) << filter;
  }
}

TEST(Rescale, MitchellAtHalfUsesTapsWithinFourPixels) {
  FakeHost host;
  Source src(host, 40, 1);
  // A single bright column at 20: destination 10 (centre 20) sees it; destinations more than
  // 4 source pixels away (≤ 7 or ≥ 13 in destination pixels) do not.
  src.At<PF_Pixel>(20, 0) = PF_Pixel{255, 255, 255, 255};
  AEWorld out(&host.in_data);
  RescaleByFactors(&host.in_data, out, &src.world, 0.5, 1, kMitchell, kEdgeNone);
  EXPECT_GT(WorldRow<PF_Pixel>(out.World(), 0)[10].red, 60);
  EXPECT_GT(WorldRow<PF_Pixel>(out.World(), 0)[9].red, 0);
  EXPECT_EQ(WorldRow<PF_Pixel>(out.World(), 0)[7].red, 0);
  EXPECT_EQ(WorldRow<PF_Pixel>(out.World(), 0)[13].red, 0);
}

TEST(Rescale, NearestPixelsInBothDepths) {
  FakeHost host;
  Source src8(host, 5, 3), src16(host, 5, 3, true);
  for (A_long y = 0; y < 3; ++y)
    for (A_long x = 0; x < 5; ++x) {
      src8.At<PF_Pixel>(x, y) = PF_Pixel{255, static_cast<A_u_char>(x), static_cast<A_u_char>(y), 0};
      src16.At<PF_Pixel16>(x, y) = PF_Pixel16{32768, static_cast<A_u_short>(x), static_cast<A_u_short>(y), 0};
    }
  AEWorld out8(&host.in_data), out16(&host.in_data);
  RescaleToSize(&host.in_data, out8, &src8.world, 9, 1, kNoFilter, kEdgeNone);
  RescaleToSize(&host.in_data, out16, &src16.world, 9, 1, kNoFilter, kEdgeNone);
  for (A_long x = 0; x < 9; ++x) {
    EXPECT_EQ(WorldRow<PF_Pixel>(out8.World(), 0)[x].red, (x + 1) / 2) << x;  // ends meet ends
    EXPECT_EQ(WorldRow<PF_Pixel>(out8.World(), 0)[x].green, 1);         // one row: the middle one
    EXPECT_EQ(WorldRow<PF_Pixel16>(out16.World(), 0)[x].red, (x + 1) / 2);
  }
  RescaleToSize(&host.in_data, out8, &src8.world, 1, 1, kNoFilter, kEdgeNone);
  EXPECT_EQ(WorldRow<PF_Pixel>(out8.World(), 0)[0].red, 0);  // 1 × 1: the first pixel
  EXPECT_EQ(WorldRow<PF_Pixel>(out8.World(), 0)[0].green, 0);
}

TEST(RotateWorld, MissingWorldsGiveOne) {
  FakeHost host;
  Source src(host, 4, 4);
  PF_EffectWorld empty{};
  EXPECT_EQ(RotateWorld(&host.in_data, nullptr, 10, &src.world), 1);
  EXPECT_EQ(RotateWorld(&host.in_data, &empty, 10, &src.world), 1);
  EXPECT_EQ(RotateWorld(&host.in_data, &src.world, 10, &empty), 1);
}

}  // namespace
