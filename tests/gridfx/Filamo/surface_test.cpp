// The drawing surface and the line drawer: coverage stays on the world (or wraps into it),
// a line overlapping itself is no denser than once, the stressed colour takes the bend, and
// the drawer leaves the pixels the plain per-pixel rasterisation of its capsules does.
#include "gridfx/Filamo/aeg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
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

// The drawer's rule pixel by pixel over each capsule's whole box, in the order it is defined
// in: what the line drawer must leave, to the byte.
template <class P>
void PlainStretch(aeg& surface, const line_sample& a, const line_sample& b) {
  const double reach = std::max(a.half_width, b.half_width) + 1.0;
  double left = std::min(a.x, b.x) - reach, right = std::max(a.x, b.x) + reach;
  double top = std::min(a.y, b.y) - reach, bottom = std::max(a.y, b.y) + reach;
  if (!surface.wrap()) {
    left = std::max(left, 0.0);
    top = std::max(top, 0.0);
    right = std::min(right, static_cast<double>(surface.width()) - 1);
    bottom = std::min(bottom, static_cast<double>(surface.height()) - 1);
  }
  if (!(left <= right) || !(top <= bottom)) return;
  const auto x0 = static_cast<int64_t>(std::floor(left)), y0 = static_cast<int64_t>(std::floor(top));
  const int64_t x1 = std::min(static_cast<int64_t>(std::ceil(right)), x0 + 2 * int64_t{surface.width()});
  const int64_t y1 = std::min(static_cast<int64_t>(std::ceil(bottom)), y0 + 2 * int64_t{surface.height()});
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  const double len2 = dx * dx + dy * dy;
  for (int64_t py = y0; py <= y1; ++py) {
    for (int64_t px = x0; px <= x1; ++px) {
      const double rx = static_cast<double>(px) - a.x, ry = static_cast<double>(py) - a.y;
      const double t = len2 > 0 ? std::clamp((rx * dx + ry * dy) / len2, 0.0, 1.0) : 0.0;
      const double ex = rx - t * dx, ey = ry - t * dy;
      const double half = a.half_width + t * (b.half_width - a.half_width);
      const double depth = half - std::sqrt(ex * ex + ey * ey) + 0.5;
      if (depth <= 0) continue;
      const auto mix = [t](float u, float v) { return static_cast<float>(u + t * (v - u)); };
      surface.cover<P>(px, py, depth, [&] {
        return std::array<float, 3>{mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
      });
    }
  }
}

template <class P>
void PlainLine(aeg& surface, const std::vector<line_sample>& s, int alpha) {
  if (s.size() == 1) PlainStretch<P>(surface, s[0], s[0]);
  for (size_t i = 0; i + 1 < s.size();) {
    const size_t stride = static_cast<size_t>(std::clamp<int64_t>(static_cast<int64_t>(s[i].half_width / 8), 1, 32));
    const size_t next = std::min(i + stride, s.size() - 1);
    PlainStretch<P>(surface, s[i], s[next]);
    i = next;
  }
  surface.composite(static_cast<float>(alpha) / 255.0f);
}

TEST(FilamoSurfaceTest, DrawerLeavesThePlainRasterisation) {
  struct Case {
    const char* what;
    bool wrap, deep;
    A_long side;
    float widest;  // half widths from 0.6 up to this
    float step;    // between samples, at most
  };
  const Case cases[] = {
      {"hair lines", false, false, 96, 2, 0.5f},   {"hair lines wrapping", true, false, 40, 2, 1.0f},
      {"wide lines", false, false, 128, 40, 0.7f}, {"wide lines wrapping", true, true, 48, 30, 0.5f},
      {"uneven steps", false, true, 64, 6, 4.0f},  {"past a tiny world", true, false, 5, 4, 3.0f},
  };
  std::mt19937 random(20240611);
  const auto uniform = [&random](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  line_drawer drawer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Surface drawn(c.wrap, c.deep, c.side), plain(c.wrap, c.deep, c.side);
    for (int l = 0; l < 24; ++l) {
      // A wandering line (sometimes a dot) of changing width and colour, partly off the world.
      std::vector<line_sample> line;
      double x = uniform(-0.3, 1.3) * c.side, y = uniform(-0.3, 1.3) * c.side, angle = uniform(0, 6.3);
      double half = uniform(0.6, c.widest);
      const int count = l % 7 == 0 ? 1 : static_cast<int>(uniform(2, 300));
      for (int i = 0; i < count; ++i) {
        line.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(half),
                        static_cast<float>(uniform(0, 255)), static_cast<float>(uniform(0, 255)),
                        static_cast<float>(uniform(0, 255))});
        angle += uniform(-0.4, 0.4);
        const double step = uniform(0.05, c.step);
        x += step * std::cos(angle);
        y += step * std::sin(angle);
        half = std::clamp(half + uniform(-0.5, 0.5), 0.6, static_cast<double>(c.widest));
      }
      const int alpha = static_cast<int>(uniform(1, 255));
      drawer.draw(*drawn.surface, line.data(), static_cast<int64_t>(line.size()), alpha);
      if (c.deep)
        PlainLine<PF_Pixel16>(*plain.surface, line, alpha);
      else
        PlainLine<PF_Pixel>(*plain.surface, line, alpha);
      ASSERT_TRUE(filamo_test::same_pixels(drawn.colour, plain.colour)) << "after line " << l;
    }
    EXPECT_GT(filamo_test::covered(drawn.colour).pixels, c.side * c.side / 10);
  }
}

}  // namespace
