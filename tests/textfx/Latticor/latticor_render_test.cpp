// Latticor rendered through the host: a grid of DejaVu Sans characters where the grid is, a
// frame that depends only on its parameters, 8 and 16 bits alike, flow that wraps, and bad
// input (no text, no font) rendering nothing without fault.
#include <gtest/gtest.h>

#include "tests/support/host_fixture.h"
#include "tests/textfx/common/text_render_scene.h"

namespace {

using text_render::Inked;
using text_render::Scene;

class LatticorRender : public host_test::HostTest {
 protected:
  host::RenderResult Render(const Scene& scene, A_long frame) {
    return text_render::RenderScene("Latticor", scene, frame);
  }
  // A 3 × 8 grid of capitals, 12 pixels a cell, from (30, 20).
  static Scene Grid() {
    Scene s;
    s.values = {{"#1", true},          {"Font Size", 12}, {"Rows", 3},     {"Columns", 8},
                {"Grid Position", {30, 20}}, {"#39", true}, {"Randomness Seed", 4}, {"Rate of Change of Characters", 2},
                {"Row Jitter", 10}, {"Column Jitter", 10}};
    return s;
  }
};

TEST_F(LatticorRender, CharactersInkTheGridsCells) {
  host::RenderResult r = Render(Grid(), 0);
  ASSERT_NE(r.output, nullptr);
  const PF_Rect ink = Inked(*r.output);
  // Columns from x 30, 12 pixels apart; baselines at 32, 44, 56 (capitals stand 9 pixels).
  EXPECT_NEAR(ink.left, 31, 3);
  EXPECT_NEAR(ink.right, 30 + 8 * 12, 5);
  EXPECT_NEAR(ink.top, 32 - 9, 3);
  EXPECT_NEAR(ink.bottom, 56, 3);
}

TEST_F(LatticorRender, AFrameDependsOnlyOnItsParameters) {
  auto effect = text_render::StartModule("Latticor");
  ASSERT_NE(effect, nullptr);
  auto inst = text_render::MakeInstance(*effect, Grid());
  ASSERT_NE(inst, nullptr);
  host::RenderResult alone = inst->RenderFrame(6);
  for (A_long f = 0; f < 6; ++f) ASSERT_EQ(inst->RenderFrame(f).err, PF_Err_NONE);
  host::RenderResult after = inst->RenderFrame(6);
  host::RenderResult other = inst->RenderFrame(9);
  ASSERT_TRUE(alone.output && after.output && other.output);
  EXPECT_EQ(text_render::PixelBytes(*alone.output), text_render::PixelBytes(*after.output));
  EXPECT_NE(text_render::PixelBytes(*alone.output), text_render::PixelBytes(*other.output)) << "characters change";
  EXPECT_EQ(inst->Setdown(), PF_Err_NONE);
}

TEST_F(LatticorRender, EightAndSixteenBitsAgree) {
  Scene s = Grid();
  s.values.update({{"Frequency of Random Color", 0.3}, {"Random Color", {255, 40, 40}}});
  host::RenderResult r8 = Render(s, 3);
  s.deep = true;
  host::RenderResult r16 = Render(s, 3);
  ASSERT_TRUE(r8.output && r16.output);
  EXPECT_GT(text_render::InkedCount(*r8.output), 200);
  EXPECT_LE(text_render::MaxDifference8vs16(*r8.output, *r16.output), 3);
}

TEST_F(LatticorRender, AGridFlowingByAllItsRowsComesBack) {
  // Flowing down one cell a frame: after 3 frames the 3-row grid is where it started.
  Scene s = Grid();
  s.values.update({{"Flow Speed", 12}, {"Flow Direction", 180}, {"Rate of Change of Characters", 0},
                   {"Row Jitter", 0}, {"Column Jitter", 0}});
  host::RenderResult start = Render(s, 0);
  host::RenderResult moved = Render(s, 1);
  host::RenderResult back = Render(s, 3);
  ASSERT_TRUE(start.output && moved.output && back.output);
  EXPECT_NE(text_render::PixelBytes(*start.output), text_render::PixelBytes(*moved.output));
  EXPECT_EQ(text_render::PixelBytes(*start.output), text_render::PixelBytes(*back.output));
}

TEST_F(LatticorRender, TextRowsAndBadInputRenderWithoutFault) {
  Scene text;
  text.text = "one two\nthree";
  text.values = {{"Rows", 2}, {"Font Size", 14}, {"Grid Position", {10, 10}}};
  Scene empty = text;
  empty.text = "";
  Scene no_font = text;
  no_font.family = "";
  struct Case {
    const char* name;
    const Scene* scene;
    bool inked;
  };
  const Case cases[] = {{"words", &text, true}, {"empty text", &empty, false}, {"no font", &no_font, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::RenderResult r = Render(*c.scene, 2);
    ASSERT_NE(r.output, nullptr);
    EXPECT_EQ(text_render::InkedCount(*r.output) > 0, c.inked);
  }
}

}  // namespace
