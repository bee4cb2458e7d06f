// Glintara's render through the host: DejaVu Sans text where it is set and nowhere else, the
// same frame for the same parameters, 8 and 16 bits alike, text along a preset path and a
// mask, and sound output for an empty text or a missing font.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "glintara_host.h"
#include "host/world.h"
#include "tests/support/byte_hash.h"

namespace {

using glintara_test::Frame;
using glintara_test::GlintaraTest;
using glintara_test::Render;

// The starting values are inside out, so the first covered pixel sets all four edges. A frame with
// nothing covered keeps them, and its width and height then come out negative, which fails any
// test for a least size.
struct Box {
  A_long left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // covered pixels, inclusive
};
// Both edges belong to the box, so right - left is one less than the number of columns. Any alpha
// above 0 counts, including the faint pixels of smoothed edges.
Box CoveredBox(const Frame& f) {
  Box b;
  for (A_long y = 0; y < f.height; ++y)
    for (A_long x = 0; x < f.width; ++x)
      if (f.At(x, y).alpha > 0) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

TEST_F(GlintaraTest, TextLandsWhereItIsSetAndNowhereElse) {
  auto effect = Start();
  ASSERT_NE(effect, nullptr);
  auto inst = WithText(*effect, "HI");
  ASSERT_NE(inst, nullptr);
  Set(*inst, {{"Text Position", {100, 150}}, {"Font Size", 60}, {"Color", {255, 255, 255}}});
  const Frame f = Render(*inst);
  const Box b = CoveredBox(f);
  EXPECT_GT(f.Covered(), 500) << "two 60-pixel capitals";
  // Capitals of 60 pixels sit on the baseline at y 150, from x 100.
  EXPECT_GE(b.left, 100);
  // Each letter is allowed at most one font size of width, so two letters of 60 end by 220.
  EXPECT_LE(b.right, 100 + 2 * 60);
  EXPECT_GE(b.top, 150 - 60);
  EXPECT_LE(b.bottom, 150);
  EXPECT_GT(b.bottom - b.top, 35) << "cap height";
  // Three pixels in from the lower left corner is past the smoothed edge of the H, where the
  // colour is at full strength.
  EXPECT_EQ(f.At(b.left + 3, b.bottom - 3).red, 255) << "opaque white inside the stem";
  EXPECT_EQ(inst->Setdown(), PF_Err_NONE);
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(GlintaraTest, AFrameDependsOnlyOnItsParameters) {
  auto effect = Start();
  ASSERT_NE(effect, nullptr);
  auto inst = WithText(*effect, "Random\nglints");
  ASSERT_NE(inst, nullptr);
  // Size, colour, rotation and baseline are all random here, several with a rate of change of
  // their own, so anything drawn from a generator that carries on between renders would show as a
  // difference.
  Set(*inst, {{"Font Size", 30},
              {"Font Size Randomness", 60},
              {"FS Rate of Change", 2},
              {"Alt Color", {255, 0, 0}},
              {"Alt Color Tolerance", 0.5},
              {"Alt Color ROC", 3},
              {"Rotation Randomness", 40},
              {"Baseline Shift Randomness", 20},
              {"BS Rate of Change", 2},
              {"Randomness Seed", 77},
              {"Type of Effect1", "Rotate"},
              {"Time1", 3}});
  std::string error;
  // The position is keyed from 1 to 14 over a third of a second, so the effect window has moved
  // between the two frames as well.
  ASSERT_TRUE(inst->SetKeys(inst->FindParam("Position1", &error), {{0.0, 1}, {10.0 / 30.0, 14}}, &error)) << error;
  const Frame five = Render(*inst, 5);
  const Frame nine = Render(*inst, 9);
  // Frame 5 is rendered again after frame 9. If a render left random numbers or window states
  // behind for the next one, this second result would differ.
  EXPECT_EQ(Render(*inst, 5), five) << "the same frame again, after a later one";
  // Without this, a render that ignored the frame number would pass the comparison above.
  EXPECT_FALSE(nine == five);
  EXPECT_GT(nine.Covered(), 0);
  EXPECT_EQ(inst->Setdown(), PF_Err_NONE);
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(GlintaraTest, EightAndSixteenBitsAgree) {
  auto effect = Start();
  ASSERT_NE(effect, nullptr);
  host::CompSettings deep;
  deep.deep = true;
  // The ids stand for check boxes: #129 composites on the input and #52 makes the first effect
  // affect every character.
  const nlohmann::json values = {{"Font Size", 40},
                                 {"Color", {250, 120, 30}},
                                 {"#129", true},
                                 {"Type of Effect1", "Color"},
                                 {"#52", true},
                                 {"Time1", 4},
                                 {"Type of Effect2", "Opacity"},
                                 {"Amount2", 40},
                                 {"Position2", 3},
                                 {"Width2", 3},
                                 {"Time2", 2}};
  auto eight = WithText(*effect, "Depth\nalike");
  auto sixteen = WithText(*effect, "Depth\nalike", deep);
  ASSERT_TRUE(eight && sixteen);
  Set(*eight, values);
  Set(*sixteen, values);
  // At frame 2 the colour effect is halfway through its attack of 4 frames, so blended values are
  // compared, not just the plain text colour.
  const Frame a = Render(*eight, 2), b = Render(*sixteen, 2);
  // The loop indexes both frames with one counter, so their sizes must match first.
  ASSERT_EQ(a.pixels.size(), b.pixels.size());
  int worst = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    const PF_Pixel &p = a.pixels[i], &q = b.pixels[i];
    worst = std::max({worst, std::abs(p.alpha - q.alpha), std::abs(p.red - q.red), std::abs(p.green - q.green),
                      std::abs(p.blue - q.blue)});
  }
  // The 16-bit frame is narrowed to 8 bits before the comparison, which adds a rounding of its own
  // to those of the blending.
  EXPECT_LE(worst, 3) << "channels differ only by rounding";
  EXPECT_EQ(eight->Setdown(), PF_Err_NONE);
  EXPECT_EQ(sixteen->Setdown(), PF_Err_NONE);
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(GlintaraTest, TextRunsAlongAPresetCircle) {
  auto effect = Start();
  ASSERT_NE(effect, nullptr);
  auto inst = WithText(*effect, "ABCDEFGHIJKLMNOPQRSTUVWX");
  ASSERT_NE(inst, nullptr);
  // The circle is centred on the text position, with the path size as its radius.
  Set(*inst, {{"Text Position", {160, 120}}, {"Font Size", 20}, {"Preset Path", "Circle"}, {"Path Size", 80}});
  const Frame f = Render(*inst);
  long covered = 0;
  for (A_long y = 0; y < f.height; ++y)
    for (A_long x = 0; x < f.width; ++x) {
      if (f.At(x, y).alpha == 0) continue;
      ++covered;
      const double r = std::hypot(x - 160.0, y - 120.0);
      // The letters stand on a circle of radius 80, and the band of 24 to either side is the font
      // size of 20 with 4 pixels to spare.
      EXPECT_GT(r, 80 - 24) << x << "," << y;
      EXPECT_LT(r, 80 + 24) << x << "," << y;
    }
  EXPECT_GT(covered, 500);
  const Box b = CoveredBox(f);
  // Text on a straight line would be about 20 pixels high and pass no such test; the letters have
  // to reach well round the circle, which is 160 across.
  EXPECT_GT(b.bottom - b.top, 120) << "round the circle, not along a line";
  EXPECT_EQ(inst->Setdown(), PF_Err_NONE);
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(GlintaraTest, TextRunsAlongAMaskFromTheTextPosition) {
  auto effect = Start();
  ASSERT_NE(effect, nullptr);
  host::Mask mask;
  mask.id = 1;
  // An open mask with two points, each given with both tangents on the point itself, so the path
  // is a straight line of 210 pixels down the layer.
  mask.closed = false;
  mask.keys = {{0.0, {{160, 20, 160, 20, 160, 20}, {160, 230, 160, 230, 160, 230}}}};
  auto inst = WithText(*effect, "DOWNWARDS", {}, {mask});
  ASSERT_NE(inst, nullptr);
  // The text position is set to the mask's first point, where the text is to begin.
  Set(*inst, {{"Text Position", {160, 20}}, {"Font Size", 24}, {"Path", 1}});
  const Frame f = Render(*inst);
  const Box b = CoveredBox(f);
  EXPECT_GT(f.Covered(), 300);
  EXPECT_GE(b.left, 160 - 26) << "across the mask: at most a font size";
  EXPECT_LE(b.right, 160 + 26);
  EXPECT_GT(b.bottom - b.top, 120) << "down the mask";

  // Path 0 means no mask. The same instance is used again, so a mask kept from the earlier render
  // would show.
  Set(*inst, {{"Path", 0}});
  const Box straight = CoveredBox(Render(*inst));
  EXPECT_LT(straight.bottom - straight.top, 30) << "without a mask the line is straight";
  EXPECT_EQ(inst->Setdown(), PF_Err_NONE);
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(GlintaraTest, AnEmptyTextOrAMissingFontGivesTheInputOrNothing) {
  struct Case {
    const char* name;
    bool missing_font;
    const char* text;
    bool composite;
    bool shows_input;  // else nothing at all
  };
  // Without a font the output stays as prepared: cleared outside Premiere.
  const Case cases[] = {
      {"empty text", false, "", false, false},
      {"empty text over the input", false, "", true, true},
      {"missing font", true, nullptr, false, false},
      {"missing font over the input", true, nullptr, true, false},
  };
  auto effect = Start();
  ASSERT_NE(effect, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The messages of earlier cases are dropped, so the one looked for below must come from this
    // case's setup.
    effect->ClearMessages();
    std::unique_ptr<host::Instance> inst;
    if (c.missing_font) {
      // A new instance names "Times New Roman", which the fixture does not install.
      std::string error;
      inst = host::Instance::Create(*effect, {}, host::LayerSource(), {}, &error);
      ASSERT_NE(inst, nullptr) << error;
      // The dialog would choose an installed font. Skipping it leaves the instance with its
      // default font name, which then can't be found.
      inst->run_dialog_on_setup = false;
      ASSERT_EQ(inst->Setup(), PF_Err_NONE);
      std::string messages;
      for (const host::Message& m : effect->Messages()) messages += m.text;
      EXPECT_NE(messages.find("Unable to find font Times New Roman"), std::string::npos) << messages;
    } else {
      inst = WithText(*effect, c.text);
      ASSERT_NE(inst, nullptr);
    }
    Set(*inst, {{"#129", c.composite}});
    const Frame f = Render(*inst);
    // Compositing brings the input back for an empty text but not for a missing font, where the
    // frame stays clear with either setting.
    if (!c.shows_input) {
      EXPECT_EQ(f.Covered(), 0);
    } else {
      const host::World& input = inst->InputWorld();
      // Every seventh pixel in both directions is enough to tell the input from anything else, and
      // the assertion stops at the first difference.
      for (A_long y = 0; y < f.height; y += 7)
        for (A_long x = 0; x < f.width; x += 7) {
          const PF_Pixel &p = f.At(x, y), &q = input.At<PF_Pixel>(x, y);
          ASSERT_TRUE(p.alpha == q.alpha && p.red == q.red && p.green == q.green && p.blue == q.blue) << x << "," << y;
        }
    }
    EXPECT_EQ(inst->Setdown(), PF_Err_NONE);
  }
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(GlintaraTest, EffectWindowsChangeTheCharactersTheyReach) {
  auto effect = Start();
  ASSERT_NE(effect, nullptr);
  auto inst = WithText(*effect, "FADE");
  ASSERT_NE(inst, nullptr);
  // Opacity with Amount 0 fades every character to transparent and holds it there.
  Set(*inst, {{"Font Size", 40}, {"Type of Effect1", "Opacity"}, {"Amount1", 0}, {"#52", true}, {"#51", true},
              {"Time1", 2}});
  // Frame 0 is where the characters are triggered, so their value is still 0 and the opacity has
  // not begun to fall.
  EXPECT_GT(Render(*inst, 0).Covered(), 300) << "triggered on the rendered frame: drawn unchanged";
  // Frame 3 is past the attack of 2 frames. #52 made the effect reach every character and #51
  // stops it from returning, so the text stays gone.
  EXPECT_EQ(Render(*inst, 3).Covered(), 0);

  // Scale with Affected Letters Only: only the window's characters are drawn, bigger.
  Set(*inst, {{"Type of Effect1", "Scale"}, {"Amount1", 200}, {"#52", false}, {"#53", true}, {"Position1", 2},
              {"Width1", 1}});
  // Set changes only what it names, so the attack of 2 frames and the hold from above still apply.
  // Position 2 with width 1 leaves the A alone, at its full 200 % by frame 3.
  const Box one = CoveredBox(Render(*inst, 3));
  // At its normal size the letter would be no higher than the font size of 40, so more than 45
  // shows that it was scaled.
  EXPECT_GT(one.bottom - one.top, 45) << "one capital at twice 40 pixels";
  EXPECT_LT(one.right - one.left, 80);
  EXPECT_EQ(inst->Setdown(), PF_Err_NONE);
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(GlintaraTest, ShowKerningPairMarksTheChosenCharacter) {
  auto effect = Start();
  ASSERT_NE(effect, nullptr);
  auto inst = WithText(*effect, "AVAV");
  ASSERT_NE(inst, nullptr);
  // The text is pure blue, so a pixel with full red and green and no blue can come only from the
  // mark. #35 switches the mark on.
  Set(*inst, {{"Font Size", 40}, {"Color", {0, 0, 255}}, {"#35", true}, {"Kerning Pair", 2}});
  const Frame f = Render(*inst);
  long marker = 0;
  for (const PF_Pixel& p : f.pixels) marker += p.alpha == 255 && p.red == 255 && p.green == 255 && p.blue == 0;
  EXPECT_GT(marker, 20) << "a bar in the marker colour";
  Set(*inst, {{"Kerning Pair", 9}});
  marker = 0;
  // This count is wider than the first: it takes partly transparent pixels and any amount of
  // green, so a faint remnant of the mark would be found too.
  for (const PF_Pixel& p : Render(*inst).pixels) marker += p.red == 255 && p.blue == 0;
  EXPECT_EQ(marker, 0) << "a pair outside the text marks nothing";
  EXPECT_EQ(inst->Setdown(), PF_Err_NONE);
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

}  // namespace

namespace {

// Unlike the first count in the kerning test above, pixels of any alpha above 0 are taken, so a
// mark that is drawn faintly or in part still counts.
long MarkerPixels(const Frame& f) {
  long n = 0;
  for (const PF_Pixel& p : f.pixels) n += p.alpha > 0 && p.red == 255 && p.green == 255 && p.blue == 0;
  return n;
}

TEST_F(GlintaraTest, TheKerningMarkIsLeftOutWhereItWouldReachBehindTheViewer) {
  // Two full stops 150 pixels high on a layer 100 wide (the viewing distance), tipped about X
  // by the Rotate effect (Time 0: at once, held); Kerning Pair 1 marks the second, from its
  // baseline up the font size. Tipped 70 degrees toward the viewer, the mark's top comes
  // nearer than the viewer and has no place in the picture, while the dots near the baseline
  // are drawn.
  auto effect = Start();
  ASSERT_NE(effect, nullptr);
  host::CompSettings comp;
  comp.width = comp.height = 100;
  auto inst = WithText(*effect, "..", comp);
  ASSERT_NE(inst, nullptr);
  // #48 is the time to return, given by id because its name is cut to the same 31 characters in
  // more than one effect. It is above 0 and the attack is 0, so the effect is at its target on
  // frame 0, and #51 holds it there.
  Set(*inst, {{"Font Size", 150}, {"Text Position", {10, 80}}, {"Color", {0, 0, 255}}, {"#35", true},
              {"Kerning Pair", 1}, {"Type of Effect1", "Rotate"}, {"Rotation Axis1", "X"}, {"#52", true},
              {"#51", true}, {"Time1", 0}, {"#48", 10}});
  // The upright case comes first to show that the mark is drawn at all with these settings;
  // otherwise its absence below would prove nothing.
  Set(*inst, {{"Amount1", 0}});
  EXPECT_GT(MarkerPixels(Render(*inst)), 40) << "upright, the mark stands beside the second dot";
  // The mark is 150 pixels long, so at 70 degrees its top comes 150 × sin 70° = 141 pixels
  // forward, past the viewer at 100. The dots lie close to the baseline, the axis of the turn, and
  // stay in front.
  Set(*inst, {{"Amount1", -70}});
  const Frame tipped = Render(*inst);
  EXPECT_EQ(MarkerPixels(tipped), 0);
  EXPECT_GT(tipped.Covered(), 40) << "the dots are still drawn";
  EXPECT_EQ(inst->Setdown(), PF_Err_NONE);
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

}  // namespace

namespace {

TEST_F(GlintaraTest, DrawingEffectsChangeTheCharactersByTheirAmount) {
  // Effect 1 on every character at once and held (Affect All, Time 0): its value is
  // Amount / 100 from frame 0 (Scale, Opacity: 1).
  auto effect = Start();
  ASSERT_NE(effect, nullptr);
  auto inst = WithText(*effect, "I");
  ASSERT_NE(inst, nullptr);
  // Each step below changes the type and amount on this one instance and keeps the rest, so #52,
  // #51 and the attack of 0 hold for every effect tried.
  const nlohmann::json base = {{"Font Size", 40}, {"Text Position", {100, 80}}, {"Color", {0, 0, 255}}, {"#52", true},
                               {"#51", true}, {"Time1", 0}, {"#48", 10}, {"Type of Effect1", "None"}};
  Set(*inst, base);
  const Frame plain = Render(*inst);
  const Box upright = CoveredBox(plain);
  // The turning and scaling checks compare height with width, and would say little about a glyph
  // that is nearly square.
  ASSERT_GT(upright.bottom - upright.top, 2 * (upright.right - upright.left)) << "a tall, thin I";

  // Color at 50 %: red, green and blue halfway to the slot colour (255, 0, 0), truncated.
  Set(*inst, {{"Type of Effect1", "Color"}, {"Amount1", 50}, {"Color1", {255, 0, 0}}});
  long opaque = 0;
  for (const PF_Pixel& p : Render(*inst).pixels) {
    // Partly covered edge pixels are left out, as their colour may carry extra rounding. Red goes
    // from 0 to 127.5 and blue from 255 to 127.5, and both are cut to 127.
    if (p.alpha != 255) continue;
    ++opaque;
    EXPECT_EQ(p.red, 127);
    EXPECT_EQ(p.blue, 127);
  }
  EXPECT_GT(opaque, 50);

  // Scale at 200 %: twice as tall about the baseline.
  Set(*inst, {{"Type of Effect1", "Scale"}, {"Amount1", 200}});
  const Box scaled = CoveredBox(Render(*inst));
  // The tolerance covers smoothed edges and a box whose size is one less than its number of rows,
  // which doubling turns into a small difference.
  EXPECT_NEAR(scaled.bottom - scaled.top, 2 * (upright.bottom - upright.top), 3);
  // The baseline is the fixed point of the scaling, so the bottom edge must stay where it was.
  EXPECT_NEAR(scaled.bottom, upright.bottom, 1);

  // Rotate 90 degrees about Z: the I lies on its side; about X it is seen edge on.
  Set(*inst, {{"Type of Effect1", "Rotate"}, {"Amount1", 90}, {"Rotation Axis1", "Z"}});
  const Box turned = CoveredBox(Render(*inst));
  // A quarter turn in the plane swaps height and width.
  EXPECT_NEAR(turned.right - turned.left, upright.bottom - upright.top, 2);
  EXPECT_NEAR(turned.bottom - turned.top, upright.right - upright.left, 2);
  Set(*inst, {{"Rotation Axis1", "X"}});
  const Box edge_on = CoveredBox(Render(*inst));
  // Turned a quarter about the horizontal axis, the letter shows no more than its edge, so hardly
  // any rows are covered.
  EXPECT_LE(edge_on.bottom - edge_on.top, 4);

  // Blur at 4 %: radius 0.04 × 50 = 2 pixels, the ink spreads by at most ceil(3 × 2) = 6.
  Set(*inst, {{"Type of Effect1", "Blur"}, {"Amount1", 4}});
  const Box blurred = CoveredBox(Render(*inst));
  // The lower limit makes sure that the blur is drawn; the upper one, that it does not reach past
  // its kernel.
  EXPECT_GE(upright.left - blurred.left, 3);
  EXPECT_LE(upright.left - blurred.left, 6);
  EXPECT_GE(blurred.bottom - upright.bottom, 3);
  EXPECT_LE(blurred.bottom - upright.bottom, 6);
  EXPECT_EQ(inst->Setdown(), PF_Err_NONE);
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

}  // namespace

namespace {

// Whole output frames pinned to their bytes, at both depths: text clipped by every edge,
// blurred glyphs with the kerning mark, a downsampled circle with random rotations, and text
// composited over the input layer.
TEST_F(GlintaraTest, KnownFramesAtBothDepths) {
  struct Case {
    const char* name;
    const char* text;
    nlohmann::json values;
    bool downsampled;
    // One value per depth, as 16-bit output has different bytes even where the picture looks the
    // same. A deliberate change to the drawing needs new values for both.
    uint64_t hash8, hash16;
  };
  const Case cases[] = {
      {"clipped at the top left", "Glints at\nthe edges",
       {{"Text Position", {-10, 12}}, {"Font Size", 30}, {"Color", {200, 100, 50}}}, false, 0x05343a29ee8a559aull, 0xe1f60f7c096b9ae4ull},
      {"clipped at the bottom right", "Far out\nof the frame",
       {{"Text Position", {250, 230}}, {"Font Size", 40}, {"Color", {20, 220, 90}}}, false, 0x56c7e37d8a59fafaull, 0x1a369ffdea55f908ull},
      {"blurred, with the kerning mark", "AVAV wide",
       {{"Font Size", 40}, {"Text Position", {20, 100}}, {"Color", {0, 0, 255}}, {"#52", true}, {"#51", true},
        {"Time1", 0}, {"#48", 10}, {"Type of Effect1", "Blur"}, {"Amount1", 4}, {"#35", true}, {"Kerning Pair", 2}},
       false, 0xf4d1724e99ffdb72ull, 0x9acff0456a81e400ull},
      {"along a circle, downsampled", "Round and round the ring",
       {{"Text Position", {160, 120}}, {"Font Size", 20}, {"Preset Path", "Circle"}, {"Path Size", 80},
        {"Rotation Randomness", 30}},
       true, 0x96f9f0b800e02874ull, 0x071f9c6ec047c674ull},
      {"over the input", "Over\nthe layer",
       {{"#129", true}, {"Font Size", 36}, {"Color", {240, 240, 10}}, {"Type of Effect1", "Opacity"},
        {"Amount1", 40}, {"#52", true}, {"#51", true}, {"Time1", 0}},
       false, 0x15131f31de9092c8ull, 0xc412b6bde208583aull},
  };
  auto effect = Start();
  ASSERT_NE(effect, nullptr);
  for (const Case& c : cases) {
    for (const bool deep : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (deep ? ", 16-bit" : ", 8-bit"));
      host::CompSettings comp;
      comp.deep = deep;
      // Half resolution in both directions, which the effect has to apply to positions and sizes
      // given in full-size pixels.
      if (c.downsampled) comp.downsample_x = comp.downsample_y = {1, 2};
      // The depth belongs to the composition, so each case gets a new instance for each depth, and
      // nothing set for one case reaches the next.
      auto inst = WithText(*effect, c.text, comp);
      ASSERT_NE(inst, nullptr);
      Set(*inst, c.values);
      // Frames 0 and 3 go into one hash, so a mismatch does not tell which of the two has changed.
      EXPECT_EQ(host_test::HashFrames(*inst, {0, 3}), deep ? c.hash16 : c.hash8);
      EXPECT_EQ(inst->Setdown(), PF_Err_NONE);
    }
  }
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

}  // namespace
