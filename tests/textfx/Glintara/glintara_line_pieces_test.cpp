// Glintara's "Length of Lines Set By" as a reader sees it: every piece a long line breaks into
// stands on a baseline of its own (a band of inked rows, or a column in vertical writing),
// whatever the alignment, and an empty line still takes its baseline.
#include <gtest/gtest.h>

#include "tests/support/host_fixture.h"
#include "tests/textfx/common/text_render_scene.h"

namespace {

using text_render::InkBands;
using text_render::Scene;

class GlintaraLinePieces : public host_test::HostTest {};

// Baselines 24 pixels apart (Font Size 12 + Leading 12) on a square layer.
Scene Pieces(const char* text, const char* set_by, double length) {
  Scene s;
  s.text = text;
  s.width = s.height = 240;
  s.values = {{"Text Position", {10, 20}}, {"Font Size", 12},          {"Leading", 12},
              {"Length of Lines Set By", set_by}, {"Length of Lines", length}};
  return s;
}

TEST_F(GlintaraLinePieces, EveryPieceTakesTheNextBaseline) {
  // By 8 characters the line breaks into "one two", "three", "four", "five six".
  const char* const text = "one two three four five six";
  struct Case {
    const char* set_by;
    double length;
    const char* alignment;
    bool vertical;
    size_t pieces;  // 0: at least two
  };
  const Case cases[] = {
      {"Characters", 8, "Left", false, 4},    {"Characters", 8, "Center", false, 4},
      {"Characters", 8, "Right", false, 4},   {"Characters", 8, "Justified", false, 4},
      {"Characters", 8, "Left", true, 4},     {"Pixels", 60, "Left", false, 0},
      {"Pixels", 60, "Center", false, 0},     {"Pixels", 60, "Right", false, 0},
      {"Pixels", 60, "Justified", false, 0},  {"Off", 60, "Left", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set_by) + " " + c.alignment + (c.vertical ? " vertical" : ""));
    Scene s = Pieces(text, c.set_by, c.length);
    s.values["Alignment"] = c.alignment;
    s.values["#19"] = c.vertical;  // "Vertical Writing"
    if (c.vertical) s.values["Text Position"] = {20, 20};
    host::RenderResult r = text_render::RenderScene("Glintara", s, 0);
    ASSERT_NE(r.output, nullptr);
    const auto bands = InkBands(*r.output, c.vertical);
    if (c.pieces > 0) EXPECT_EQ(bands.size(), c.pieces);
    else EXPECT_GE(bands.size(), 2u);
  }
}

TEST_F(GlintaraLinePieces, AnEmptyLineStillTakesItsBaseline) {
  // Four pieces, an empty line, then "x": six baselines, the last 5 × 24 pixels below the first.
  host::RenderResult r =
      text_render::RenderScene("Glintara", Pieces("one two three four five six\n\nx", "Characters", 8), 0);
  ASSERT_NE(r.output, nullptr);
  const auto bands = InkBands(*r.output);
  ASSERT_EQ(bands.size(), 5u);
  // None of these letters descends: each band ends on its baseline.
  EXPECT_NEAR(bands.back().second - bands.front().second, 5 * 24, 1);
}

}  // namespace
