// The tiling record, the fade tables, the seam blend and the pattern function, on worlds of
// a fake host: the periods and overlaps, the blend's ends and halves, dissolve taking one
// copy or the other, repetition, mirroring, negative offsets, and tiles without pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "fake_in_data.h"
#include "imagefx/Mosavel/ae_rendering_global_data.h"
#include "imagefx/Mosavel/fade_table.h"
#include "imagefx/common/pixels/pixel_blend.h"
#include "imagefx/Mosavel/seam_tiling.h"
#include "imagefx/Mosavel/tiling_data.h"
#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/pixels/pixel_traits.h"

namespace {

bool Same(const PF_Pixel& a, const PF_Pixel& b) {
  return a.alpha == b.alpha && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// A tile whose pixel (x, y) is {255, x, y, 7}.
struct Tile {
  Tile(FakeHost& host, A_long w, A_long h) : host_(host) {
    host.utils.new_world(nullptr, w, h, PF_NewWorldFlag_NONE, &world);
    for (A_long y = 0; y < h; ++y)
      for (A_long x = 0; x < w; ++x)
        WorldRow<PF_Pixel>(&world, y)[x] = PF_Pixel{255, static_cast<A_u_char>(x), static_cast<A_u_char>(y), 7};
  }
  ~Tile() { host_.utils.dispose_world(nullptr, &world); }
  FakeHost& host_;
  PF_EffectWorld world{};
};

PF_Pixel TileAt(A_long x, A_long y) { return PF_Pixel{255, static_cast<A_u_char>(x), static_cast<A_u_char>(y), 7}; }

TEST(FadeTable, LinearAndSmoothEntries) {
  Array1D<std::int32_t> linear = MakeFadeTable(4, kLinearFade, 255);
  ASSERT_EQ(linear.Count(), 4);
  EXPECT_EQ(std::vector<std::int32_t>(linear.Data(), linear.Data() + 4), (std::vector<std::int32_t>{0, 64, 128, 191}));
  for (std::int32_t scale : {255, 32768}) {
    Array1D<std::int32_t> smooth = MakeFadeTable(10, kSmoothFade, scale);
    EXPECT_EQ(smooth.At(0), 0);
    EXPECT_NEAR(smooth.At(5), scale / 2.0, 1);  // cos(1.5π) = 0: half way
    for (int i = 1; i < 10; ++i) EXPECT_GE(smooth.At(i), smooth.At(i - 1));
    EXPECT_LT(smooth.At(9), scale);  // the neighbour always shows a little inside the band
  }
  EXPECT_EQ(MakeFadeTable(0, kLinearFade, 255).Count(), 0);
}

TEST(TilingData, PeriodsOverlapsAndOffsets) {
  FakeHost host;
  struct Case {
    A_long w, h;
    double tb, lr;
    A_long px, py;
  } cases[] = {
      {320, 240, 0.5, 0.5, 240, 180},  // default 50 %: a quarter of the tile overlaps
      {100, 60, 1.0, 1.0, 50, 30},     // 100 %: half the tile
      {100, 60, 0.0, 0.0, 100, 60},    // 0 %: the tiles abut
      {1, 1, 1.0, 1.0, 1, 1},          // a one-pixel tile keeps a period of 1
      {3, 2, 2.5, -1.0, 3, 1},         // fractions outside 0..1 are brought into range
  };
  for (const Case& c : cases) {
    Tile tile(host, c.w, c.h);
    TilingSettings s;
    s.blend_tb = c.tb;
    s.blend_lr = c.lr;
    TilingData d(&host.in_data, &tile.world, s);
    EXPECT_EQ(d.period_x, c.px) << c.w << "x" << c.h;
    EXPECT_EQ(d.period_y, c.py) << c.w << "x" << c.h;
    EXPECT_EQ(d.fade8_x.Count(), c.w - c.px);
    EXPECT_EQ(d.fade16_y.Count(), c.h - c.py);
  }
  Tile tile(host, 10, 10);
  TilingSettings s;
  s.offset_x = -3;
  s.offset_y = 5;
  host.in_data.downsample_x = {1, 2};
  TilingData d(&host.in_data, &tile.world, s);
  EXPECT_EQ(d.pixel_offset_x, -1);  // trunc(−1.5 + 0.5)
  EXPECT_EQ(d.pixel_offset_y, 5);
}

TEST(SeamBlend, EndsNormalDissolveAndHostModes) {
  FakeHost host;
  FakeHost::transfers = 0;
  AERenderingGlobalData data(&host.in_data);
  const PF_Pixel a{255, 200, 0, 100}, b{255, 0, 200, 50};
  EXPECT_TRUE(Same(data.SeamBlend(a, b, 0, PF_Xfer_NONE), a));
  EXPECT_TRUE(Same(data.SeamBlend(a, b, 255, PF_Xfer_MULTIPLY), b));
  EXPECT_TRUE(Same(data.SeamBlend(a, b, 100, PF_Xfer_NONE), BlendPixel(a, b, 100)));
  std::set<int> picked;
  for (int i = 0; i < 200; ++i) {
    PF_Pixel p = data.SeamBlend(a, b, 128, PF_Xfer_DISSOLVE);
    ASSERT_TRUE(Same(p, a) || Same(p, b));
    picked.insert(p.red);
  }
  EXPECT_EQ(picked.size(), 2u);
  EXPECT_EQ(data.WorldsMade(), 0);  // "Normal" and dissolve never need the host
  EXPECT_EQ(FakeHost::transfers, 0);

  // Another mode: A towards the host's T over the first half, T towards B over the second.
  const PF_Pixel t = FakeHost::transfer_result8;
  EXPECT_TRUE(Same(data.SeamBlend(a, b, 60, PF_Xfer_MULTIPLY), BlendPixel(a, t, 120)));
  EXPECT_TRUE(Same(data.SeamBlend(a, b, 200, PF_Xfer_MULTIPLY), BlendPixel(t, b, 146)));
  const PF_Pixel16 a16{32768, 30000, 0, 100}, b16{32768, 0, 30000, 50};
  const PF_Pixel16 t16 = FakeHost::transfer_result16;
  PF_Pixel16 lo = data.SeamBlend(a16, b16, 10000, PF_Xfer_SCREEN), want_lo = BlendPixel(a16, t16, 20000);
  PF_Pixel16 hi = data.SeamBlend(a16, b16, 20000, PF_Xfer_SCREEN), want_hi = BlendPixel(t16, b16, 7232);
  EXPECT_EQ(lo.red, want_lo.red);
  EXPECT_EQ(hi.green, want_hi.green);
  EXPECT_EQ(data.WorldsMade(), 4);
  EXPECT_EQ(FakeHost::transfers, 4);

  FakeHost::transfer_error = 7;
  try {
    data.SeamBlend(a, b, 60, PF_Xfer_MULTIPLY);
    ADD_FAILURE() << "a host failure must not pass as a blend";
  } catch (const AEException& e) {
    EXPECT_EQ(e.code, 7);
  }
  FakeHost::transfer_error = PF_Err_NONE;
  data.ReleaseWorlds();
  EXPECT_EQ(FakeHost::live_worlds, 0);
}

TEST(SeamBlend, DissolveRepeatsForTheSeed) {
  FakeHost host;
  const PF_Pixel a{255, 1, 1, 1}, b{255, 2, 2, 2};
  auto run = [&] {
    AERenderingGlobalData data(&host.in_data);
    std::vector<int> picks;
    for (int i = 0; i < 64; ++i) picks.push_back(data.SeamBlend(a, b, 100, PF_Xfer_DISSOLVE).red);
    return picks;
  };
  EXPECT_EQ(run(), run());
}

// Pattern pixels of a 10 × 8 tile against the tile itself.
TEST(PatternPixel, RepeatReflectAndNegativeOffsets) {
  FakeHost host;
  Tile tile(host, 10, 8);
  PF_Pixel probe{};
  {
    TilingSettings s;  // repeat, blend 0 %: plain repetition
    s.blend_tb = s.blend_lr = 0;
    TilingData d(&host.in_data, &tile.world, s);
    for (A_long y = -20; y < 20; ++y)
      for (A_long x = -25; x < 25; ++x)
        ASSERT_TRUE(Same(PatternPixel(d, x, y, probe), TileAt(((x % 10) + 10) % 10, ((y % 8) + 8) % 8)))
            << x << "," << y;
  }
  {
    TilingSettings s;  // reflect, blend 0 %: odd copies mirrored
    s.arrangement = kReflect;
    s.blend_tb = s.blend_lr = 0;
    TilingData d(&host.in_data, &tile.world, s);
    EXPECT_TRUE(Same(PatternPixel(d, 10, 0, probe), TileAt(9, 0)));   // copy 1 starts mirrored
    EXPECT_TRUE(Same(PatternPixel(d, 9, 0, probe), TileAt(9, 0)));    // and meets copy 0 without a seam
    EXPECT_TRUE(Same(PatternPixel(d, -1, 0, probe), TileAt(0, 0)));   // copy −1 is mirrored like copy 1
    EXPECT_TRUE(Same(PatternPixel(d, -10, 0, probe), TileAt(9, 0)));
    EXPECT_TRUE(Same(PatternPixel(d, 3, 8, probe), TileAt(3, 7)));    // row copy 1 mirrored
    EXPECT_TRUE(Same(PatternPixel(d, 12, 9, probe), TileAt(7, 6)));
  }
  {
    // Offsets move the pattern by trunc(offset + 0.5) pixels: −7 by −6, as stored projects
    // were drawn.
    TilingSettings s;
    s.blend_tb = s.blend_lr = 0.4;
    s.offset_x = -7;
    s.offset_y = 3;
    TilingData shifted(&host.in_data, &tile.world, s);
    EXPECT_EQ(shifted.pixel_offset_x, -6);
    s.offset_x = 0;
    s.offset_y = 0;
    TilingData plain(&host.in_data, &tile.world, s);
    for (A_long y = 0; y < 16; ++y)
      for (A_long x = 10; x < 30; ++x)
        ASSERT_TRUE(Same(PatternPixel(shifted, x, y, probe), PatternPixel(plain, x - 6, y + 3, probe)));
  }
}

TEST(PatternPixel, SeamStartsBeyondThePeriodAndFadesIntoTheCopy) {
  FakeHost host;
  Tile tile(host, 10, 8);
  TilingSettings s;
  s.blend_lr = 0.8;  // overlap 4, period 6
  s.blend_tb = 0;
  TilingData d(&host.in_data, &tile.world, s);
  ASSERT_EQ(d.period_x, 6);
  PF_Pixel probe{};
  // Column 6 starts copy 1: all neighbour (tile column 6), fading to copy 1's own columns.
  EXPECT_TRUE(Same(PatternPixel(d, 6, 2, probe), TileAt(6, 2)));
  EXPECT_EQ(PatternPixel(d, 8, 2, probe).red, BlendPixel(TileAt(8, 2), TileAt(2, 2), 128).red);
  EXPECT_TRUE(Same(PatternPixel(d, 5, 2, probe), TileAt(5, 2)));
  EXPECT_TRUE(Same(PatternPixel(d, 10, 2, probe), TileAt(4, 2)));
}

TEST(PatternPixel, TileWithoutPixelsLeavesTheOutput) {
  FakeHost host;
  PF_EffectWorld empty{};
  empty.width = 0;
  empty.height = 5;
  empty.data = &empty;  // a zero-sized world with a data pointer
  for (PF_EffectWorld* w : {&empty, static_cast<PF_EffectWorld*>(nullptr)}) {
    TilingData d(&host.in_data, w, TilingSettings{});
    EXPECT_FALSE(d.HasTile());
    PF_Pixel out{1, 2, 3, 4};
    EXPECT_EQ(PatternPixel8(&d, 3, 3, nullptr, &out), PF_Err_NONE);
    EXPECT_TRUE(Same(out, PF_Pixel{1, 2, 3, 4}));
  }
}

}  // namespace
