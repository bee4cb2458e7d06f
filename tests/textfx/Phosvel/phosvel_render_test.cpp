// Phosvel's render through the host with DejaVu Sans: lines where the screen puts them, the
// same frame always the same, 8 and 16 bits alike, Time Offset, Display Speed and the end of
// the text, and no fault for an empty text, a missing font, a grid pitch of 0 or huge kerning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_state.h"
#include "tests/support/host_fixture.h"
#include "tests/textfx/common/text_render_host.h"

namespace {

using text_render_test::CoverageOf;

class PhosvelRenderTest : public text_render_test::ModuleRenderTest {
 protected:
  PhosvelRenderTest() : ModuleRenderTest("Phosvel") {}
  host::Instance* New(nlohmann::json answers, nlohmann::json values, bool deep = false) {
    values.emplace("Font Size", 20);
    values.emplace("Starting Point", nlohmann::json::array({10, 100}));
    values.emplace("Scroll Speed", 25);
    auto inst = text_render_test::NewInstance(*effect_, answers, values, text_render_test::Comp(deep));
    return Keep(std::move(inst));
  }
};

TEST_F(PhosvelRenderTest, LinesScrollUpFromTheStartingPointAndStopAtTheEndOfTheText) {
  nlohmann::json repeat = text_render_test::Answers("AAA\nBBB");
  repeat["options"] = {{"Repeat Text", true}};
  host::Instance* once = New(text_render_test::Answers("AAA\nBBB"), {});
  host::Instance* again = New(repeat, {});
  ASSERT_NE(once, nullptr);
  ASSERT_NE(again, nullptr);
  // Frame 0: the first line whole at the Starting Point.
  const auto first = CoverageOf(*text_render_test::Render(*once, 0).output);
  ASSERT_FALSE(first.Empty());
  EXPECT_GE(first.left, 10);
  EXPECT_NEAR(first.bottom, 100, 2);
  EXPECT_GE(first.top, 100 - 20);
  // Frame 3: lines at 25 and 50; with Repeat Text also at 75 and 100.
  const auto two = CoverageOf(*text_render_test::Render(*once, 3).output);
  const auto four = CoverageOf(*text_render_test::Render(*again, 3).output);
  EXPECT_NEAR(two.bottom, 50, 2);
  EXPECT_NEAR(four.bottom, 100, 2);
  EXPECT_NEAR(two.top, four.top, 1);
}

TEST_F(PhosvelRenderTest, TheSameFrameIsTheSameAndEightAndSixteenBitsAgree) {
  const nlohmann::json values = {{"#1", true}, {"Rate of Change of Characters", 3},
                                 {"ROC Randomness", 50},     {"Font Size Randomness", 30},
                                 {"SBC Randomness", 80},     {"Randomness Seed", -5},
                                 {"Frequency of Random Color", 0.5}, {"Random Color", {255, 60, 60}},
                                 {"Display Speed", 4},       {"Length of Lines", 12}};
  host::Instance* a = New(text_render_test::Answers("x"), values);
  host::Instance* deep = New(text_render_test::Answers("x"), values, true);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(deep, nullptr);
  host::RenderResult first = text_render_test::Render(*a, 6);
  text_render_test::Render(*a, 2);
  host::RenderResult again = text_render_test::Render(*a, 6);
  ASSERT_NE(first.output, nullptr);
  ASSERT_NE(again.output, nullptr);
  EXPECT_FALSE(CoverageOf(*first.output).Empty());
  EXPECT_TRUE(text_render_test::SamePixels(*first.output, *again.output));
  host::RenderResult d = text_render_test::Render(*deep, 6);
  ASSERT_NE(d.output, nullptr);
  EXPECT_LE(text_render_test::MaxDepthDifference(*first.output, *d.output), 2);
}

TEST_F(PhosvelRenderTest, ANegativeTimeOffsetPastTheFrameRendersFrameZero) {
  host::Instance* plain = New(text_render_test::Answers("Screen text"), {{"#1", true}});
  host::Instance* early = New(text_render_test::Answers("Screen text"), {{"#1", true}, {"Time Offset", -10}});
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(early, nullptr);
  host::RenderResult zero = text_render_test::Render(*plain, 0);
  host::RenderResult three = text_render_test::Render(*early, 3);
  ASSERT_NE(zero.output, nullptr);
  ASSERT_NE(three.output, nullptr);
  EXPECT_FALSE(CoverageOf(*zero.output).Empty());
  EXPECT_TRUE(text_render_test::SamePixels(*zero.output, *three.output));
}

TEST_F(PhosvelRenderTest, DisplaySpeedZeroShowsANewLineWhole) {
  host::Instance* whole = New(text_render_test::Answers("WWWWWWWW"), {});
  host::Instance* typed = New(text_render_test::Answers("WWWWWWWW"), {{"Display Speed", 2}});
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(typed, nullptr);
  const auto w = CoverageOf(*text_render_test::Render(*whole, 0).output);
  const auto t = CoverageOf(*text_render_test::Render(*typed, 0).output);
  ASSERT_FALSE(t.Empty());
  EXPECT_GT(w.right - w.left, 3 * (t.right - t.left));
}

TEST_F(PhosvelRenderTest, EmptyTextMissingFontAndGridPitchZeroRenderWithoutFault) {
  struct Case {
    const char* what;
    nlohmann::json answers;
    nlohmann::json values;
    bool drawn;
  };
  const Case cases[] = {
      // One empty line on the screen: nothing to draw, and the cursor only follows drawn lines.
      {"empty text", text_render_test::Answers(""), {{"Cursor", "Underline"}}, false},
      // Words of a text of spaces: none, so no line; the cursor stands at the Starting Point.
      {"no words", [] {
         nlohmann::json a = text_render_test::Answers("   ");
         a["options"] = {{"Whole Lines", false}};
         return a;
       }(), {{"Cursor", "Leading Square"}}, true},
      {"missing font", nullptr, {{"Cursor", "Vertical Bar"}}, false},
      {"missing font, random characters", nullptr, {{"#1", true}}, false},
      {"lock to grid with pitch 0", text_render_test::Answers("A\nB"),
       {{"#19", true}, {"Space Between Lines", -20}, {"Scroll Speed", 0}, {"Frequency of Overwrite", 0}}, true},
      // Pen positions beyond 26.6's range are held at its end (the line then lies off the layer).
      {"kerning of the largest floats", text_render_test::Answers("ABC"), {{"Kerning Data", {{"flat", "f3/Jnn9/yZ4="}}}}, false},
      {"inverted square cursor, invert on", text_render_test::Answers("AB"),
       {{"Cursor", "Inverted Square"}, {"#52", true}, {"Display Speed", 1}}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    host::Instance* inst = New(k.answers, k.values);
    ASSERT_NE(inst, nullptr);
    host::RenderResult r = text_render_test::Render(*inst, 4);
    ASSERT_NE(r.output, nullptr);
    EXPECT_EQ(!CoverageOf(*r.output).Empty(), k.drawn);
  }
}

}  // namespace

namespace {

// The rightmost column with ink (-1 for none), and the leftmost column where b has ink that a
// lacks, right of from.
int RightmostInk(const host::World& w) {
  for (int x = w.Width() - 1; x >= 0; --x)
    for (int y = 0; y < w.Height(); ++y)
      if (text_render_test::AlphaAt(w, x, y) > 0) return x;
  return -1;
}
int FirstNewInk(const host::World& a, const host::World& b, int from) {
  for (int x = std::max(from, 0); x < b.Width(); ++x)
    for (int y = 0; y < b.Height(); ++y)
      if (text_render_test::AlphaAt(b, x, y) > 0 && text_render_test::AlphaAt(a, x, y) == 0) return x;
  return -1;
}

TEST_F(PhosvelRenderTest, WhileALineIsTypedTheCursorWaitsWhereTheNextCharacterAppears) {
  // One character a frame, 20 pixels between characters: at frame 1 two characters are shown
  // and the bar stands 20 pixels beyond the second, where frame 2 draws the third.
  host::Instance* inst = New(text_render_test::Answers("HHHH"), {{"Scroll Speed", 0}, {"Frequency of Overwrite", 0}, {"Starting Point", {10, 80}},
                                                                 {"Display Speed", 1}, {"Space Between Characters", 20},
                                                                 {"Cursor", "Vertical Bar"}});
  ASSERT_NE(inst, nullptr);
  host::RenderResult now = text_render_test::Render(*inst, 1), next = text_render_test::Render(*inst, 2);
  ASSERT_NE(now.output, nullptr);
  ASSERT_NE(next.output, nullptr);
  const int bar = RightmostInk(*now.output);
  ASSERT_GT(bar, 10);
  // The third H's left edge: its pen plus a side bearing of a few pixels.
  const int third = FirstNewInk(*now.output, *next.output, bar - 25);
  EXPECT_GE(third, bar - 1);
  EXPECT_LE(third, bar + 5);
}

}  // namespace
