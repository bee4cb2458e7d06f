// Torvane rendered through the host: DejaVu Sans text inks where it is set, a frame depends
// only on its parameters, 8 and 16 bits agree, text follows preset and mask paths, and bad
// input (no text, no font) renders nothing without fault.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/host_fixture.h"
#include "tests/textfx/common/text_render_scene.h"

namespace {

using text_render::Inked;
using text_render::Scene;

class TorvaneRender : public host_test::HostTest {
 protected:
  host::RenderResult Render(const Scene& scene, A_long frame) {
    return text_render::RenderScene("Torvane", scene, frame);
  }
  // "Hello" at (20, 70), 40 pixels in both sets.
  static Scene Hello() {
    Scene s;
    s.values = {{"Text Position", {20, 70}}, {"#17", 40}, {"#32", 40}};
    return s;
  }
  // Colours, sizes, baselines and fonts that change at random every few frames.
  static Scene Busy() {
    Scene s = Hello();
    s.text = "Busy text\nline two";
    s.values.update({{"FS Rate of Change", 3}, {"FS ROC Randomness", 50}, {"#18", 30}, {"#33", 60},
                     {"Alt Color ROC", 2}, {"#21", 0.5}, {"#36", 0.5}, {"#20", {255, 0, 255}},
                     {"BS Rate of Change", 4}, {"#27", 10}, {"#23", 40}, {"#29", 100}, {"Randomness Seed", 7}});
    return s;
  }
};

TEST_F(TorvaneRender, TextInksWhereItIsSet) {
  host::RenderResult r = Render(Hello(), 0);
  ASSERT_NE(r.output, nullptr);
  const PF_Rect ink = Inked(*r.output);
  // The baseline at y 70, the pen from x 20; "Hello" has no descender and stands about 29
  // pixels tall at 40 pixels.
  EXPECT_NEAR(ink.left, 24, 4);
  EXPECT_NEAR(ink.bottom, 70, 2);
  EXPECT_NEAR(ink.top, 70 - 29, 3);
  EXPECT_GT(ink.right - ink.left, 80);
  // Straight colour of the default grey where the glyphs are opaque.
  const PF_Pixel& p = r.output->At<PF_Pixel>(ink.left + 2, ink.bottom - 3);
  EXPECT_EQ(p.alpha, 255);
  EXPECT_EQ(p.red, 192);
}

TEST_F(TorvaneRender, AFrameDependsOnlyOnItsParameters) {
  auto effect = text_render::StartModule("Torvane");
  ASSERT_NE(effect, nullptr);
  auto inst = text_render::MakeInstance(*effect, Busy());
  ASSERT_NE(inst, nullptr);
  host::RenderResult alone = inst->RenderFrame(9);
  for (A_long f = 0; f < 9; ++f) ASSERT_EQ(inst->RenderFrame(f).err, PF_Err_NONE);
  host::RenderResult after = inst->RenderFrame(9);
  host::RenderResult again = inst->RenderFrame(9);
  host::RenderResult other = inst->RenderFrame(10);
  ASSERT_TRUE(alone.output && after.output && again.output && other.output);
  EXPECT_EQ(text_render::PixelBytes(*alone.output), text_render::PixelBytes(*after.output));
  EXPECT_EQ(text_render::PixelBytes(*after.output), text_render::PixelBytes(*again.output));
  EXPECT_NE(text_render::PixelBytes(*alone.output), text_render::PixelBytes(*other.output)) << "the text animates";
  EXPECT_EQ(inst->Setdown(), PF_Err_NONE);
}

TEST_F(TorvaneRender, EightAndSixteenBitsAgree) {
  Scene s = Busy();
  s.values["#22"] = 0.5;  // half opacity at the start of each line
  host::RenderResult r8 = Render(s, 5);
  s.deep = true;
  host::RenderResult r16 = Render(s, 5);
  ASSERT_TRUE(r8.output && r16.output);
  EXPECT_GT(text_render::InkedCount(*r8.output), 300);
  EXPECT_LE(text_render::MaxDifference8vs16(*r8.output, *r16.output), 4);
}

TEST_F(TorvaneRender, NoTextOrNoFontRendersNothingWithoutFault) {
  Scene empty = Hello();
  empty.text = "";
  Scene blank_lines = Hello();
  blank_lines.text = "\n\n";
  Scene no_font = Hello();
  no_font.family = "";  // the instance keeps the default family, which is not installed
  for (const Scene* s : {&empty, &blank_lines, &no_font}) {
    host::RenderResult r = Render(*s, 3);
    ASSERT_NE(r.output, nullptr);
    EXPECT_EQ(text_render::InkedCount(*r.output), 0);
  }
}

TEST_F(TorvaneRender, TextFollowsAPresetCircle) {
  Scene s = Hello();
  s.width = s.height = 200;
  s.text = "Around and around we go";
  s.values = {{"Text Position", {100, 100}}, {"#17", 16}, {"#32", 16}, {"Preset Path", "Circle"}, {"Path Size", 60}};
  host::RenderResult r = Render(s, 0);
  ASSERT_NE(r.output, nullptr);
  // Every inked pixel lies on a ring about the text position: the path's radius, the
  // glyphs' height on its outer side.
  long on_ring = 0, off_ring = 0;
  for (A_long y = 0; y < 200; ++y)
    for (A_long x = 0; x < 200; ++x) {
      if (r.output->At<PF_Pixel>(x, y).alpha == 0) continue;
      const double d = std::hypot(x - 100.0, y - 100.0);
      (d > 60 - 8 && d < 60 + 20 ? on_ring : off_ring)++;
    }
  EXPECT_GT(on_ring, 300);
  EXPECT_EQ(off_ring, 0);
  const PF_Rect ink = Inked(*r.output);
  EXPECT_GT(ink.bottom - ink.top, 60) << "the text bends round";
}

TEST_F(TorvaneRender, TextFollowsAMaskPath) {
  // An open straight mask rising from (20, 150) to (180, 30); the text starts at the path's
  // start, which is where "Text Position" puts it.
  host::Mask mask;
  mask.id = 3;
  mask.closed = false;
  host::MaskKey key;
  key.vertices = {{20, 150, 20, 150, 20, 150}, {180, 30, 180, 30, 180, 30}};
  mask.keys = {key};
  Scene s = Hello();
  s.width = s.height = 200;
  s.text = "Up the slope";
  s.masks = {mask};
  s.values = {{"Text Position", {20, 150}}, {"#17", 18}, {"#32", 18}, {"Path", 3}};
  host::RenderResult r = Render(s, 0);
  ASSERT_NE(r.output, nullptr);
  const PF_Rect ink = Inked(*r.output);
  EXPECT_GT(ink.bottom - ink.top, 60) << "the line climbs with the mask";
  EXPECT_GT(ink.right - ink.left, 60);
  // Ink stays near the mask line 3x + 4y = 660 (distance from it in pixels).
  long far = 0;
  for (A_long y = 0; y < 200; ++y)
    for (A_long x = 0; x < 200; ++x)
      if (r.output->At<PF_Pixel>(x, y).alpha > 0 && std::fabs(3.0 * x + 4.0 * y - 660.0) / 5.0 > 22) ++far;
  EXPECT_EQ(far, 0);

  // The same scene without the path's suites falls back to straight text.
  host::State().switches.withheld_suites = {"PF Path Data Suite"};
  s.values.erase("Path");
  host::RenderResult straight = Render(s, 0);
  ASSERT_NE(straight.output, nullptr);
  const PF_Rect line = Inked(*straight.output);
  EXPECT_LT(line.bottom - line.top, 25);
}

}  // namespace

namespace {

TEST_F(TorvaneRender, WrappedTextOnTheInfinityReachesBothLoops) {
  // The figure eight about Text Position: its first loop lies right of it, its second left.
  // The text is longer than one loop and shorter than both, so with Wrap Text (the default)
  // it runs on into the left loop and does not come back over the right one.
  Scene s;
  s.text = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz";
  s.width = 240;
  s.height = 120;
  s.values = {{"Text Position", {120, 60}}, {"#17", 10}, {"#32", 10}, {"Preset Path", "Infinity"}, {"Path Size", 40}};
  host::RenderResult r = Render(s, 0);
  ASSERT_NE(r.output, nullptr);
  const long right = text_render::InkedCountIn(*r.output, 130, 240), left = text_render::InkedCountIn(*r.output, 0, 110);
  EXPECT_GT(right, 300);
  EXPECT_GT(left, right / 3) << "the second loop carries the rest of the text";
}

}  // namespace
