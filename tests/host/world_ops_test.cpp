// The host's world callbacks against hand-computed pixels: new and dispose, fill, copy,
// blend, a few transfer modes, transform_world, and point and area sampling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "host/host_state.h"
#include "host/pixel_math.h"
#include "host/transfer_modes.h"
#include "host/world.h"

namespace {

// Each test runs on a fresh fixture object, so it starts with a zeroed callback table that SetUp
// fills, and one test's changes to u_ cannot reach another. The fixture also takes the host's
// count of worlds before the test body and compares it afterwards, so a world left undisposed
// fails the test that made it.
class WorldOpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InstallWorldCallbacks(u_);
    host::InstallSamplingCallbacks(u_);
    worlds_before_ = host::State().accounting.worlds.load();
  }
  // Runs after the test body has returned, when the worlds its unique_ptrs held are already
  // destroyed. Only worlds still registered with the host can move the count.
  void TearDown() override { EXPECT_EQ(host::State().accounting.worlds.load(), worlds_before_); }

  // A host world of one colour.
  template <typename P>
  std::unique_ptr<host::World> Make(A_long w, A_long h, const P& p) {
    // The pixel type picks the depth: PF_Pixel16 is 8 bytes and gives a deep world, PF_Pixel is 4
    // and gives an 8-bit one. The allocation is checked with EXPECT because ASSERT needs a
    // function that returns void.
    auto world = std::make_unique<host::World>();
    EXPECT_EQ(world->Allocate(w, h, sizeof(P) == 8, true), PF_Err_NONE);
    for (A_long y = 0; y < h; ++y)
      for (A_long x = 0; x < w; ++x) world->At<P>(x, y) = p;
    return world;
  }

  PF_UtilCallbacks u_{};
  long worlds_before_ = 0;
};

template <typename P>
bool Same(const P& a, const P& b) {
  // Compares bytes, with no tolerance: a result that is off by one in a single channel counts as
  // different.
  return std::memcmp(&a, &b, sizeof a) == 0;
}
template <typename P>
::testing::AssertionResult Is(const P& got, const P& want) {
  if (Same(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got {" << got.alpha << "," << got.red << "," << got.green << ","
                                       << got.blue << "} want {" << want.alpha << "," << want.red << ","
                                       << want.green << "," << want.blue << "}";
}
::testing::AssertionResult Is(const PF_Pixel& got, const PF_Pixel& want) {
  // The 8-bit channels are widened unscaled so that a failure prints them as numbers; streamed as
  // unsigned chars they would come out as characters. Overload resolution prefers this
  // non-template version for PF_Pixel.
  return Is(PF_Pixel16{got.alpha, got.red, got.green, got.blue}, PF_Pixel16{want.alpha, want.red, want.green, want.blue});
}

TEST_F(WorldOpsTest, NewWorldFlagsAndDispose) {
  PF_EffectWorld deep{}, plain{};
  ASSERT_EQ(u_.new_world(nullptr, 3, 2, PF_NewWorldFlag_DEEP_PIXELS | PF_NewWorldFlag_CLEAR_PIXELS, &deep), 0);
  ASSERT_EQ(u_.new_world(nullptr, 3, 2, PF_NewWorldFlag_NONE, &plain), 0);
  EXPECT_EQ(host::State().accounting.worlds.load(), worlds_before_ + 2);
  EXPECT_EQ(deep.world_flags, PF_WorldFlag_DEEP | PF_WorldFlag_WRITEABLE);
  EXPECT_EQ(plain.world_flags, PF_WorldFlag_WRITEABLE);
  // Three 8-bit pixels need 12 bytes, and the host must use more per row. Code that walks a world
  // as if its rows were packed then lands on wrong pixels, so step by rowbytes.
  EXPECT_GT(plain.rowbytes, 3 * 4);
  EXPECT_TRUE(Is(static_cast<PF_Pixel16*>(deep.data)[2], PF_Pixel16{0, 0, 0, 0}));
  // Not cleared: a poison pattern, not transparent black.
  EXPECT_NE(static_cast<PF_Pixel*>(plain.data)[0].alpha, 0);
  EXPECT_EQ(u_.dispose_world(nullptr, &deep), 0);
  EXPECT_EQ(u_.dispose_world(nullptr, &plain), 0);
  EXPECT_EQ(plain.data, nullptr);
  // A world the effect did not make (a layer, say) is refused.
  auto layer = Make(2, 2, PF_Pixel{255, 1, 2, 3});
  // A plain struct copy that shares the layer's pixel pointer. Refusing it matters because the
  // layer still owns those pixels and frees them itself.
  PF_EffectWorld copy = layer->Def();
  EXPECT_NE(u_.dispose_world(nullptr, &copy), 0);
  EXPECT_NE(layer->Def().data, nullptr);
}

TEST_F(WorldOpsTest, FillIsRightAndBottomExclusiveAndWidensOnDeepWorlds) {
  auto w = Make(4, 3, PF_Pixel{0, 0, 0, 0});
  PF_Pixel red{255, 200, 0, 0};
  // The order is left, top, right, bottom. This covers x = 1 and 2 and, after clipping to the
  // height of 3, y = 1 and 2: four red pixels.
  PF_Rect r{1, 1, 3, 9};  // bottom beyond the world: clipped
  ASSERT_EQ(u_.fill(nullptr, &red, &r, &w->Def()), 0);
  for (A_long y = 0; y < 3; ++y)
    for (A_long x = 0; x < 4; ++x)
      EXPECT_TRUE(Is(w->At<PF_Pixel>(x, y), (x >= 1 && x < 3 && y >= 1) ? red : PF_Pixel{0, 0, 0, 0})) << x << y;
  auto deep = Make(2, 1, PF_Pixel16{1, 1, 1, 1});
  // Fill colours are 8-bit even for a deep world, and each channel is scaled by 32768 / 255 and
  // rounded: 128 gives 16448.25, so 16448, and 1 gives 128.5, so 129. A null rectangle means the
  // whole world, and a null colour means transparent black.
  PF_Pixel c{255, 128, 1, 0};
  ASSERT_EQ(u_.fill(nullptr, &c, nullptr, &deep->Def()), 0);
  EXPECT_TRUE(Is(deep->At<PF_Pixel16>(1, 0), PF_Pixel16{32768, 16448, 129, 0}));
  ASSERT_EQ(u_.fill(nullptr, nullptr, nullptr, &deep->Def()), 0);
  EXPECT_TRUE(Is(deep->At<PF_Pixel16>(0, 0), PF_Pixel16{0, 0, 0, 0}));
  // Transparent black over part of a deep world leaves the rest.
  auto part = Make(3, 2, PF_Pixel16{7, 7, 7, 7});
  PF_Rect middle{1, 0, 2, 2};
  ASSERT_EQ(u_.fill(nullptr, nullptr, &middle, &part->Def()), 0);
  for (A_long y = 0; y < 2; ++y)
    for (A_long x = 0; x < 3; ++x)
      EXPECT_TRUE(Is(part->At<PF_Pixel16>(x, y), x == 1 ? PF_Pixel16{0, 0, 0, 0} : PF_Pixel16{7, 7, 7, 7})) << x << y;
}

TEST_F(WorldOpsTest, CopyMovesARectangleAndClips) {
  auto src = Make(4, 4, PF_Pixel{255, 0, 0, 0});
  src->At<PF_Pixel>(1, 1) = {255, 11, 0, 0};
  src->At<PF_Pixel>(2, 1) = {255, 21, 0, 0};
  auto dst = Make(3, 3, PF_Pixel{0, 0, 0, 0});
  // Source (1, 1) goes to (2, 0). Source (2, 1) would go to (3, 0), beyond a destination 3 wide,
  // and is dropped without an error.
  PF_Rect from{1, 1, 3, 2}, to{2, 0, 4, 1};  // 2 × 1, the second pixel lands outside
  ASSERT_EQ(u_.copy(nullptr, &src->Def(), &dst->Def(), &from, &to), 0);
  EXPECT_TRUE(Is(dst->At<PF_Pixel>(2, 0), PF_Pixel{255, 11, 0, 0}));
  EXPECT_TRUE(Is(dst->At<PF_Pixel>(1, 0), PF_Pixel{0, 0, 0, 0}));
  auto deep = Make(3, 3, PF_Pixel16{});
  // Copy does not convert between depths: an 8-bit source with a deep destination returns an
  // error.
  EXPECT_NE(u_.copy(nullptr, &src->Def(), &deep->Def(), nullptr, nullptr), 0);
}

TEST_F(WorldOpsTest, BlendMixesByTheRatio) {
  // The ratio is the weight of the second world, so 0 would give all of a. The output is also the
  // first input, which checks that blending in place works. The results round to nearest: 175.25
  // to 175, 63.75 to 64.
  auto a = Make(2, 1, PF_Pixel{255, 200, 0, 100});
  auto b = Make(2, 1, PF_Pixel{0, 101, 255, 100});
  // 0.25: 200·0.75 + 101·0.25 = 175.25; 255·0.25 = 63.75; alpha 255·0.75 = 191.25.
  ASSERT_EQ(u_.blend(nullptr, &a->Def(), &b->Def(), PF_Fixed_ONE / 4, &a->Def()), 0);
  EXPECT_TRUE(Is(a->At<PF_Pixel>(1, 0), PF_Pixel{191, 175, 64, 100}));
}

// One row of the table below: a mode and opacity (0..255) applied to a single source and
// destination pixel, with the straight-alpha result expected. The name only labels failures.
struct ModeCase {
  const char* name;
  PF_TransferMode mode;
  A_u_char opacity;
  PF_Pixel src, dst, want;
};

TEST_F(WorldOpsTest, TransferModesOnOpaquePixels) {
  // Both pixels are opaque, so most results follow from the channel formulas. For red, multiply
  // gives 200·100/255 = 78.4, so 78; screen gives 200 + 100 - 78.4 = 221.6, so 222; exclusion
  // gives 300 - 2·78.4 = 143.1, so 143; add stops at 255. Opacity 128 is 128/255, slightly over
  // one half, so red becomes 100 + 100·0.502 = 150.2, so 150.
  const PF_Pixel s{255, 200, 100, 50}, d{255, 100, 150, 200};
  const ModeCase cases[] = {
      {"copy", PF_Xfer_COPY, 255, s, d, s},
      {"in front", PF_Xfer_IN_FRONT, 255, s, d, s},
      {"behind", PF_Xfer_BEHIND, 255, s, d, d},
      {"add", PF_Xfer_ADD, 255, s, d, {255, 255, 250, 250}},
      {"multiply", PF_Xfer_MULTIPLY, 255, s, d, {255, 78, 59, 39}},
      {"screen", PF_Xfer_SCREEN, 255, s, d, {255, 222, 191, 211}},
      {"darken", PF_Xfer_DARKEN, 255, s, d, {255, 100, 100, 50}},
      {"lighten", PF_Xfer_LIGHTEN, 255, s, d, {255, 200, 150, 200}},
      {"difference", PF_Xfer_DIFFERENCE, 255, s, d, {255, 100, 50, 150}},
      {"exclusion", PF_Xfer_EXCLUSION, 255, s, d, {255, 143, 132, 172}},
      {"in front at half opacity", PF_Xfer_IN_FRONT, 128, s, d, {255, 150, 125, 125}},
      {"in front over transparent", PF_Xfer_IN_FRONT, 255, {128, 200, 100, 50}, {0, 0, 0, 0}, {128, 200, 100, 50}},
      {"multiply alpha", PF_Xfer_MULTIPLY_ALPHA, 255, {51, 0, 0, 0}, d, {51, 100, 150, 200}},
  };
  for (const ModeCase& c : cases) {
    auto src = Make(1, 1, c.src);
    auto dst = Make(1, 1, c.dst);
    PF_CompositeMode comp{c.mode, 0, c.opacity, false, 0};
    ASSERT_EQ(u_.transfer_rect(nullptr, PF_Quality_HI, PF_MF_Alpha_STRAIGHT, 0, nullptr, &src->Def(), &comp,
                               nullptr, 0, 0, &dst->Def()),
              0)
        << c.name;
    EXPECT_TRUE(Is(dst->At<PF_Pixel>(0, 0), c.want)) << c.name;
  }
}

TEST_F(WorldOpsTest, TransferClipsPlacesAndKeepsPremultipliedPixels) {
  // Placed at (2, -1), the 2 x 2 source has only its pixel (0, 1) inside the destination, at (2,
  // 0). Its colour must come through unchanged under the premultiplied alpha setting, and the
  // other eight pixels must stay untouched.
  auto src = Make(2, 2, PF_Pixel{128, 64, 64, 64});
  auto dst = Make(3, 3, PF_Pixel{0, 0, 0, 0});
  PF_CompositeMode comp{PF_Xfer_IN_FRONT, 0, 255, false, 0};
  ASSERT_EQ(u_.transfer_rect(nullptr, PF_Quality_HI, PF_MF_Alpha_PREMUL, 0, nullptr, &src->Def(), &comp, nullptr, 2,
                             -1, &dst->Def()),
            0);
  for (A_long y = 0; y < 3; ++y)
    for (A_long x = 0; x < 3; ++x)
      EXPECT_TRUE(Is(dst->At<PF_Pixel>(x, y), (x == 2 && y == 0) ? PF_Pixel{128, 64, 64, 64} : PF_Pixel{0, 0, 0, 0}))
          << x << y;
  // A transfer mode the host does not know must return an error rather than fall back to another
  // mode.
  PF_CompositeMode bad{99, 0, 255, false, 0};
  EXPECT_NE(u_.transfer_rect(nullptr, 0, 1, 0, nullptr, &src->Def(), &bad, nullptr, 0, 0, &dst->Def()), 0);
}

TEST_F(WorldOpsTest, TransferMultiplyIn16Bits) {
  auto src = Make(1, 1, PF_Pixel16{32768, 16384, 32768, 0});
  auto dst = Make(1, 1, PF_Pixel16{32768, 16384, 8192, 32768});
  // Deep worlds take their opacity from the last field, 0..32768. The 8-bit opacity is 0 here, so
  // reading the wrong field would make the source vanish. Full scale is 32768: red is
  // 16384·16384/32768 = 8192.
  PF_CompositeMode comp{PF_Xfer_MULTIPLY, 0, 0, false, 32768};
  ASSERT_EQ(u_.transfer_rect(nullptr, 1, PF_MF_Alpha_STRAIGHT, 0, nullptr, &src->Def(), &comp, nullptr, 0, 0,
                             &dst->Def()),
            0);
  EXPECT_TRUE(Is(dst->At<PF_Pixel16>(0, 0), PF_Pixel16{32768, 8192, 8192, 0}));
}

TEST_F(WorldOpsTest, TransformTranslatesAndResamplesBilinearly) {
  auto src = Make(2, 1, PF_Pixel{255, 0, 0, 0});
  src->At<PF_Pixel>(1, 0) = {255, 255, 255, 255};
  auto dst = Make(4, 2, PF_Pixel{0, 0, 0, 0});
  PF_CompositeMode comp{PF_Xfer_IN_FRONT, 0, 255, false, 0};
  // Scale x by 2: destination x = 1 sees source x = 0.5, halfway between black and white.
  PF_FloatMatrix scale{{{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  // The true after the matrix count says that the matrix maps source to destination; the reference
  // tests further down pass false with a matrix that runs the other way. Points are row vectors,
  // so a translation sits in the third row.
  ASSERT_EQ(u_.transform_world(nullptr, 1, PF_MF_Alpha_STRAIGHT, 0, &src->Def(), &comp, nullptr, &scale, 1, true,
                               nullptr, &dst->Def()),
            0);
  EXPECT_TRUE(Is(dst->At<PF_Pixel>(0, 0), PF_Pixel{255, 0, 0, 0}));
  EXPECT_TRUE(Is(dst->At<PF_Pixel>(1, 0), PF_Pixel{255, 128, 128, 128}));
  EXPECT_TRUE(Is(dst->At<PF_Pixel>(2, 0), PF_Pixel{255, 255, 255, 255}));
  EXPECT_TRUE(Is(dst->At<PF_Pixel>(0, 1), PF_Pixel{0, 0, 0, 0}));
  // Translate by (2, 1) into a 1 × 1 destination rectangle.
  auto moved = Make(4, 2, PF_Pixel{0, 0, 0, 0});
  PF_FloatMatrix shift{{{1, 0, 0}, {0, 1, 0}, {2, 1, 1}}};
  // The shift takes source (0, 0) to (2, 1) and (1, 0) to (3, 1). The rectangle admits only (3,
  // 1), so the opaque black pixel meant for (2, 1) must not be written.
  PF_Rect only{3, 1, 4, 2};
  ASSERT_EQ(u_.transform_world(nullptr, 1, 0, 0, &src->Def(), &comp, nullptr, &shift, 1, true, &only, &moved->Def()),
            0);
  EXPECT_TRUE(Is(moved->At<PF_Pixel>(3, 1), PF_Pixel{255, 255, 255, 255}));
  EXPECT_TRUE(Is(moved->At<PF_Pixel>(2, 1), PF_Pixel{0, 0, 0, 0}));
}

TEST_F(WorldOpsTest, PointSamplingAtCentresAndBetween) {
  auto w = Make(2, 1, PF_Pixel{255, 200, 40, 0});
  w->At<PF_Pixel>(1, 0) = {0, 0, 0, 0};
  // Whole coordinates are pixel centres, so (0, 0) returns pixel 0 exactly and x = -1 is a full
  // pixel outside, which reads as transparent black. Colours are averaged by alpha: halfway, alpha
  // is 127.5, so 128, while red stays 200 because the transparent neighbour has no weight. A null
  // source is an error.
  PF_SampPB pb{};
  pb.src = &w->Def();
  PF_Pixel out{};
  ASSERT_EQ(u_.subpixel_sample(nullptr, 0, 0, &pb, &out), 0);
  EXPECT_TRUE(Is(out, PF_Pixel{255, 200, 40, 0}));
  // Halfway to a transparent pixel: half the alpha, the colour not darkened.
  ASSERT_EQ(u_.subpixel_sample(nullptr, PF_Fixed_ONE / 2, 0, &pb, &out), 0);
  EXPECT_TRUE(Is(out, PF_Pixel{128, 200, 40, 0}));
  ASSERT_EQ(u_.subpixel_sample(nullptr, -PF_Fixed_ONE, 0, &pb, &out), 0);
  EXPECT_TRUE(Is(out, PF_Pixel{0, 0, 0, 0}));
  pb.src = nullptr;
  EXPECT_NE(u_.subpixel_sample(nullptr, 0, 0, &pb, &out), 0);
}

TEST_F(WorldOpsTest, AreaSamplingAveragesTheBox) {
  auto w = Make(3, 1, PF_Pixel16{32768, 0, 0, 0});
  w->At<PF_Pixel16>(1, 0) = {32768, 32768, 32768, 32768};
  PF_SampPB pb{};
  pb.src = &w->Def();
  PF_Pixel16 out{};
  // Radius ½ around a centre: that pixel alone.
  pb.x_radius = pb.y_radius = PF_Fixed_ONE / 2;
  ASSERT_EQ(u_.area_sample16(nullptr, PF_Fixed_ONE, 0, &pb, &out), 0);
  EXPECT_TRUE(Is(out, PF_Pixel16{32768, 32768, 32768, 32768}));
  // Radius 1 in x: ¼ black, ½ white, ¼ black.
  pb.x_radius = PF_Fixed_ONE;
  ASSERT_EQ(u_.area_sample16(nullptr, PF_Fixed_ONE, 0, &pb, &out), 0);
  EXPECT_TRUE(Is(out, PF_Pixel16{32768, 16384, 16384, 16384}));
  // Around pixel 0 with radius 1: a quarter of the box lies outside (transparent).
  ASSERT_EQ(u_.area_sample16(nullptr, 0, 0, &pb, &out), 0);
  // Alpha is ¾ of 32768, so 24576. The colour is averaged over the covered part only: pixel 1
  // holds ¼ of the ¾, a third of 32768, which rounds to 10923.
  EXPECT_TRUE(Is(out, PF_Pixel16{24576, 10923, 10923, 10923}));
}

// transform_world as a plain per-pixel loop, every pixel sampled and composited (straight
// colour, one affine matrix, no mask): what the host's shortcuts must reproduce to the byte.
template <typename P>
void ReferenceTransform(const host::World& src, const PF_CompositeMode& comp, const PF_FloatMatrix& to_src,
                        host::World* dst) {
  // The opacity field depends on the depth, as in the host: opacity_16 for deep pixels, capped at
  // full, and the 8-bit field otherwise.
  double opacity = sizeof(P) == 8 ? std::min(1.0, comp.opacity_16 / 32768.0) : comp.opacity / 255.0;
  const auto& m = to_src.mat;
  for (A_long y = 0; y < dst->Height(); ++y)
    for (A_long x = 0; x < dst->Width(); ++x) {
      // to_src runs from destination to source, so each destination pixel finds its own sample
      // point (u, v) and no holes can appear.
      double u = x * m[0][0] + y * m[1][0] + m[2][0], v = x * m[0][1] + y * m[1][1] + m[2][1];
      host::Rgba s = host::SampleBilinear<P>(src.Def(), u, v, false);
      // The colour is straight, so opacity scales alpha alone. The dissolve value depends on the
      // seed and the destination position, not on the order of the pixels, so splitting the work
      // among threads cannot change it.
      s.a *= opacity;
      host::Rgba d = host::LoadPixel(dst->At<P>(x, y), false);
      double dissolve = host::DissolveValue(comp.rand_seed, x, y);
      host::Rgba o = host::CompositePixel(comp.xfer, s, d, dissolve);
      if (comp.rgb_only) o.a = d.a;
      dst->At<P>(x, y) = host::StorePixel<P>(o, false);
    }
}

// Destination pixel (x, y): every alpha against every colour, channels above full scale too.
template <typename P>
P Probe(A_long x, A_long y) {
  // Deep channels run up to 40000, above the full scale of 32768, to exercise clamping. Alpha
  // depends on y alone and red on x alone, so a row holds one alpha against many reds. In 8 bits
  // (1, 1) gives alpha 613 mod 256 = 101, red 229, green 138 and blue 0.
  unsigned top = sizeof(P) == 8 ? 40000 : 255;
  auto c = [top](unsigned v) { return static_cast<decltype(P::red)>(v % (top + 1)); };
  return P{c(y * 613u), c(x * 997u), c(x * 131u + y * 7u), c((x ^ y) * 419u)};
}

// Runs every transfer mode over a sparse source (most of it transparent) onto a probed
// destination, through the host's callback and through the reference; their pixels must agree.
template <typename P, typename Reference, typename Callback>
void ExpectEveryModeMatches(int threads, Reference reference, Callback callback) {
  // The thread count is host-wide state that outlives the test, so it is set to 0 again after the
  // last mode.
  host::State().switches.threads = threads;
  const A_long w = 150, h = 120;
  host::World src, dst, want;
  ASSERT_EQ(src.Allocate(300, 300, sizeof(P) == 8, true), PF_Err_NONE);
  // Only rows 40, 93, 146, 199 and 252 get pixels, which leaves long transparent stretches for the
  // host's shortcuts to skip. The offset passed to Probe keeps source and destination from holding
  // the same pattern.
  for (A_long y = 40; y < 260; y += 53)
    for (A_long x = 10; x < 290; ++x) src.At<P>(x, y) = Probe<P>(x + 3, y + 1);
  // Steps through the modes by consecutive value, so a mode numbered after PF_Xfer_PIN_LIGHT is
  // not covered until this bound moves.
  for (PF_TransferMode mode = PF_Xfer_COPY; mode <= PF_Xfer_PIN_LIGHT; ++mode) {
    SCOPED_TRACE(mode);
    // Both opacities are set because each depth reads its own, and they are partial so that
    // opacity affects the result. Screen alone runs with rgb_only, which covers the path that
    // keeps the destination's alpha.
    PF_CompositeMode comp{mode, 456321, 200, mode == PF_Xfer_SCREEN, 25000};
    ASSERT_EQ(dst.Allocate(w, h, sizeof(P) == 8, true), PF_Err_NONE);
    ASSERT_EQ(want.Allocate(w, h, sizeof(P) == 8, true), PF_Err_NONE);
    // Both worlds restart from the same probe for each mode, so a difference in one mode cannot
    // carry over into the next.
    for (A_long y = 0; y < h; ++y)
      for (A_long x = 0; x < w; ++x) dst.At<P>(x, y) = want.At<P>(x, y) = Probe<P>(x, y);
    reference(src, comp, &want);
    ASSERT_EQ(callback(src, comp, &dst), PF_Err_NONE);
    long differ = 0;
    for (A_long y = 0; y < h; ++y)
      for (A_long x = 0; x < w; ++x) differ += !Same(dst.At<P>(x, y), want.At<P>(x, y));
    // One count per mode keeps a broken mode from printing up to 18000 failures; the traces name
    // the mode and the thread count.
    EXPECT_EQ(differ, 0);
  }
  host::State().switches.threads = 0;
}

template <typename P>
void ExpectTransformMatchesReference(PF_UtilCallbacks& u, int threads) {
  const double a = 0.4;
  // A rotation by 0.4 radians with a fractional offset: destination (0, 0) samples source (60.25,
  // 20.5). Sample points fall between pixels, so nearly every one needs real interpolation, and
  // the filled source rows cross the destination at a slant.
  const PF_FloatMatrix to_src{{{std::cos(a), std::sin(a), 0}, {-std::sin(a), std::cos(a), 0}, {60.25, 20.5, 1}}};
  ExpectEveryModeMatches<P>(
      threads,
      [&](const host::World& src, const PF_CompositeMode& comp, host::World* want) {
        ReferenceTransform<P>(src, comp, to_src, want);
      },
      [&](host::World& src, const PF_CompositeMode& comp, host::World* dst) {
        PF_FloatMatrix m = to_src;
        return u.transform_world(nullptr, PF_Quality_HI, PF_MF_Alpha_STRAIGHT, PF_Field_FRAME, &src.Def(), &comp,
                                 nullptr, &m, 1, false, nullptr, &dst->Def());
      });
}

// transfer_rect as a plain per-pixel loop: source pixel (x - ox, y - oy), straight colour, no
// mask, every pixel composited (the transparent ones too).
template <typename P>
void ReferenceTransfer(const host::World& src, const PF_CompositeMode& comp, A_long ox, A_long oy, host::World* dst) {
  double opacity = sizeof(P) == 8 ? std::min(1.0, comp.opacity_16 / 32768.0) : comp.opacity / 255.0;
  for (A_long y = 0; y < dst->Height(); ++y)
    for (A_long x = 0; x < dst->Width(); ++x) {
      // This loop does no bounds check, so the offsets must keep (x - ox, y - oy) inside the
      // source for the whole destination.
      host::Rgba s = host::LoadPixel(src.At<P>(x - ox, y - oy), false);
      s.a *= opacity;
      host::Rgba d = host::LoadPixel(dst->At<P>(x, y), false);
      double dissolve = comp.xfer == PF_Xfer_DISSOLVE ? host::DissolveValue(comp.rand_seed, x, y) : 0.0;
      // Transparent source pixels go through here as well, because they can still change the
      // destination: multiply alpha with a source alpha of 0 clears the destination's alpha.
      host::Rgba o = host::CompositePixel(comp.xfer, s, d, dissolve);
      if (comp.rgb_only) o.a = d.a;
      dst->At<P>(x, y) = host::StorePixel<P>(o, false);
    }
}

template <typename P>
void ExpectTransferMatchesReference(PF_UtilCallbacks& u, int threads) {
  // The destination's 150 x 120 pixels show source pixels (30..179, 25..144).
  const A_long ox = -30, oy = -25;
  ExpectEveryModeMatches<P>(
      threads,
      [&](const host::World& src, const PF_CompositeMode& comp, host::World* want) {
        ReferenceTransfer<P>(src, comp, ox, oy, want);
      },
      [&](host::World& src, const PF_CompositeMode& comp, host::World* dst) {
        // The same offset expressed as a source rectangle, {30, 25, 180, 145}, placed at (0, 0).
        // Source rows 40 and 93 fall inside it and land on destination rows 15 and 68; the other
        // rows are transparent.
        const PF_Rect from{-ox, -oy, -ox + dst->Width(), -oy + dst->Height()};
        return u.transfer_rect(nullptr, PF_Quality_HI, PF_MF_Alpha_STRAIGHT, PF_Field_FRAME, &from, &src.Def(), &comp,
                               nullptr, 0, 0, &dst->Def());
      });
}

TEST_F(WorldOpsTest, TransformOfASparseSourceMatchesThePlainLoopInEveryMode) {
  // One thread and four must both equal the same single-threaded reference, so this also shows
  // that dividing the rows does not alter a byte.
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    ExpectTransformMatchesReference<PF_Pixel>(u_, threads);
    ExpectTransformMatchesReference<PF_Pixel16>(u_, threads);
  }
}

// Covers the unscaled path, where source pixels are read directly instead of interpolated, at both
// depths.
TEST_F(WorldOpsTest, TransferOfASparseSourceMatchesThePlainLoopInEveryMode) {
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    ExpectTransferMatchesReference<PF_Pixel>(u_, threads);
    ExpectTransferMatchesReference<PF_Pixel16>(u_, threads);
  }
}

}  // namespace
