#include "textfx/common/layout/glyph_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "glyph_test_font.h"
#include "textfx/common/layout/glyph_lookup.h"

namespace {

using Qor::CharRecordArray;

std::vector<uint32_t> Codes(const std::string& s) { return std::vector<uint32_t>(s.begin(), s.end()); }

class GlyphLayout : public ::testing::Test {
 protected:
  // Lays codes out into a fresh array; returns the final pen.
  FT_Vector Layout(const std::vector<uint32_t>& codes, uint32_t flags, float x = 10, float y = 50, float size = 20,
                   float tracking = 0) {
    records_.Construct(static_cast<int64_t>(codes.size()));
    FT_Vector pen{-1, -1};
    Qor::LayoutRun(records_, font_.record, x, y, size, 0.25f, tracking, codes.data(),
                   static_cast<int64_t>(codes.size()), &pen, flags);
    return pen;
  }
  glyph_test::TestFont font_;
  CharRecordArray records_;
};

TEST_F(GlyphLayout, FixedAdvanceIsSizePlusTrackingWhateverTheGlyph) {
  // 'i' and 'W' differ in width; an index past the face's glyphs fails to load and still advances.
  const std::vector<uint32_t> codes = {'i', 'W', Qor::kGlyphIndexCode | 0x3FFFFFFF, 'm', '.'};
  for (uint32_t extra : {0u, uint32_t{Qor::kLayoutKerning}, uint32_t{Qor::kLayoutHinting}}) {
    SCOPED_TRACE(extra);
    const FT_Vector pen = Layout(codes, Qor::kLayoutFixedAdvance | extra, 10, 50, 20, 3);
    EXPECT_EQ(pen.x, (10 + 5 * 20 + 4 * 3) * 64);  // x + n s + (n - 1) t: no tracking after the last
    EXPECT_EQ(pen.y, -50 * 64);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(records_[i].pen_x, (10 + i * 23) * 64) << i;
      EXPECT_EQ(records_[i].pen_y, -50 * 64);
      EXPECT_FLOAT_EQ(records_[i].angle, 0.25f);
      EXPECT_FLOAT_EQ(records_[i].size, 20.0f);
      EXPECT_EQ(records_[i].face, nullptr);
      EXPECT_EQ(records_[i].flag, 0);
    }
  }
}

TEST_F(GlyphLayout, GlyphAdvanceAndTracking) {
  const std::vector<uint32_t> codes = Codes("Hello");
  const FT_Vector plain = Layout(codes, 0);
  FT_Pos expected = 10 * 64;
  for (uint32_t c : codes) expected += font_.Advance(c, 20);
  EXPECT_EQ(plain.x, expected);
  // Each character starts where the previous one's advance ended.
  EXPECT_EQ(records_[1].pen_x - records_[0].pen_x, font_.Advance('H', 20));

  const FT_Vector tracked = Layout(codes, 0, 10, 50, 20, 2.5f);
  EXPECT_EQ(tracked.x - plain.x, 4 * 160);  // 2.5 px after each of the first four characters
}

TEST_F(GlyphLayout, KerningPullsPairsTogetherButNeverTheFirstCharacter) {
  const std::vector<uint32_t> codes = Codes("AVA");
  const FT_Vector unkerned = Layout(codes, 0);
  const int32_t v_unkerned = records_[1].pen_x;
  const FT_Vector kerned = Layout(codes, Qor::kLayoutKerning);
  EXPECT_EQ(records_[0].pen_x, 10 * 64);
  EXPECT_LT(records_[1].pen_x, v_unkerned);
  EXPECT_LT(kerned.x, unkerned.x);

  // Fixed advance ignores kerning altogether.
  EXPECT_EQ(Layout(codes, Qor::kLayoutKerning | Qor::kLayoutFixedAdvance).x,
            Layout(codes, Qor::kLayoutFixedAdvance).x);
}

TEST_F(GlyphLayout, MissingCharacterTakesNoRoomAndKeepsItsRecord) {
  const FT_Vector without = Layout(Codes("AB"), 0);
  const std::vector<uint32_t> codes = {'A', 0xF0000, 'B'};  // a private-use character DejaVu lacks
  records_.Construct(3);
  records_[1].pen_x = 777;
  records_[1].size = 9.0f;
  FT_Vector pen{};
  Qor::LayoutRun(records_, font_.record, 10, 50, 20, 0, 5, codes.data(), 3, &pen, Qor::kLayoutFixedAdvance);
  EXPECT_EQ(records_[1].pen_x, 777);
  EXPECT_FLOAT_EQ(records_[1].size, 9.0f);
  EXPECT_EQ(records_[2].pen_x, (10 + 25) * 64);  // B follows A directly
  EXPECT_EQ(Layout(codes, 0).x, without.x);
}

TEST_F(GlyphLayout, LinesStepDownByLeading) {
  // A caller places line n at y = (leading + size) × n; the records hold y upward.
  const float size = 20, leading = 6;
  Layout(Codes("ab"), 0, 0, (leading + size) * 0, size);
  const int32_t first = records_[0].pen_y;
  Layout(Codes("ab"), 0, 0, (leading + size) * 2, size);
  EXPECT_EQ(first - records_[0].pen_y, 2 * 26 * 64);
}

TEST_F(GlyphLayout, GlyphCodesRawAndRandom) {
  FT_Face face = font_.face();
  const FT_UInt a = FT_Get_Char_Index(face, 'A');
  EXPECT_EQ(Qor::GlyphIndexForCode(face, Qor::kGlyphIndexCode | a, false), a);
  EXPECT_EQ(Layout({'A', 'B'}, 0).x, Layout({Qor::kGlyphIndexCode | a, 'B'}, 0).x);
  EXPECT_EQ(Qor::GlyphIndexForCode(face, 'A', true), FT_Get_Char_Index(face, 'A' + 0xF000));

  for (uint32_t code : {0u, 1u, 77u, 0x7FFFFFFFu, static_cast<uint32_t>(face->num_glyphs - 2)}) {
    const FT_UInt g = Qor::GlyphIndexForCode(face, Qor::kRandomGlyphCode | code, false);
    EXPECT_EQ(g, Qor::GlyphIndexForCode(face, Qor::kRandomGlyphCode | code, false));
    EXPECT_GE(g, 1u) << code;
    EXPECT_LT(g, static_cast<FT_UInt>(face->num_glyphs)) << code;
  }
  EXPECT_EQ(Qor::GlyphIndexForCode(face, Qor::kRandomGlyphCode | 5, false), 5u % face->num_glyphs + 1);
  // The one draw past the last glyph names num_glyphs, which fails to load: the character
  // takes no room (stored projects were drawn so).
  const uint32_t past = Qor::kRandomGlyphCode | static_cast<uint32_t>(face->num_glyphs - 1);
  EXPECT_EQ(Qor::GlyphIndexForCode(face, past, false), static_cast<FT_UInt>(face->num_glyphs));
  EXPECT_EQ(Layout({'A', past, 'B'}, 0).x, Layout({'A', 'B'}, 0).x);
  EXPECT_EQ(Qor::GlyphIndexForCode(nullptr, 'A', false), 0u);
}

TEST_F(GlyphLayout, PerCharacterSizesAndFonts) {
  const std::vector<uint32_t> codes = Codes("abc");
  records_.Construct(3);
  for (int i = 0; i < 3; ++i) records_[i].size = 10.0f * (i + 1);
  FT_Vector pen{};
  Qor::LayoutRun(records_, font_.record, 0, 0, 99, 0, 0, codes.data(), 3, &pen,
                 Qor::kLayoutCharSizes | Qor::kLayoutFixedAdvance | Qor::kLayoutCharFonts);
  EXPECT_EQ(pen.x, (10 + 20 + 30) * 64);
  EXPECT_FLOAT_EQ(records_[2].size, 30.0f);
  EXPECT_EQ(records_[0].face, font_.face());  // a record without a face gets the run's
  EXPECT_EQ(records_[0].is_symbol, 0);
}

TEST_F(GlyphLayout, BadInputIsHarmless) {
  // Nothing to lay out: the pen stays at the start.
  FT_Vector pen = Layout({}, Qor::kLayoutKerning, 3, 4);
  EXPECT_EQ(pen.x, 3 * 64);
  EXPECT_EQ(pen.y, -4 * 64);
  // Fewer records than codes: the array grows.
  records_.Construct(1);
  const std::vector<uint32_t> codes = Codes("xyz");
  Qor::LayoutRun(records_, font_.record, 0, 0, 12, 0, 0, codes.data(), 3, &pen, 0);
  EXPECT_EQ(records_.Count(), 3);
  // Huge and NaN values saturate instead of overflowing.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  pen = Layout(Codes("WWWW"), Qor::kLayoutFixedAdvance, 3e9f, nan, 1e12f, 1e12f);
  EXPECT_EQ(pen.x, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(pen.y, 0);
  pen = Layout(Codes("WW"), 0, 0, 0, 1e30f, 0);  // held at FreeType's largest size
  EXPECT_GT(pen.x, 0);
  // An empty font slot lays every character at the pen without advancing.
  Qor::FontRecord empty;
  records_.Construct(2);
  Qor::LayoutRun(records_, empty, 5, 0, 12, 0, 1, codes.data(), 2, &pen, 0);
  EXPECT_EQ(pen.x, 5 * 64);
  EXPECT_EQ(records_[1].pen_x, 5 * 64);
}

}  // namespace
