// Blitting and compositing with their clipping, OverBlend, the depth conversions and lines,
// against hand-computed pixels.
#include <gtest/gtest.h>

#include <string>

#include "imagefx/common/pixels/ae_color.h"
#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/worlds/blit_worlds.h"
#include "imagefx/common/raster/draw_line.h"
#include "imagefx/common/pixels/over_blend.h"
#include "imagefx/common/pixels/pixel_conversion.h"
#include "test_world.h"

namespace {

// Runs blits, composites, depth conversions and lines on tiny images and compares the results with
// exact values. The clipping table is run at both depths and looks at every destination pixel, so
// a write outside the expected area fails just as a missing one does. This relies on a new
// TestWorld starting with zero pixels. Pixels are written alpha first, with full scale at 255 for
// 8 bits and 32768 for 16 bits.
struct BlitCase {
  const char* what;
  bool has_rect;
  PF_Rect rect;  // inclusive right and bottom
  // Where the rectangle's top left corner lands, after the rectangle is clipped to the source. {1,
  // 1, 2, 2} at 3, 3 puts source (1, 1) on (3, 3), an offset of -2. {-2, -2, 1, 1} at 0, 0 is
  // first cut to {0, 0, 1, 1}, so source (0, 0) lands on (0, 0), not on (2, 2).
  A_long x, y;
  // Expected: destination pixels [dx0, dx1) × [dy0, dy1) hold source (x + ox, y + oy).
  A_long dx0, dy0, dx1, dy1, ox, oy;
};

// Source 6 × 4, destination 5 × 5.
const BlitCase kBlitCases[] = {
    {"whole at origin", false, {}, 0, 0, 0, 0, 5, 4, 0, 0},
    {"x = -3", false, {}, -3, 0, 0, 0, 3, 4, 3, 0},
    {"y = -2, x = 1", false, {}, 1, -2, 1, 0, 5, 2, -1, 2},
    {"inner rect", true, {1, 1, 2, 2}, 3, 3, 3, 3, 5, 5, -2, -2},
    {"rect partly outside source", true, {-2, -2, 1, 1}, 0, 0, 0, 0, 2, 2, 0, 0},
    {"rect partly outside destination", true, {0, 0, 5, 3}, 2, 3, 2, 3, 5, 5, -2, -3},
    {"right < left", true, {3, 0, 1, 3}, 0, 0, 0, 0, 0, 0, 0, 0},
    {"bottom < top", true, {0, 3, 3, 1}, 0, 0, 0, 0, 0, 0, 0, 0},
    {"to the right", false, {}, 5, 0, 0, 0, 0, 0, 0, 0},
    {"below", false, {}, 0, 5, 0, 0, 0, 0, 0, 0},
    {"far left", false, {}, -6, 0, 0, 0, 0, 0, 0, 0},
    {"far above", false, {}, 0, -4, 0, 0, 0, 0, 0, 0},
};

template <typename P>
void CheckBlitTable() {
  for (const BlitCase& c : kBlitCases) {
    TestWorld<P> src(6, 4), dst(5, 5);
    src.MarkPositions();
    BlitWorlds(src.Def(), dst.Def(), c.has_rect ? &c.rect : nullptr, c.x, c.y);
    for (A_long y = 0; y < 5; ++y) {
      for (A_long x = 0; x < 5; ++x) {
        bool inside = x >= c.dx0 && x < c.dx1 && y >= c.dy0 && y < c.dy1;
        // The source is read only inside the expected area; elsewhere the offset can leave it, as
        // x = 4 with ox = 3 gives column 7 of 6.
        P expected = inside ? src.At(x + c.ox, y + c.oy) : P{};
        EXPECT_TRUE(SamePixel(dst.At(x, y), expected)) << c.what << " at " << x << "," << y;
      }
    }
  }
}

TEST(BlitWorlds, Clipping8) { CheckBlitTable<PF_Pixel>(); }
TEST(BlitWorlds, Clipping16) { CheckBlitTable<PF_Pixel16>(); }

TEST(BlitWorlds, DifferentDepthsThrow) {
  TestWorld<PF_Pixel16> deep(2, 2);
  TestWorld<PF_Pixel> flat(2, 2);
  try {
    BlitWorlds(deep.Def(), flat.Def(), nullptr, 0, 0);
    ADD_FAILURE();
  } catch (const AEException& e) {
    EXPECT_EQ(e.code, 1);
    EXPECT_STREQ(e.message, "Blit Error: Worlds have different bitdepths");
  }
  EXPECT_THROW(CompositeWorlds(flat.Def(), deep.Def(), nullptr, 0, 0), AEException);
}

TEST(OverBlend, HandComputedPixels) {
  PF_Pixel d8{255, 50, 50, 250};
  OverBlend8(PF_Pixel{128, 200, 100, 0}, d8);
  // (200·128 + 50·127) >> 8 = 124, (100·128 + 50·127) >> 8 = 74, (250·127) >> 8 = 124; alpha clamped.
  EXPECT_TRUE(SamePixel(d8, PF_Pixel{255, 124, 74, 124}));
  PF_Pixel d8b{10, 0, 0, 0};
  OverBlend8(PF_Pixel{100, 255, 255, 255}, d8b);
  // (255·100) >> 8 = 99; alpha 100 + 10.
  EXPECT_TRUE(SamePixel(d8b, PF_Pixel{110, 99, 99, 99}));
  // Source alpha 16384 is half of 32768, so each colour is the mean of the two: red (32768 + 0) /
  // 2 = 16384. The alphas add up to 49152 and are clamped to 32768.
  PF_Pixel16 d16{32768, 0, 32768, 8192};
  OverBlend16(PF_Pixel16{16384, 32768, 0, 8192}, d16);
  EXPECT_TRUE(SamePixel(d16, PF_Pixel16{32768, 16384, 16384, 8192}));
}

TEST(CompositeWorlds, TransparentKeepsOpaqueCopiesOthersBlend) {
  TestWorld<PF_Pixel> src(3, 1), dst(3, 1);
  // Both extremes must bypass the blend, whose shift by 8 loses a little. Blended, the transparent
  // pixel would turn 50 into (50·255) >> 8 = 49, and the opaque one would turn 3 into (3·255) >> 8
  // = 2.
  src.At(0, 0) = {0, 9, 9, 9};
  src.At(1, 0) = {255, 1, 2, 3};
  src.At(2, 0) = {128, 200, 100, 0};
  for (A_long x = 0; x < 3; ++x) dst.At(x, 0) = {255, 50, 50, 250};
  CompositeWorlds(src.Def(), dst.Def(), nullptr, 0, 0);
  EXPECT_TRUE(SamePixel(dst.At(0, 0), PF_Pixel{255, 50, 50, 250}));
  EXPECT_TRUE(SamePixel(dst.At(1, 0), PF_Pixel{255, 1, 2, 3}));
  EXPECT_TRUE(SamePixel(dst.At(2, 0), PF_Pixel{255, 124, 74, 124}));
}

TEST(DepthConversion, HandComputedChannels) {
  // Widening scales by 32768 / 255 and rounds: 1 gives 128.5 and becomes 129, 128 gives 16448.25
  // and becomes 16448.
  struct Case {
    A_u_char c8;
    A_u_short c16;
  } widen[] = {{0, 0}, {1, 129}, {128, 16448}, {255, 32768}};
  for (const Case& c : widen) EXPECT_EQ(Channel8To16(c.c8), c.c16) << int(c.c8);
  // 64 and 65 lie on either side of the first rounding step, at 0.498 and 0.506. 16384 gives
  // exactly 127.5 and goes up to 128.
  struct Narrow {
    A_u_short c16;
    A_u_char c8;
  } narrow[] = {{0, 0}, {64, 0}, {65, 1}, {16384, 128}, {32768, 255}};
  for (const Narrow& c : narrow) EXPECT_EQ(Channel16To8(c.c16), c.c8) << c.c16;
  EXPECT_TRUE(SamePixel(Convert8To16(PF_Pixel{255, 128, 1, 0}), PF_Pixel16{32768, 16448, 129, 0}));
  EXPECT_TRUE(SamePixel(Convert16To8(PF_Pixel16{32768, 16384, 0, 65}), PF_Pixel{255, 128, 0, 1}));
}

TEST(AEColor, ConvertsOnlyFromTheGivenDepth) {
  AEColor eight(PF_Pixel{255, 128, 0, 1});
  EXPECT_TRUE(SamePixel(eight.Get8(), PF_Pixel{255, 128, 0, 1}));
  EXPECT_TRUE(SamePixel(eight.Get16(), PF_Pixel16{32768, 16448, 0, 129}));
  // Blue 100 narrows to 1, and 1 widens to 129, so getting 100 back from Get16 proves that the
  // 16-bit value was kept.
  AEColor deep(PF_Pixel16{32768, 16448, 0, 100});
  EXPECT_TRUE(deep.is16);
  EXPECT_TRUE(SamePixel(deep.Get16(), PF_Pixel16{32768, 16448, 0, 100}));
  EXPECT_TRUE(SamePixel(deep.Get8(), PF_Pixel{255, 128, 0, 1}));
}

// Draws the world as text, '#' for non-zero alpha and '/' after each row. Line colours therefore
// need a non-zero alpha, and a wrong colour goes unnoticed.
template <typename P>
std::string Drawn(TestWorld<P>& w) {
  std::string s;
  for (A_long y = 0; y < w.Def()->height; ++y) {
    for (A_long x = 0; x < w.Def()->width; ++x) s += w.At(x, y).alpha ? '#' : '.';
    s += '/';
  }
  return s;
}

TEST(DrawLine, EndPointsDrawnAndClipped) {
  TestWorld<PF_Pixel> w(7, 2);
  // Columns -5 to -1 are clipped; 0 to 5 remain, six pixels with the end point included.
  DrawLine8(-5, 0, 5, 0, w.Def(), PF_Pixel{255, 1, 1, 1});
  EXPECT_EQ(Drawn(w), "######./......./");
  TestWorld<PF_Pixel16> steep(3, 5);
  // The exact x on rows 0 to 4 is 0, 0.25, 0.5, 0.75 and 1; the half on row 2 goes to column 1.
  DrawLine16(0, 0, 1, 4, steep.Def(), PF_Pixel16{32768, 0, 0, 0});
  EXPECT_EQ(Drawn(steep), "#../#../.#./.#./.#./");
  TestWorld<PF_Pixel> back(4, 2);
  // Drawn from right to left: y is 1, 0.67, 0.33 and 0 for x = 3 down to 0, which rounds to two
  // pixels on each row.
  DrawLine8(3, 1, 0, 0, back.Def(), PF_Pixel{255, 0, 0, 0});
  EXPECT_EQ(Drawn(back), "##../..##/");
}

}  // namespace
