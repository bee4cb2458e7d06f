// Quillon's render through the host with DejaVu Sans: coverage where the typed text and its
// cursor are, the same frame always the same, 8 and 16 bits alike, blinking, overwriting,
// inverted cells and the kerning-pair marker, and no fault for an empty text or a missing font.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "host/host_state.h"
#include "tests/support/host_fixture.h"
#include "tests/textfx/common/text_render_host.h"

namespace {

using text_render_test::CoverageOf;

class QuillonRenderTest : public text_render_test::ModuleRenderTest {
 protected:
  QuillonRenderTest() : ModuleRenderTest("Quillon") {}
  host::Instance* New(const std::string& text, nlohmann::json values, bool deep = false) {
    values.emplace("Font Size", 20);
    values.emplace("Position", nlohmann::json::array({20, 60}));
    values.emplace("Completion", 1.0);
    auto inst = text_render_test::NewInstance(*effect_, text_render_test::Answers(text), values,
                                              text_render_test::Comp(deep));
    return Keep(std::move(inst));
  }
};

TEST_F(QuillonRenderTest, TypedTextCoversItsLineAtPosition) {
  host::Instance* inst = New("Hello", {});
  ASSERT_NE(inst, nullptr);
  host::RenderResult r = text_render_test::Render(*inst, 0);
  ASSERT_NE(r.output, nullptr);
  const auto c = CoverageOf(*r.output);
  ASSERT_FALSE(c.Empty());
  EXPECT_GE(c.left, 19);
  EXPECT_LE(c.right, 20 + 5 * 20);
  EXPECT_GE(c.top, 60 - 20);
  EXPECT_LE(c.bottom, 60 + 2);  // "Hello" has no descender
  EXPECT_GT(c.right - c.left, 30);
}

TEST_F(QuillonRenderTest, TheSameFrameIsTheSameAndEightAndSixteenBitsAgree) {
  const nlohmann::json values = {{"Quillon", "Random"}, {"Completion", 0.6}, {"Completion Randomness", 50},
                                 {"Tracking Randomness", 80}, {"Font Size Randomness", 30}, {"Randomness Seed", 7},
                                 {"Color Blend", 1.0}, {"Color 2", {255, 40, 40}}};
  host::Instance* a = New("Typing on\nsome text", values);
  host::Instance* deep = New("Typing on\nsome text", values, true);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(deep, nullptr);
  host::RenderResult first = text_render_test::Render(*a, 9);
  text_render_test::Render(*a, 3);
  host::RenderResult again = text_render_test::Render(*a, 9);
  ASSERT_NE(first.output, nullptr);
  ASSERT_NE(again.output, nullptr);
  EXPECT_FALSE(CoverageOf(*first.output).Empty());
  EXPECT_TRUE(text_render_test::SamePixels(*first.output, *again.output));
  host::RenderResult d = text_render_test::Render(*deep, 9);
  ASSERT_NE(d.output, nullptr);
  EXPECT_LE(text_render_test::MaxDepthDifference(*first.output, *d.output), 2);
}

TEST_F(QuillonRenderTest, CompletionZeroDrawsOnlyTheCursorAtPositionAndItBlinks) {
  host::Instance* inst = New("Hello", {{"Completion", 0.0}, {"Cursor", "Leading Square"}, {"Cursor Blink Speed", 10}});
  ASSERT_NE(inst, nullptr);
  struct Case {
    A_long frame;
    bool shown;
  };
  for (const Case& k : {Case{5, true}, Case{15, false}, Case{25, true}}) {
    SCOPED_TRACE(k.frame);
    host::RenderResult r = text_render_test::Render(*inst, k.frame);
    ASSERT_NE(r.output, nullptr);
    const auto c = CoverageOf(*r.output);
    EXPECT_EQ(!c.Empty(), k.shown);
    if (c.Empty()) continue;
    EXPECT_EQ(c.left, 20);
    EXPECT_LT(c.right, 20 + 20);
    EXPECT_LE(c.bottom, 60);
    EXPECT_GE(c.top, 60 - 22);
  }
}

TEST_F(QuillonRenderTest, OverwriteShowsOnlyTheLineBeingTyped) {
  host::Instance* stacked = New("AAAA\nBBBB", {});
  host::Instance* overwrite = New("AAAA\nBBBB", {{"#23", true}});
  ASSERT_NE(stacked, nullptr);
  ASSERT_NE(overwrite, nullptr);
  const auto all = CoverageOf(*text_render_test::Render(*stacked, 0).output);
  const auto one = CoverageOf(*text_render_test::Render(*overwrite, 0).output);
  ASSERT_FALSE(one.Empty());
  EXPECT_GT(all.bottom - all.top, 30);
  EXPECT_LT(one.bottom - one.top, 20);
  // The line being typed sits at Position; the earlier one scrolled up.
  EXPECT_NEAR(one.bottom, 60, 2);
  EXPECT_NEAR(all.bottom, 60, 2);
}

// Inverted, hidden characters of the random order stay hidden and the cells of a centred
// line lie around Position (the end pen moves with the characters).
TEST_F(QuillonRenderTest, InvertedCellsCoverOnlyTheShownCharacters) {
  host::Instance* random = New("MMMMMMMMMM", {{"Quillon", "Random"}, {"Completion", 0.1}, {"#26", true}});
  host::Instance* centred = New("AB", {{"Alignment", "Center"}, {"#26", true}, {"Position", {100, 60}}});
  ASSERT_NE(random, nullptr);
  ASSERT_NE(centred, nullptr);
  const auto one = CoverageOf(*text_render_test::Render(*random, 0).output);
  ASSERT_FALSE(one.Empty());
  EXPECT_LT(one.right - one.left, 25);
  const auto cells = CoverageOf(*text_render_test::Render(*centred, 0).output);
  ASSERT_FALSE(cells.Empty());
  EXPECT_NEAR((cells.left + cells.right) / 2.0, 100.0, 3.0);
}

TEST_F(QuillonRenderTest, ShowKerningPairMarksThePairInTheMarkerColour) {
  host::Instance* inst = New("Hello", {{"#33", true}, {"Kerning Pair", 2}});
  ASSERT_NE(inst, nullptr);
  host::RenderResult r = text_render_test::Render(*inst, 0);
  ASSERT_NE(r.output, nullptr);
  long marker = 0;
  for (int y = 0; y < r.output->Height(); ++y)
    for (int x = 0; x < r.output->Width(); ++x) {
      const PF_Pixel p = r.output->At<PF_Pixel>(x, y);
      if (p.red == 255 && p.green == 255 && p.blue == 0 && p.alpha == 255) ++marker;
    }
  EXPECT_GE(marker, 15);
}

TEST_F(QuillonRenderTest, ColourBlendIsComputedAtSixteenBits) {
  // Eight H from Color (red 0) to Color 2 (red 255): character i is red 32768 × i / 7 in a
  // 16-bit world, not an 8-bit blend widened afterwards (character 1: 4681, not 4626).
  host::Instance* inst = New("HHHHHHHH", {{"Font Size", 22}, {"Position", {4, 60}}, {"Color", {0, 0, 0}},
                                          {"Color 2", {255, 0, 0}}, {"Color Blend", 1.0}},
                             true);
  ASSERT_NE(inst, nullptr);
  host::RenderResult r = text_render_test::Render(*inst, 0);
  ASSERT_NE(r.output, nullptr);
  std::set<int> reds;  // of the fully covered pixels, where the colour stands as it is
  for (int y = 0; y < r.output->Height(); ++y)
    for (int x = 0; x < r.output->Width(); ++x) {
      const PF_Pixel16& p = r.output->At<PF_Pixel16>(x, y);
      if (p.alpha == PF_MAX_CHAN16) reds.insert(p.red);
    }
  std::set<int> expected;
  for (int i = 0; i < 8; ++i) expected.insert(32768 * i / 7);
  EXPECT_EQ(reds, expected);
}

TEST_F(QuillonRenderTest, EmptyTextAndMissingFontRenderWithoutFault) {
  struct Case {
    const char* what;
    nlohmann::json answers;
    bool composite;
  };
  const Case cases[] = {
      {"empty text", text_render_test::Answers(""), false},
      {"missing font", nullptr, false},
      {"missing font, composite on original", nullptr, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto inst = text_render_test::NewInstance(*effect_, k.answers,
                                              {{"Completion", 1.0}, {"Cursor", "Underline"}, {"#41", k.composite}});
    ASSERT_NE(inst, nullptr);
    host::RenderResult r = text_render_test::Render(*inst, 4);
    ASSERT_NE(r.output, nullptr);
    // Without a font the output stays as prepared: cleared, Composite On Original or not.
    if (k.answers.is_null()) {
      EXPECT_TRUE(CoverageOf(*r.output).Empty());
    }
  }
}

}  // namespace
