/*
 * Draws glyphs into small in-memory worlds and checks the pixels, then does the same for the
 * blitting, colour, compositing and bar helpers underneath. The fixture tests go mainly through
 * Draw, which gathers the shared font_ and run_ into a RunDrawing and hands it to RasteriseRun.
 * Settings made on run_ stay in force for every later Draw of the same test, so the order of
 * assignments and draws matters. The plain tests build bitmaps and worlds by hand and call the
 * helpers directly. Expected values come from FreeType's metrics, from short integer sums, from a
 * second way of getting the same picture, or from fixed hashes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "glyph_test_font.h"
#include "test_world.h"
#include "tests/support/byte_hash.h"
#include "textfx/common/render/fill_bar.h"
#include "textfx/common/render/glyph_drawing.h"
#include "textfx/common/layout/glyph_layout.h"
#include "textfx/common/layout/glyph_lookup.h"
#include "textfx/common/render/glyph_run_rasteriser.h"
#include "textfx/common/render/pixel_traits.h"
#include "textfx/common/render/world_compositing.h"

namespace {

using Qor::GlyphPlacementKind;

using glyph_test::TestWorld;

// Widens each byte to one code without decoding UTF-8, so the strings passed here must be ASCII.
std::vector<uint32_t> Codes(const std::string& s) { return std::vector<uint32_t>(s.begin(), s.end()); }

// GoogleTest builds a new fixture for each test, so changes to run_ reach later draws of one test
// but not the next test.
class GlyphRender : public ::testing::Test {
 protected:
  // The RunDrawing only borrows: it points at the world, at run_, at font_.record and at the local
  // codes vector, which lives until RasteriseRun has returned. The one factor s serves both axes.
  template <class Pixel>
  void Draw(TestWorld<Pixel>& world, const std::string& text, float x, float y, float size,
            GlyphPlacementKind kind = GlyphPlacementKind::kAffine, uint32_t flags = 0, float s = 1.0f,
            const Qor::GlyphPainterSetup& painters = {}) {
    const std::vector<uint32_t> codes = Codes(text);
    // Overwrites the size left by an earlier call, and the new size stays in run_ after the draw.
    run_.size = size;
    Qor::RunDrawing d;
    d.world = &world.def;
    d.run = &run_;
    d.x = x, d.y = y, d.sx = s, d.sy = s;
    d.font = &font_.record;
    d.codes = codes.data();
    d.count = static_cast<int64_t>(codes.size());
    d.flags = flags;
    d.painters = painters;
    d.placement = kind;
    Qor::RasteriseRun(d);
  }
  glyph_test::TestFont font_;
  Qor::GlyphRun run_;
};

TEST_F(GlyphRender, CoverageWhereTheGlyphIsAndNothingOutside) {
  FT_Face face = font_.face();
  // At 72 dpi a point is a pixel, so 40 * 64 in 26.6 units is the 40 pixel size that Draw is given
  // below.
  FT_Set_Char_Size(face, 40 * 64, 40 * 64, 72, 72);
  // Loaded without hinting so that the metrics are the outline's own and not fitted to the pixel
  // grid.
  FT_Load_Glyph(face, FT_Get_Char_Index(face, 'H'), FT_LOAD_NO_HINTING);
  const FT_Glyph_Metrics& m = face->glyph->metrics;  // 26.6, y up from the baseline
  for (GlyphPlacementKind kind : {GlyphPlacementKind::kAffine, GlyphPlacementKind::kProjective}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TestWorld<PF_Pixel> world(120, 90);
    Draw(world, "H", 20, 60, 40, kind);
    const PF_Rect ink = world.Inked();
    // The glyph's own box at pen (20, 60), a pixel of antialiasing allowed around it.
    EXPECT_NEAR(ink.left, 20 + m.horiBearingX / 64.0, 1.01);
    EXPECT_NEAR(ink.right, 20 + (m.horiBearingX + m.width) / 64.0, 1.01);
    // World rows grow downwards and the bearing grows upwards, so the top is the baseline row 60
    // minus the bearing.
    EXPECT_NEAR(ink.top, 60 - m.horiBearingY / 64.0, 1.01);
    EXPECT_NEAR(ink.bottom, 60 - (m.horiBearingY - m.height) / 64.0, 1.01);
    // Inside the stems the coverage is full: alpha 255 and white colour.
    const PF_Pixel& stem = world.at(20 + static_cast<A_long>(m.horiBearingX / 64) + 2, 50);
    // The sample lies two pixels in from the left edge of the H and ten rows above the baseline,
    // clear of the antialiased border.
    EXPECT_EQ(stem.alpha, 255);
    EXPECT_EQ(stem.red, 255);
  }
}

// Without records nothing turns or moves a single glyph, so the affine and projective ways must
// place the run identically, down to the byte. Tracking and kerning are both on, so the pen
// arithmetic is compared too.
TEST_F(GlyphRender, BothPlacementsAgreeWithoutRecordsAndFollowTheRunningPen) {
  TestWorld<PF_Pixel> affine(200, 60), projective(200, 60);
  run_.tracking = 4;
  Draw(affine, "AVAWAY", 5, 45, 24, GlyphPlacementKind::kAffine, Qor::kRunKerning);
  Draw(projective, "AVAWAY", 5, 45, 24, GlyphPlacementKind::kProjective, Qor::kRunKerning);
  EXPECT_EQ(affine.Bytes(), projective.Bytes());
  const PF_Rect ink = affine.Inked();
  // Equal bytes alone would also hold if both ways piled the glyphs up at the pen. Six glyphs at
  // size 24 must span over 72 pixels, 12 for each on average.
  EXPECT_GT(ink.right - ink.left, 6 * 12);  // six glyphs side by side, not on top of each other
}

// Repeats a blurred draw into a second world. State carried over from the first draw, such as a
// work buffer that was not cleared, would show as a difference.
TEST_F(GlyphRender, SameRunTwiceGivesTheSameBytes) {
  run_.blur_default[0] = 1.5f;
  run_.blur_default[1] = 0.5f;
  TestWorld<PF_Pixel16> a(100, 50), b(100, 50);
  Qor::GlyphPainterSetup blurred;
  blurred.paint8 = Qor::BlurredBlit8;
  blurred.paint16 = Qor::BlurredBlit16;
  Draw(a, "Gq", 10, 35, 28, GlyphPlacementKind::kProjective, 0, 1.0f, blurred);
  Draw(b, "Gq", 10, 35, 28, GlyphPlacementKind::kProjective, 0, 1.0f, blurred);
  EXPECT_EQ(a.Bytes(), b.Bytes());
  // Two blank worlds would be equal as well; a blank world reports 0 here.
  EXPECT_GT(a.Inked().right, 0);
}

// The same glyphs are drawn at both depths and the 16-bit result is narrowed before comparing.
// Each depth rounds on its own, so a channel may differ by 1. The colour is partly transparent, so
// the scaling by alpha is covered as well.
TEST_F(GlyphRender, EightAndSixteenBitsAgreeAfterConversion) {
  run_.colour = PF_Pixel{200, 255, 128, 10};
  TestWorld<PF_Pixel> w8(90, 50);
  TestWorld<PF_Pixel16> w16(90, 50);
  Draw(w8, "g&", 8, 36, 30);
  Draw(w16, "g&", 8, 36, 30);
  int inked = 0;
  for (A_long y = 0; y < 50; ++y) {
    for (A_long x = 0; x < 90; ++x) {
      const PF_Pixel down = Qor::PixelTraits<PF_Pixel>::From16(w16.at(x, y));
      const PF_Pixel& p = w8.at(x, y);
      ASSERT_NEAR(p.alpha, down.alpha, 1) << x << "," << y;
      ASSERT_NEAR(p.red, down.red, 1) << x << "," << y;
      ASSERT_NEAR(p.green, down.green, 1) << x << "," << y;
      ASSERT_NEAR(p.blue, down.blue, 1) << x << "," << y;
      inked += p.alpha > 0;
    }
  }
  // Makes sure that the loop compared real glyph pixels and not two empty worlds.
  EXPECT_GT(inked, 100);
}

// Uses a one-character record to turn an "l" by a quarter, and a factor of 0.5 to shrink it. A
// tall thin glyph makes the turn visible from its bounding box alone.
TEST_F(GlyphRender, AffineRotationAndDownsampling) {
  auto records_for = [](float angle) {
    // The caller owns the returned array; both results go straight into a unique_ptr.
    auto* r = new Qor::CharRecordArray;
    r->Construct(1);
    (*r)[0].pen_x = 0;
    (*r)[0].pen_y = 0;
    (*r)[0].angle = angle;
    (*r)[0].size = 40;
    return r;
  };
  std::unique_ptr<Qor::CharRecordArray> upright(records_for(0)), turned(records_for(static_cast<float>(M_PI / 2)));
  TestWorld<PF_Pixel> a(120, 120), b(120, 120), half(120, 120);
  run_.records = upright.get();
  Draw(a, "l", 60, 80, 40);
  // A factor of 0.5 scales the pen along with the glyph: the origin (60, 80) lands on (30, 40).
  Draw(half, "l", 60, 80, 40, GlyphPlacementKind::kAffine, 0, 0.5f);
  run_.records = turned.get();
  Draw(b, "l", 60, 80, 40);
  const PF_Rect up = a.Inked(), quarter = b.Inked(), small = half.Inked();
  ASSERT_GT(up.bottom - up.top, 2 * (up.right - up.left));  // a tall stem ...
  EXPECT_GT(quarter.right - quarter.left, 2 * (quarter.bottom - quarter.top));  // ... lies on its side
  // Counter-clockwise with y up: the stem now points left from its origin (60, 80).
  EXPECT_LE(quarter.right, 61);
  // After the turn the glyph's left bearing points upwards, so the stem floats a few pixels above
  // row 80 instead of touching it.
  EXPECT_NEAR(quarter.bottom, 80, 4);
  EXPECT_NEAR(small.bottom - small.top, (up.bottom - up.top) / 2.0, 1.5);
  EXPECT_NEAR(small.bottom, 40, 1.5);  // the origin scales with the world
  // run_ belongs to the fixture and outlives the local arrays, so the borrowed pointer is dropped
  // before they are freed.
  run_.records = nullptr;
}

// A painter hook that counts the glyphs it is handed with and without a bitmap.
struct Tally {
  // Glyphs that were rasterised before the hook was called.
  int with_bitmap = 0;
  // Glyphs handed over with a null bitmap because they lie outside the drawing region.
  int without = 0;
};
// Counts, then passes the glyph on to PlainPaint8, so the world still receives the normal drawing
// and can be checked along with the counts.
void CountingPaint8(Qor::Painter<PF_Pixel>& painter, A_long w, A_long h, const Qor::GlyphPaint& g) {
  // The pointer given as GlyphPainterSetup::user comes back untyped in the painter, so it must
  // have been set to a Tally.
  auto* tally = static_cast<Tally*>(painter.user);
  (g.bitmap != nullptr ? tally->with_bitmap : tally->without)++;
  Qor::PlainPaint8(painter, w, h, g);
}

// A glyph outside the region still reaches the painter hook, but with a null bitmap. Hooks must
// therefore accept g.bitmap == nullptr.
TEST_F(GlyphRender, GlyphsOutsideTheRegionAreNotRasterised) {
  Tally tally;
  Qor::GlyphPainterSetup counting;
  counting.paint8 = CountingPaint8;
  counting.user = &tally;
  TestWorld<PF_Pixel> world(60, 40);
  Draw(world, "ab", -200, 30, 20, GlyphPlacementKind::kProjective, 0, 1.0f, counting);  // wholly left
  Draw(world, "c", 20, 400, 20, GlyphPlacementKind::kAffine, 0, 1.0f, counting);        // wholly below
  EXPECT_EQ(tally.with_bitmap, 0);
  // Two from "ab" and one from the first "c": each skipped glyph is reported once.
  EXPECT_EQ(tally.without, 3);
  EXPECT_EQ(world.Inked().right, 0);
  // The counter-check: the same "c" moved inside the world does arrive with a bitmap, so the zero
  // above is not down to a hook that sees none.
  Draw(world, "c", 20, 30, 20, GlyphPlacementKind::kAffine, 0, 1.0f, counting);
  EXPECT_EQ(tally.with_bitmap, 1);
}

// Feeds in empty, zero, null and unknown input one after the other; the single Inked check further
// down covers all the draws into world up to that point.
TEST_F(GlyphRender, BadInputDrawsNothingOrTheVisiblePart) {
  TestWorld<PF_Pixel> empty(0, 0);
  Draw(empty, "abc", 0, 0, 20);  // zero-sized layer
  TestWorld<PF_Pixel> world(64, 64);
  Draw(world, "x", 10, 40, 20, GlyphPlacementKind::kAffine, 0, 0.0f);  // no downsample factor
  Draw(world, "x", 10, 40, 0);                                         // size 0: hidden
  // The calls below bypass Draw and use run_ as it is. With the 0 left by the line above, the
  // glyphs would be hidden by their size and the bad codes would go untested.
  run_.size = 20;
  const uint32_t missing[] = {0xF0000, Qor::kGlyphIndexCode | 0x3FFFFFFF};  // not in the font; no such glyph
  Qor::DrawGlyphRun(nullptr, &world.def, run_, 10, 40, 1, 1, font_.record, missing, 2, 0, false);
  // A null code array with a count of 2: the count must not lead to a read through the pointer.
  Qor::DrawGlyphRun(nullptr, &world.def, run_, 10, 40, 1, 1, font_.record, nullptr, 2, 0, false);
  EXPECT_EQ(world.Inked().right, 0);

  // A glyph thousands of times larger than the layer only costs the layer.
  const auto start = std::chrono::steady_clock::now();
  // With the baseline at row 30000 and the pen at -8800, the 64 by 64 layer sees only a tiny piece
  // of the H, about 30000 pixels above the baseline and 8800 to the right of the pen.
  for (GlyphPlacementKind kind : {GlyphPlacementKind::kAffine, GlyphPlacementKind::kProjective})
    Draw(world, "H", -8800, 30000, 60000, kind);
  // The limit is generous; it is there to catch work or memory that grows with the glyph's size
  // instead of the layer's.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(world.at(32, 32).alpha, 255);  // the layer lies inside the left stem
}

// The text is blue and the marker red, so a pixel that is fully opaque pure red can only come from
// the bar.
TEST_F(GlyphRender, MarkedCharacterGetsABarOverItsGlyph) {
  TestWorld<PF_Pixel> world(100, 60);
  Qor::GlyphPainterSetup marking;
  marking.paint8 = Qor::MarkingPaint8;
  marking.paint16 = Qor::MarkingPaint16;
  marking.marker = PF_Pixel{255, 255, 0, 0};
  // Counts from 0, so this marks the second "o".
  marking.marked_index = 1;
  run_.colour = PF_Pixel{255, 0, 0, 255};
  // With fixed width the pen moves by the font size, which puts the second origin at 10 + 30 = 40,
  // whatever the advance of "o" is.
  Draw(world, "oo", 10, 45, 30, GlyphPlacementKind::kProjective, Qor::kRunFixedWidth, 1.0f, marking);
  // The bar rises from the second character's origin (40, 45) over its font size.
  int bar_rows = 0;
  for (A_long y = 0; y < 60; ++y) {
    const PF_Pixel& p = world.at(40, y);
    if (p.alpha == 255 && p.red == 255 && p.green == 0 && p.blue == 0) {
      ++bar_rows;
      EXPECT_LE(y, 45);
      EXPECT_GE(y, 45 - 31);
    }
  }
  // The bar should be 30 rows high; the bounds leave a row or so for rounding at its ends.
  EXPECT_GE(bar_rows, 29);
}

// The area a run reports holds every pixel its painters wrote (any channel), in world
// pixels, for a drawing region that starts inside the world and glyphs cut by its edges.
TEST_F(GlyphRender, TheDrawnAreaHoldsEveryWrittenPixel) {
  // Position of the pen, blur radius, and whether the second character gets the marking bar.
  struct Case {
    const char* name;
    float x, y, blur;
    bool marked;
  };
  const Case cases[] = {
      {"inside", 20, 40, 0, false},       {"cut at the left and top", -6, 12, 0, false},
      {"cut at the right", 70, 50, 0, true}, {"blurred, cut at the bottom", 30, 62, 2.5f, false},
      {"blurred and marked", 12, 45, 1.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld<PF_Pixel> world(90, 64);
    // Leaves margins of 7, 5, 3 and 2 pixels at the left, top, right and bottom. An area reported
    // relative to the region instead of the world would be off by (7, 5) and fail.
    world.def.extent_hint = PF_Rect{7, 5, 87, 62};
    // Declared inside the loop so that each case starts from an empty area and nothing from the
    // previous one widens it.
    Qor::DrawnArea drawn;
    Qor::GlyphPainterSetup painters;
    painters.paint8 = Qor::MarkingPaint8;
    painters.marker = PF_Pixel{255, 0, 255, 0};
    // -1 matches no character, so the marking painter then draws plain glyphs.
    painters.marked_index = c.marked ? 1 : -1;
    painters.drawn = &drawn;
    // Set for each case, 0 included, because run_ would otherwise keep the blur of the case
    // before.
    run_.blur_default[0] = run_.blur_default[1] = c.blur;
    run_.colour = PF_Pixel{128, 30, 60, 90};
    Draw(world, "Wq", c.x, c.y, 26, GlyphPlacementKind::kProjective, 0, 1.0f, painters);
    // Starts inside out, with left and top at their largest and right and bottom at 0, so the
    // first written pixel sets all four edges. If nothing is written, right stays 0.
    PF_Rect written{world.def.width, world.def.height, 0, 0};
    for (A_long y = 0; y < world.def.height; ++y)
      for (A_long x = 0; x < world.def.width; ++x) {
        const PF_Pixel& p = world.at(x, y);
        // Looks at the colours as well as alpha, since a painter may leave colour in a pixel whose
        // alpha rounds to 0.
        if (p.alpha == 0 && p.red == 0 && p.green == 0 && p.blue == 0) continue;
        written.left = std::min(written.left, x), written.top = std::min(written.top, y);
        written.right = std::max(written.right, x + 1), written.bottom = std::max(written.bottom, y + 1);
      }
    ASSERT_GT(written.right, 0) << "something is drawn";
    const PF_Rect area = drawn.Rect();
    // The reported area may be larger than the written box but not smaller: later passes that keep
    // to it would miss pixels.
    EXPECT_LE(area.left, written.left);
    EXPECT_LE(area.top, written.top);
    EXPECT_GE(area.right, written.right);
    EXPECT_GE(area.bottom, written.bottom);
    // Never beyond the drawing region.
    EXPECT_GE(area.left, 7);
    EXPECT_GE(area.top, 5);
    EXPECT_LE(area.right, 87);
    EXPECT_LE(area.bottom, 62);
  }
}

// Blits hand-made bitmaps, so coverage, bit order and row placement are checked without the font
// rasteriser.
TEST(GlyphBlit, GrayAndMonoCoverageAccumulatePremultipliedColour) {
  TestWorld<PF_Pixel> world(4, 2);
  Qor::Painter<PF_Pixel> painter;
  painter.origin = static_cast<PF_Pixel*>(world.def.data);
  painter.rowbytes = world.def.rowbytes;
  // Two rows of two pixels: 255 and 128 on top, 0 and 0 below.
  unsigned char gray[4] = {255, 128, 0, 0};
  // Mono bitmaps hold the leftmost pixel in the highest bit; 0x40 is binary 01000000, so the first
  // pixel is clear and the second set.
  unsigned char mono[1] = {0x40};  // second pixel set
  FT_BitmapGlyphRec glyph{};
  glyph.left = 0;
  glyph.bitmap.rows = 2;
  glyph.bitmap.width = 2;
  glyph.bitmap.pitch = 2;
  glyph.bitmap.buffer = gray;
  glyph.bitmap.num_grays = 256;
  glyph.bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  glyph.top = 1;  // top row on row height - 1 - top = 0, the next on row 1
  const PF_Pixel colour{255, 200, 100, 50};
  Qor::BlitGlyphColour8(painter, 4, 2, &glyph, colour);
  EXPECT_EQ(world.at(0, 0).alpha, 255);  // k = a × 255 / 255 = a
  EXPECT_EQ(world.at(0, 0).red, 200);
  EXPECT_EQ(world.at(1, 0).alpha, 128);
  // 200 * 128 / 255 is 100 in integers: the stored colour is premultiplied.
  EXPECT_EQ(world.at(1, 0).red, 200 * 128 / 255);  // colour × coverage
  EXPECT_EQ(world.at(0, 1).alpha, 0);

  glyph.bitmap.rows = 1;
  glyph.bitmap.width = 2;
  glyph.bitmap.pitch = 1;
  glyph.bitmap.buffer = mono;
  glyph.bitmap.pixel_mode = FT_PIXEL_MODE_MONO;
  glyph.top = 0;  // row 1
  // Lands on row 1, which the gray glyph left empty, so the sums start from 0. Full coverage with
  // a colour alpha of 128 gives alpha 128 and 255 * 128 / 255 = 128 in each colour.
  Qor::BlitGlyphColour8(painter, 4, 2, &glyph, PF_Pixel{128, 255, 255, 255});
  EXPECT_EQ(world.at(0, 1).alpha, 0);
  EXPECT_EQ(world.at(1, 1).alpha, 128);
  EXPECT_EQ(world.at(1, 1).green, 128);
  Qor::BlitGlyphColour8(painter, 4, 2, nullptr, colour);  // no glyph: nothing
  glyph.bitmap.num_grays = 1;  // no gray levels: nothing, never a division by 0
  glyph.bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  Qor::BlitGlyphColour8(painter, 4, 2, &glyph, colour);
  // Still the value of the mono blit, so neither of the last two calls added anything.
  EXPECT_EQ(world.at(1, 1).alpha, 128);
}

// The 16-bit full scale is 32768, not 65535: 128 * 32768 / 255 = 16448.25, which is stored as
// 16448.
TEST(GlyphColour, EightBitColoursWidenToSixteen) {
  EXPECT_EQ(Qor::PixelTraits<PF_Pixel16>::Widen(255), 32768);
  EXPECT_EQ(Qor::PixelTraits<PF_Pixel16>::Widen(128), 16448);
  EXPECT_EQ(Qor::PixelTraits<PF_Pixel16>::Widen(0), 0);
  Qor::GlyphRun run;
  run.colour = PF_Pixel{255, 128, 1, 0};
  const PF_Pixel16 c = Qor::CharColour16(run, 0);
  EXPECT_EQ(c.alpha, 32768);
  EXPECT_EQ(c.red, 16448);
  const PF_Pixel16 deep[] = {{32768, 100, 200, 300}};
  // When set, this array takes precedence over run.colour; the pointer is borrowed, so deep must
  // outlive the call.
  run.colours16 = deep;  // already 16-bit: used as it stands
  EXPECT_EQ(Qor::CharColour16(run, 0).blue, 300);
  EXPECT_EQ(Qor::CharColour8(run, 0).alpha, 255);
}

// Runs at both depths by writing values as fractions of M, which is 255 or 32768. Pixels list
// alpha, red, green, blue. The text in output is premultiplied on the way in, and the result is
// straight colour.
template <class Pixel>
void CompositeCases() {
  using T = Qor::PixelTraits<Pixel>;
  using C = typename T::Channel;
  constexpr int M = T::kMax;
  TestWorld<Pixel> input(3, 1), output(3, 1);
  input.at(0, 0) = Pixel{C(M), C(M / 2), C(M / 4), 0};  // opaque input, transparent text
  output.at(0, 0) = Pixel{0, 0, 0, 0};
  input.at(1, 0) = Pixel{C(M), 0, 0, 0};  // opaque text over opaque black
  output.at(1, 0) = Pixel{C(M), C(M), 0, 0};
  input.at(2, 0) = Pixel{0, C(M), C(M), C(M)};  // half text over a transparent input
  output.at(2, 0) = Pixel{C(M / 2), 0, C(M / 4), 0};
  PF_InData in_data{};
  in_data.extent_hint = PF_Rect{0, 0, 3, 1};
  // Pixel 2 by hand at 8 bits: the text has alpha 127 and green 63, the input counts for nothing
  // at alpha 0, and 63 * 255 / 127 is about 126, within 1 of M / 2.
  Qor::CompositeWorldOver(&in_data, &input.def, &output.def, false, true);
  EXPECT_EQ(output.at(0, 0).alpha, M);
  EXPECT_EQ(output.at(0, 0).red, M / 2);
  EXPECT_EQ(output.at(0, 0).green, M / 4);
  EXPECT_EQ(output.at(1, 0).red, M);
  EXPECT_EQ(output.at(1, 0).alpha, M);
  EXPECT_EQ(output.at(2, 0).alpha, M / 2);  // a transparent input stays as transparent as the text
  EXPECT_NEAR(output.at(2, 0).green, M / 2, 1);  // straight colour

  TestWorld<Pixel> text(2, 1);
  text.at(0, 0) = Pixel{0, C(7), C(8), C(9)};
  text.at(1, 0) = Pixel{C(M / 2), C(M / 4), 0, C(M / 2)};
  // Must come before the real pass on the same world: it shows that the skip flag leaves the
  // premultiplied value as it was.
  Qor::CompositeWorldOver(&in_data, nullptr, &text.def, true, false);  // skip
  EXPECT_EQ(text.at(1, 0).red, M / 4);
  Qor::CompositeWorldOver(&in_data, nullptr, &text.def, false, false);
  EXPECT_EQ(text.at(0, 0).red, 7);  // alpha 0: divided by M, unchanged
  EXPECT_NEAR(text.at(1, 0).red, M / 2, 1);  // (M / 4) × M / (M / 2)
  // Colour equal to alpha is full colour once divided, and must come out as exactly M.
  EXPECT_EQ(text.at(1, 0).blue, M);
}

TEST(WorldCompositing, OverInputAndUnpremultiplyAtBothDepths) {
  CompositeCases<PF_Pixel>();
  CompositeCases<PF_Pixel16>();
}

// Text over input and un-premultiplying, over worlds of every kind of pixel (transparent,
// opaque, partly covered, colour above alpha), pinned to the bytes the compositing gave
// before it took its short cuts.
template <class Pixel>
uint64_t CompositeHash(bool over_input) {
  using T = Qor::PixelTraits<Pixel>;
  using C = typename T::Channel;
  constexpr uint32_t M = T::kMax;
  const A_long w = 61, h = 37;
  TestWorld<Pixel> input(w, h), output(w, h);
  // A fixed seed and wrapping 32-bit arithmetic give the same pixels on every run and platform,
  // which the fixed hashes depend on.
  uint32_t s = 7;
  auto next = [&s](uint32_t range) {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) % range;
  };
  auto value = [&](uint32_t a) {
    // Three of the five outcomes are edge values (0, the given alpha, full scale), so transparent,
    // opaque and equal-to-alpha pixels turn up often and not just by luck.
    switch (next(5)) {
      case 0: return 0u;
      case 1: return a;
      case 2: return M;
      default: return next(M + 1);
    }
  };
  for (A_long y = 0; y < h; ++y)
    for (A_long x = 0; x < w; ++x) {
      const uint32_t ta = value(M), sa = value(M);
      // Premultiplied text: colour up to alpha (now and then above it); straight input.
      auto tc = [&] { return C(next(8) == 0 ? next(M + 1) : (ta == 0 ? 0 : next(ta + 1))); };
      // The braces matter: C++ evaluates a braced list from left to right, so the three tc() calls
      // draw from the generator in a fixed order. As arguments of an ordinary function call their
      // order would be open and the hash could change with the compiler.
      output.at(x, y) = Pixel{C(ta), tc(), tc(), tc()};
      input.at(x, y) = Pixel{C(sa), C(value(sa)), C(value(sa)), C(next(M + 1))};
    }
  PF_InData in_data{};
  // Comes to {3, 2, 60, 33}, against {1, 1, 59, 37} for the output below. Neither contains the
  // other, so a change in how the two extents are used alters the bytes.
  in_data.extent_hint = PF_Rect{3, 2, w - 1, h - 4};
  output.def.extent_hint = PF_Rect{1, 1, w - 2, h};
  Qor::CompositeWorldOver(&in_data, &input.def, &output.def, false, over_input);
  // Hashes the whole buffer, so a write outside the extent changes the result too.
  return host_test::HashBytes(output.storage.data(), output.storage.size() * sizeof(Pixel));
}

// Covers both depths, with and without input. The constants depend on the generator, the order of
// its calls and the rectangles as much as on the compositing, so editing CompositeHash means new
// constants.
TEST(WorldCompositing, KnownBytesOverMixedWorlds) {
  EXPECT_EQ(CompositeHash<PF_Pixel>(true), 0x7e9e76626a819c01ull);
  EXPECT_EQ(CompositeHash<PF_Pixel16>(true), 0x171b8b2c32b07181ull);
  EXPECT_EQ(CompositeHash<PF_Pixel>(false), 0x8cf9102bc5d7a1a9ull);
  EXPECT_EQ(CompositeHash<PF_Pixel16>(false), 0xee8372dc23ee5b68ull);
}

// Un-premultiplying a cleared world that was written only inside a rectangle, told so,
// gives the bytes of the whole pass, for rectangles inside, across and outside the extent.
template <class Pixel>
void DrawnAreaCases() {
  using C = typename Qor::PixelTraits<Pixel>::Channel;
  constexpr uint32_t M = Qor::PixelTraits<Pixel>::kMax;
  // In order: inside the extent, past the left and top of the world, past its right and bottom,
  // empty, and a single column at x = 60, to the right of the extent's edge at 58.
  const PF_Rect drawn_cases[] = {{10, 6, 30, 20}, {-5, -3, 50, 9}, {40, 20, 70, 50}, {0, 0, 0, 0}, {60, 3, 61, 30}};
  for (const PF_Rect& d : drawn_cases) {
    SCOPED_TRACE(testing::Message() << d.left << " " << d.top << " " << d.right << " " << d.bottom);
    TestWorld<Pixel> whole(61, 37);
    uint32_t s = 11;
    // The rectangles reach outside the 61 by 37 world, so the loops are clamped before at() is
    // used.
    for (A_long y = std::max<A_long>(d.top, 0); y < std::min<A_long>(d.bottom, 37); ++y)
      for (A_long x = std::max<A_long>(d.left, 0); x < std::min<A_long>(d.right, 61); ++x) {
        s = s * 1664525u + 1013904223u;
        const uint32_t a = (s >> 8) % (M + 1);
        // Each colour is at most alpha, as premultiplied pixels need: a / 2 is below it and the
        // remainder by a + 1 is at most a.
        whole.at(x, y) = Pixel{C(a), C(a / 2), C((s >> 4) % (a + 1)), C(a)};
      }
    whole.def.extent_hint = PF_Rect{2, 1, 58, 35};
    TestWorld<Pixel> kept = whole;
    // The copied def still points at the pixels of whole. Without this line both passes would run
    // on one buffer and the comparison would prove nothing.
    kept.def.data = kept.storage.data();
    Qor::CompositeWorldOver(nullptr, nullptr, &whole.def, false, false);
    // Only pixels inside d can differ from 0, and un-premultiplying a zero pixel leaves it zero,
    // so keeping to d must give the same bytes.
    Qor::CompositeWorldOver(nullptr, nullptr, &kept.def, false, false, &d);
    EXPECT_EQ(kept.Bytes(), whole.Bytes());
  }
}

TEST(WorldCompositing, KeepingToTheDrawnAreaChangesNoByte) {
  DrawnAreaCases<PF_Pixel>();
  DrawnAreaCases<PF_Pixel16>();
}

TEST(WorldCompositing, CopyOrClearWithAndWithoutHostCallbacks) {
  TestWorld<PF_Pixel> input(5, 3), output(5, 3);
  for (auto& p : input.storage) p = PF_Pixel{255, 1, 2, 3};
  // Neither the copy nor the clear produces 9s, so an output that was left alone would be noticed.
  for (auto& p : output.storage) p = PF_Pixel{9, 9, 9, 9};
  // All callbacks start out null, which makes the first calls do the work without the host.
  PF_UtilCallbacks utils{};
  PF_InData in_data{};
  in_data.utils = &utils;
  in_data.extent_hint = PF_Rect{0, 0, 5, 3};
  EXPECT_EQ(Qor::CopyInputOrClearOutput(&in_data, &input.def, &output.def, true, false), PF_Err_NONE);
  EXPECT_EQ(output.at(4, 2).alpha, 0);  // one flag only: cleared
  EXPECT_EQ(Qor::CopyInputOrClearOutput(&in_data, &input.def, &output.def, true, true), PF_Err_NONE);
  EXPECT_EQ(output.at(4, 2).blue, 3);
  // The lambda below has to convert to a plain function pointer and so cannot capture; a static
  // local can be used without capturing.
  static int fills = 0;
  utils.fill = [](PF_ProgPtr, const PF_Pixel* colour, const PF_Rect*, PF_EffectWorld*) -> PF_Err {
    ++fills;
    // A clear is expected to pass a null colour. Anything else returns an error, which the caller
    // hands on and the check below reports.
    return colour == nullptr ? PF_Err_NONE : PF_Err_BAD_CALLBACK_PARAM;
  };
  EXPECT_EQ(Qor::CopyInputOrClearOutput(&in_data, &input.def, &output.def, false, true), PF_Err_NONE);
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(Qor::CopyInputOrClearOutput(&in_data, &input.def, nullptr, false, false), PF_Err_BAD_CALLBACK_PARAM);
}

TEST(FillBar, BarsAreConnectedAndClipped) {
  struct Case {
    A_long x0, x1, y0, y1;
    // Both ends belong to the bar, so 2 to 6 is 5 pixels. The value 9 is no count but a mark for
    // the clipped case, where only some pixel has to be drawn.
    int expected_pixels;
  };
  const Case cases[] = {
      {2, 6, 3, 3, 5},    // horizontal
      {6, 2, 3, 3, 5},    // horizontal, ends swapped
      {4, 4, 0, 7, 8},    // vertical
      {0, 7, 0, 3, 8},    // shallow: two columns a row
      {7, 0, 7, 0, 8},    // diagonal given bottom to top
      {-3, 12, -2, 20, 9},  // clipped on three sides: rows 0..7, the columns that fall inside
  };
  for (const Case& c : cases) {
    TestWorld<PF_Pixel> world(8, 8);
    Qor::FillBar8(PF_Pixel{255, 1, 1, 1}, c.x0, c.x1, c.y0, c.y1, 8, 8, static_cast<PF_Pixel*>(world.def.data),
                  world.def.rowbytes);
    int pixels = 0;
    A_long previous_right = -1;
    for (A_long y = 0; y < 8; ++y) {
      // An empty range: right stays at -1 on rows the bar does not touch.
      A_long left = 8, right = -1;
      for (A_long x = 0; x < 8; ++x)
        if (world.at(x, y).alpha) ++pixels, left = std::min(left, x), right = std::max(right, x);
      // Only bars given left to right and top to bottom are tested for gaps, as the comparison
      // assumes that each row continues to the right of the one above.
      if (right >= 0 && previous_right >= 0 && c.x1 >= c.x0 && c.y1 >= c.y0) {
        // Touching at a corner is enough: a row ending in column 1 may be followed by one starting
        // in column 2.
        EXPECT_LE(left, previous_right + 1);
      }
      if (right >= 0) previous_right = right;
    }
    if (c.expected_pixels != 9) EXPECT_EQ(pixels, c.expected_pixels) << c.x0 << "," << c.y0;
    else EXPECT_GT(pixels, 0);
    // Rows are 8 pixels wide, so element 8 is the first one past the end of row 0, where a bar
    // with a missing right clip would write.
    EXPECT_EQ(world.storage[8].alpha, 0) << "row padding untouched";
  }
}

}  // namespace
