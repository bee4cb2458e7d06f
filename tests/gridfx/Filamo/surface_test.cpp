// The drawing surface and the line drawer: coverage stays on the world (or wraps into it),
// a line overlapping itself is no denser than once, and the stressed colour takes the bend.
#include "gridfx/Filamo/aeg.h"

#include <gtest/gtest.h>

#include <vector>

#include "filamo_helper.h"
#include "gridfx/Filamo/line_drawer.h"
#include "gridfx/Filamo/sp_line.h"

namespace {

using filamo::aeg;
using filamo::line_drawer;
using filamo::line_sample;

struct Surface {
  host::World colour, coverage;
  std::vector<unsigned char> memory = std::vector<unsigned char>(1 << 16);
  gridfx::arena_record arena{memory.data(), memory.size()};
  aeg* surface = nullptr;
  explicit Surface(bool wrap, bool deep = false, A_long side = 64) {
    colour.Allocate(side, side, deep, true);
    coverage.Allocate(side, side, deep, true);
    surface = gridfx::arena_new<aeg>(&arena, &colour.Def(), &coverage.Def(), wrap);
    EXPECT_TRUE(surface->attach_tiles(&arena));
  }
};

std::vector<line_sample> Horizontal(float from, float to, float y, float half_width) {
  std::vector<line_sample> s;
  for (float x = from; x <= to; x += 0.5f) s.push_back({x, y, half_width, 0, 0, 255});
  return s;
}

TEST(FilamoSurfaceTest, CoverageStaysOnTheWorldOrWraps) {
  line_drawer drawer;
  for (bool wrap : {false, true}) {
    SCOPED_TRACE(wrap);
    Surface s(wrap);
    // From far left of the world to past its right edge, near the bottom edge.
    const auto line = Horizontal(-300, 100, 62.5f, 3);
    drawer.draw(*s.surface, line.data(), static_cast<int64_t>(line.size()), 255);
    const filamo_test::coverage c = filamo_test::covered(s.colour);
    EXPECT_EQ(c.left, 0);
    EXPECT_EQ(c.right, 64);
    if (wrap) {
      EXPECT_EQ(c.top, 0) << "the part below the bottom edge comes in at the top";
    } else {
      EXPECT_GE(c.top, 58);
    }
    EXPECT_EQ(filamo_test::covered(s.coverage).pixels, 0) << "compositing clears the coverage";
  }
}

TEST(FilamoSurfaceTest, OverlapDrawsOnce) {
  line_drawer drawer;
  for (bool deep : {false, true}) {
    Surface s(false, deep);
    auto line = Horizontal(10, 50, 30, 4);
    const auto back = Horizontal(10, 50, 30, 4);
    line.insert(line.end(), back.rbegin(), back.rend());  // there and back again
    drawer.draw(*s.surface, line.data(), static_cast<int64_t>(line.size()), 128);
    const double max = deep ? 32768.0 : 255.0;
    const double alpha = deep ? s.colour.At<PF_Pixel16>(30, 30).alpha : s.colour.At<PF_Pixel>(30, 30).alpha;
    EXPECT_NEAR(alpha / max, 128.0 / 255.0, 0.01) << deep;
  }
}

TEST(FilamoSurfaceTest, NothingOutsideTheLine) {
  line_drawer drawer;
  Surface s(false);
  const auto line = Horizontal(20, 40, 20, 2);
  drawer.draw(*s.surface, line.data(), static_cast<int64_t>(line.size()), 255);
  const filamo_test::coverage c = filamo_test::covered(s.colour);
  EXPECT_GE(c.left, 17);
  EXPECT_LE(c.right, 44);
  EXPECT_GE(c.top, 17);
  EXPECT_LE(c.bottom, 24);
  EXPECT_EQ(s.colour.At<PF_Pixel>(30, 20).alpha, 255);
  EXPECT_EQ(s.colour.At<PF_Pixel>(30, 20).blue, 255);
}

TEST(FilamoSurfaceTest, StressedColourTakesTheBend) {
  const PF_Pixel normal{255, 0, 0, 255}, stressed{255, 255, 0, 0};
  struct Case {
    int blend;
    double x;  // across from the base, of a bend of 10
    float red, blue;
  };
  const Case cases[] = {
      {100, 10, 0, 255},   // all normal
      {0, 0, 255, 0},      // all stressed
      {50, 0, 0, 255},     // normal at the base,
      {50, 10, 255, 0},    // fully stressed only at the peak
      {50, 5, 127.5, 127.5},
      {75, 5, 0, 255},     // normal out to half the bend
      {75, 10, 255, 0},
      {25, 5, 255, 0},     // stressed from half the bend
      {25, 0, 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "blend " << c.blend << " at " << c.x);
    const filamo::line_rgb rgb = filamo::blended_colour(c.x, 10, c.blend, normal, stressed);
    EXPECT_NEAR(rgb.red, c.red, 0.01);
    EXPECT_NEAR(rgb.blue, c.blue, 0.01);
    EXPECT_EQ(rgb.green, 0);
  }
  // A line without bend has one colour and no division by zero.
  EXPECT_EQ(filamo::blended_colour(0, 0, 60, normal, stressed).blue, 255);
  EXPECT_EQ(filamo::blended_colour(0, 0, 40, normal, stressed).red, 255);
}

}  // namespace
