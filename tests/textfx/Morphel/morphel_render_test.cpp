// Morphel's render through the host with DejaVu Sans: coverage where the text is, the same
// frame always the same, 8 and 16 bits alike, Justified as Left, sequential fonts starting
// at slot 1, changing sizes, and no fault for an empty text or a missing font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_state.h"
#include "tests/support/host_fixture.h"
#include "tests/textfx/common/text_render_host.h"

namespace {

using text_render_test::CoverageOf;

// Renders small texts through a host instance and judges the frames by the box their ink covers or
// by comparing them pixel by pixel. The fixture starts the module once per test, and its helpers
// build instances with a common size and position, so that a test names only the values it is
// about. Expected boxes follow from those common values, which means that changing them moves the
// limits in the tests. Most comparisons pair two instances that differ in one setting, or one
// instance at different frames.
class MorphelRenderTest : public text_render_test::ModuleRenderTest {
 protected:
  MorphelRenderTest() : ModuleRenderTest("Morphel") {}
  // Adds a second font slot behind the one Answers supplies, so that a change of slot can be seen
  // in the pixels.
  static nlohmann::json TwoFonts(const std::string& text) {
    nlohmann::json a = text_render_test::Answers(text);
    a["fonts"].push_back({{"family", "DejaVu Serif"}, {"style", "Book"}});
    return a;
  }
  // emplace leaves a key alone that the test has already set, so these are defaults and not
  // overrides. Passing {} gives a null json, which the first emplace turns into an object. Keep
  // takes over the instance and returns the plain pointer the tests use.
  host::Instance* New(const nlohmann::json& answers, nlohmann::json values, bool deep = false) {
    values.emplace("Font Size", 20);
    values.emplace("Text Position", nlohmann::json::array({20, 50}));
    auto inst = text_render_test::NewInstance(*effect_, answers, values, text_render_test::Comp(deep));
    return Keep(std::move(inst));
  }
};

TEST_F(MorphelRenderTest, TextCoversItsLinesFromTextPosition) {
  host::Instance* inst = New(text_render_test::Answers("Hello\nHello"), {});
  ASSERT_NE(inst, nullptr);
  const auto c = CoverageOf(*text_render_test::Render(*inst, 0).output);
  ASSERT_FALSE(c.Empty());
  // One pixel left of the pen at 20 is allowed for soft edges.
  EXPECT_GE(c.left, 19);
  // Five characters, none wider than the font size of 20, end by 20 + 100 = 120.
  EXPECT_LE(c.right, 20 + 5 * 20);
  EXPECT_GE(c.top, 50 - 20);
  EXPECT_NEAR(c.bottom, 50 + 21, 2);  // the second line one Leading + Font Size lower
}

TEST_F(MorphelRenderTest, TheSameFrameIsTheSameAndEightAndSixteenBitsAgree) {
  // Keys are parameter names, or "#" and the id, as "#10" for Randomize Font. Several random and
  // changing settings are on together, so that a value drawn differently on a second render would
  // show.
  const nlohmann::json values = {{"Font Size Randomness", 50}, {"FS Rate of Change", 3}, {"Font Size Groups", "Characters"},
                                 {"Baseline Shift Randomness", 20}, {"BS Rate of Change", 2},
                                 {"Rotation Randomness", 40}, {"Font Rate of Change", 2}, {"#10", true},
                                 {"Randomness Seed", 99}, {"Color", {200, 30, 30}}};
  host::Instance* a = New(TwoFonts("Morphel\nchanges"), values);
  host::Instance* deep = New(TwoFonts("Morphel\nchanges"), values, true);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(deep, nullptr);
  host::RenderResult first = text_render_test::Render(*a, 8);
  // Frame 2 comes between the two renders of frame 8, so state carried over from one render to the
  // next would make them differ.
  host::RenderResult other = text_render_test::Render(*a, 2);
  host::RenderResult again = text_render_test::Render(*a, 8);
  ASSERT_NE(first.output, nullptr);
  ASSERT_NE(again.output, nullptr);
  EXPECT_FALSE(CoverageOf(*first.output).Empty());
  EXPECT_TRUE(text_render_test::SamePixels(*first.output, *again.output));
  EXPECT_FALSE(text_render_test::SamePixels(*first.output, *other.output));  // sizes changed meanwhile
  host::RenderResult d = text_render_test::Render(*deep, 8);
  ASSERT_NE(d.output, nullptr);
  // The two depths round differently, so a small difference is accepted instead of equal pixels.
  EXPECT_LE(text_render_test::MaxDepthDifference(*first.output, *d.output), 2);
}

TEST_F(MorphelRenderTest, JustifiedDrawsLikeLeftAndSequentialFontsStartAtTheFirstSlot) {
  host::Instance* left = New(TwoFonts("Ab Cd\nEf"), {});
  host::Instance* justified = New(TwoFonts("Ab Cd\nEf"), {{"Alignment", "Justified"}});
  host::Instance* sequential = New(TwoFonts("Ab Cd\nEf"), {{"#10", true}});
  // The counterpart to the equal cases: slot 2 has to look different, or the match between
  // sequential and left would prove nothing about which slot was used.
  host::Instance* second = New(TwoFonts("Ab Cd\nEf"), {{"Font Selector", 2}});
  ASSERT_NE(left, nullptr);
  ASSERT_NE(justified, nullptr);
  ASSERT_NE(sequential, nullptr);
  ASSERT_NE(second, nullptr);
  host::RenderResult l = text_render_test::Render(*left, 0);
  ASSERT_NE(l.output, nullptr);
  EXPECT_TRUE(text_render_test::SamePixels(*l.output, *text_render_test::Render(*justified, 0).output));
  EXPECT_TRUE(text_render_test::SamePixels(*l.output, *text_render_test::Render(*sequential, 0).output));
  EXPECT_FALSE(text_render_test::SamePixels(*l.output, *text_render_test::Render(*second, 0).output));
}

TEST_F(MorphelRenderTest, EmptyTextAndMissingFontRenderWithoutFault) {
  struct Case {
    const char* what;
    nlohmann::json answers;
    bool composite;
  };
  // nullptr becomes a null json here, so these cases give the effect no text and no font at all.
  const Case cases[] = {
      {"empty text", text_render_test::Answers(""), false},
      {"missing font", nullptr, false},
      {"missing font, composite on original", nullptr, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Font changing stays on, so that choosing a slot is also exercised when there is none to
    // choose.
    host::Instance* inst = New(k.answers, {{"#129", k.composite}, {"#10", true}, {"Font Rate of Change", 1}});
    ASSERT_NE(inst, nullptr);
    host::RenderResult r = text_render_test::Render(*inst, 3);
    ASSERT_NE(r.output, nullptr);
    // The empty text draws nothing; without a font the output stays as prepared: cleared,
    // Composite On Original or not.
    EXPECT_TRUE(CoverageOf(*r.output).Empty());
  }
}

}  // namespace
