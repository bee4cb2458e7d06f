// Painting over what a world already holds and within part of it: gray and 1-bit coverage
// composited over pixels that are not transparent (premultiplied accumulation, worked out by
// hand), a drawing region smaller than the world, and the sign of the side-bearing correction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "glyph_test_font.h"
#include "test_world.h"
#include "textfx/common/layout/glyph_lookup.h"
#include "textfx/common/render/glyph_painter.h"
#include "textfx/common/render/glyph_run_rasteriser.h"

namespace {

using glyph_test::TestWorld;

TEST(GlyphCompositing, CoverageAccumulatesOverPixelsAlreadyThere) {
  // Destination alpha 100, red 50 (premultiplied), 8 bits (M 255) and 16 bits (M 32768).
  // Gray, sample v of N = 255, colour alpha a: k = a·v/N; alpha' = ((M − k)·d + a·(v·M/N)) / M;
  // red' = ((M − k)·d + k·C) / M. 1-bit: F = M − a; d' = (d·F + a·C) / M (C = M for alpha).
  struct Case {
    const char* name;
    bool mono;
    int a;            // the colour's alpha, 8 bits
    int v;            // gray sample (1-bit: ignored, the bit is set)
    int alpha8, red8;  // expected, 8 bits
  };
  const Case cases[] = {
      // k = 128: alpha (127·100 + 255·128) / 255 = 177; red (127·50 + 128·200) / 255 = 125.
      {"gray 128, opaque colour", false, 255, 128, 177, 125},
      // k = 128·255/255 = 128 again (a 128, v 255): alpha (127·100 + 128·255) / 255 = 177,
      // red (127·50 + 128·200) / 255 = 125.
      {"gray 255, half colour", false, 128, 255, 177, 125},
      // F = 127: alpha (100·127 + 128·255) / 255 = 177; red (50·127 + 128·200) / 255 = 125.
      {"1-bit, half colour", true, 128, 0, 177, 125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unsigned char gray[1] = {static_cast<unsigned char>(c.v)};
    unsigned char mono[1] = {0x80};
    FT_BitmapGlyphRec glyph{};
    glyph.bitmap.rows = glyph.bitmap.width = 1;
    glyph.bitmap.pitch = 1;
    glyph.bitmap.buffer = c.mono ? mono : gray;
    glyph.bitmap.num_grays = c.mono ? 2 : 256;
    glyph.bitmap.pixel_mode = c.mono ? FT_PIXEL_MODE_MONO : FT_PIXEL_MODE_GRAY;
    glyph.top = 0;  // row height − 1 − top = 0

    TestWorld<PF_Pixel> w8(1, 1);
    w8.at(0, 0) = PF_Pixel{100, 50, 0, 0};
    Qor::Painter<PF_Pixel> p8;
    p8.origin = w8.storage.data();
    p8.rowbytes = w8.def.rowbytes;
    Qor::BlitGlyphColour8(p8, 1, 1, &glyph, PF_Pixel{static_cast<A_u_char>(c.a), 200, 0, 0});
    EXPECT_EQ(w8.at(0, 0).alpha, c.alpha8);
    EXPECT_EQ(w8.at(0, 0).red, c.red8);

    // The same at 16 bits, worked out from the rule with M = 32768.
    const int64_t M = 32768, a16 = c.a * M / 255, C = 200 * M / 255, d_alpha = 100 * M / 255, d_red = 50 * M / 255;
    int64_t want_alpha = 0, want_red = 0;
    if (c.mono) {
      want_alpha = (d_alpha * (M - a16) + a16 * M) / M;
      want_red = (d_red * (M - a16) + a16 * C) / M;
    } else {
      const int64_t k = a16 * c.v / 255;
      want_alpha = ((M - k) * d_alpha + a16 * (c.v * M / 255)) / M;
      want_red = ((M - k) * d_red + k * C) / M;
    }
    TestWorld<PF_Pixel16> w16(1, 1);
    w16.at(0, 0) = PF_Pixel16{static_cast<A_u_short>(d_alpha), static_cast<A_u_short>(d_red), 0, 0};
    Qor::Painter<PF_Pixel16> p16;
    p16.origin = w16.storage.data();
    p16.rowbytes = w16.def.rowbytes;
    Qor::BlitGlyphColour16(p16, 1, 1, &glyph,
                           PF_Pixel16{static_cast<A_u_short>(a16), static_cast<A_u_short>(C), 0, 0});
    EXPECT_EQ(w16.at(0, 0).alpha, want_alpha);
    EXPECT_EQ(w16.at(0, 0).red, want_red);
  }
}

TEST(GlyphCompositing, ADrawingRegionSmallerThanTheWorldDrawsOnlyThereAndInPlace) {
  // "HHHH" at 30 pixels across a 60 × 40 world, once over the whole world and once with the
  // extent (the drawing region) cut to columns 15..45, rows 10..30: inside the region the two
  // agree pixel for pixel, outside it nothing is drawn.
  glyph_test::TestFont font;
  const std::vector<uint32_t> codes = {'H', 'H', 'H', 'H'};
  auto draw = [&](TestWorld<PF_Pixel>& c) {
    Qor::GlyphRun run;
    run.size = 30;
    run.colour = PF_Pixel{255, 255, 255, 255};
    Qor::RunDrawing d;
    d.world = &c.def;
    d.run = &run;
    d.x = 2, d.y = 32, d.sx = 1, d.sy = 1;
    d.font = &font.record;
    d.codes = codes.data();
    d.count = 4;
    Qor::RasteriseRun(d);
  };
  TestWorld<PF_Pixel> whole(60, 40), part(60, 40);
  part.def.extent_hint = PF_Rect{15, 10, 45, 30};
  draw(whole);
  draw(part);
  long inside = 0;
  for (A_long y = 0; y < 40; ++y)
    for (A_long x = 0; x < 60; ++x) {
      const bool in_region = x >= 15 && x < 45 && y >= 10 && y < 30;
      if (!in_region) {
        ASSERT_EQ(part.at(x, y).alpha, 0) << x << "," << y;
      } else {
        ASSERT_EQ(part.at(x, y).alpha, whole.at(x, y).alpha) << x << "," << y;
        inside += part.at(x, y).alpha > 0;
      }
    }
  EXPECT_GT(inside, 100);
}

TEST(GlyphCompositing, SideBearingCorrectionPullsAndPushesByAWholePixel) {
  // d = the previous glyph's right-side delta − this glyph's left-side delta (26.6): a pen
  // that the hinting left 32 or more too far right moves back a pixel, one more than 32 too
  // far left moves on a pixel.
  struct Case {
    FT_Pos previous_rsb, lsb;
    int32_t move;
  };
  for (const Case& c : {Case{32, 0, -64}, Case{40, 8, -64}, Case{31, 0, 0}, Case{0, 32, 0}, Case{0, 33, 64},
                        Case{-20, 20, 64}, Case{0, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.previous_rsb) + " " + std::to_string(c.lsb));
    EXPECT_EQ(Qor::SideBearingCorrection(c.previous_rsb, c.lsb), c.move);
  }
}

}  // namespace
