// Tessly's shapes as the picture shows them: each kind covers the area of its outline, shapes
// sit at the centres of the grid cells the producer area reaches, a shape fades in and out
// over its life, outlines jitter within their reach, a fractional birth rate splits the steps
// between two counts, and shapes that may not overlap are born apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/world.h"
#include "tests/gridfx/Tessly/tessly_instance_fixture.h"
#include "tests/gridfx/common/ink_pieces.h"

namespace {

// Parameter ids.
constexpr int kGridHeight = 2, kGridWidth = 3, kRows = 7, kColumns = 8;
constexpr int kProducerPosition = 13, kProducerHeight = 15, kProducerWidth = 16;
constexpr int kOutlines = 26, kOutlineJitter = 30, kJitterRate = 31, kShape = 34;
constexpr int kMinWidth = 37, kMaxWidth = 38, kMinHeight = 40, kMaxHeight = 41;
constexpr int kBirthRate = 43, kLifeSpan = 45, kSpeed = 47, kHorzGrowth = 49, kVertGrowth = 51;
constexpr int kCanOverlap = 55, kCanOverwrite = 56, kFadeIn = 61, kFadeOut = 63, kBlendMode = 81;
constexpr int kHorzAdherence = 92, kVertAdherence = 94, kAdherenceProbability = 96;
constexpr int kInFront = 2;

using gridfx_test::AllInk;
using gridfx_test::Blob;
using gridfx_test::Blobs;

// The ink lies within the box (right and bottom exclusive).
void ExpectWithin(const Blob& ink, A_long left, A_long top, A_long right, A_long bottom) {
  EXPECT_TRUE(ink.left >= left && ink.top >= top && ink.right <= right && ink.bottom <= bottom)
      << "ink (" << ink.left << ", " << ink.top << ") to (" << ink.right << ", " << ink.bottom << ")";
}

class TesslyShapesTest : public tessly_test::TesslyInstanceTest {
 protected:
  // Shapes of a fixed size that neither move nor grow, filled without an outline, each shown
  // in front of the ones before it.
  void StillShapes(int width, int height) {
    Set(kMinWidth, width);
    Set(kMaxWidth, width);
    Set(kMinHeight, height);
    Set(kMaxHeight, height);
    Set(kSpeed, 0.0);
    Set(kHorzGrowth, 0.0);
    Set(kVertGrowth, 0.0);
    Set(kOutlines, false);
    Set(kBlendMode, kInFront);
  }

  // One still shape of width × height, born at frame 0 in the middle of the default grid (one
  // cell of 200 × 200 about the layer's centre (160, 120)).
  void OneShape(int width, int height) {
    StillShapes(width, height);
    Set(kRows, 1);
    Set(kColumns, 1);
    std::string error;
    ASSERT_TRUE(inst_->SetKeys(kBirthRate, {{0.0, 1.0}, {1.0 / 30, 0.0}}, &error)) << error;
  }
};

TEST_F(TesslyShapesTest, EachKindCoversTheAreaOfItsOutline) {
  // Area and centre of each kind's outline, in its own units (0 to 1 across its box, y down).
  struct Kind {
    const char* name;
    double area, x, y;
  };
  const Kind kinds[] = {
      {"square", 1.0000, 0.500, 0.500},   {"slanted", 0.2500, 0.500, 0.500},  {"diamond", 0.3000, 0.500, 0.500},
      {"pointer", 0.2400, 0.500, 0.600},  {"arrow", 0.4400, 0.497, 0.500},    {"square wave", 0.1664, 0.515, 0.491},
      {"wave", 0.1090, 0.496, 0.489},     {"cross", 0.2800, 0.500, 0.443},    {"x", 0.3400, 0.500, 0.500},
      {"5pt star", 0.3047, 0.499, 0.497}, {"6pt star", 0.4392, 0.499, 0.506}, {"8pt star", 0.2400, 0.500, 0.500},
      {"asteroid", 0.6050, 0.485, 0.528}, {"crescent", 0.1950, 0.193, 0.513}, {"martini", 0.2798, 0.500, 0.263},
      {"double square", 0.3200, 0.500, 0.500}, {"lightning bolt", 0.1824, 0.502, 0.477},
      {"A", 0.1856, 0.527, 0.482},        {"3 sides", 0.3248, 0.500, 0.500},  {"5 sides", 0.5944, 0.500, 0.500},
      {"8 sides", 0.7071, 0.500, 0.500},  {"32 sides", 0.7804, 0.500, 0.500}, {"64 sides", 0.7841, 0.500, 0.500},
      {"128 sides", 0.7851, 0.500, 0.500},
  };
  OneShape(100, 100);
  for (int k = 0; k < 24; ++k) {
    const Kind& kind = kinds[k];
    SCOPED_TRACE(kind.name);
    Set(kShape, k + 1);
    host::RenderResult r = Render(6);  // faded in
    ASSERT_NE(r.output, nullptr);
    const Blob ink = AllInk(*r.output);
    ExpectWithin(ink, 110, 70, 210, 170);  // the shape's box, 100 × 100 about (160, 120)
    EXPECT_NEAR(ink.coverage / 10000, kind.area, 0.01);
    EXPECT_NEAR((ink.centre_x - 110) / 100, kind.x, 0.01);
    EXPECT_NEAR((ink.centre_y - 70) / 100, kind.y, 0.01);
  }
}

TEST_F(TesslyShapesTest, ShapesSitAtTheCentresOfTheCellsTheProducerAreaReaches) {
  // A grid of 10 × 7 cells of 30 pixels from (10, 15); the producer area (30..110, 30..90)
  // reaches columns 0 to 3 and rows 0 to 2, so the cell centres are x 25, 55, 85, 115 and
  // y 30, 60, 90. Grid adherence moves a shape off its centre by its amount, either way.
  struct Case {
    const char* name;
    int adherence;
  };
  for (const Case& c : {Case{"on the centres", 0}, Case{"adhering 6 pixels off", 6}}) {
    SCOPED_TRACE(c.name);
    inst_ = NewInstance(*effect_);
    ASSERT_NE(inst_, nullptr);
    StillShapes(4, 4);
    Set(kGridWidth, 300);
    Set(kGridHeight, 210);
    Set(kColumns, 10);
    Set(kRows, 7);
    Set(kProducerPosition, nlohmann::json::array({70, 60}));
    Set(kProducerWidth, 80);
    Set(kProducerHeight, 60);
    Set(kBirthRate, 4.0);
    Set(kHorzAdherence, c.adherence);
    Set(kVertAdherence, c.adherence);
    Set(kAdherenceProbability, c.adherence > 0 ? 1.0 : 0.0);
    host::RenderResult r = Render(40);
    ASSERT_NE(r.output, nullptr);
    std::set<std::pair<A_long, A_long>> cells, offsets;
    for (const Blob& b : Blobs(*r.output)) {
      // A 4-pixel square; squares in one place lie on top of each other.
      ASSERT_EQ(b.right - b.left, 4);
      ASSERT_EQ(b.bottom - b.top, 4);
      const A_long x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
      const A_long column = (x - 10) / 30, row = (y - 15) / 30;
      cells.insert({column, row});
      offsets.insert({x - (25 + 30 * column), y - (30 + 30 * row)});
    }
    std::set<std::pair<A_long, A_long>> every_cell;
    for (A_long column = 0; column < 4; ++column)
      for (A_long row = 0; row < 3; ++row) every_cell.insert({column, row});
    EXPECT_EQ(cells, every_cell);
    const A_long d = c.adherence;
    const std::set<std::pair<A_long, A_long>> expected =
        d == 0 ? std::set<std::pair<A_long, A_long>>{{0, 0}}
               : std::set<std::pair<A_long, A_long>>{{-d, -d}, {-d, d}, {d, -d}, {d, d}};
    EXPECT_EQ(offsets, expected);
  }
}

TEST_F(TesslyShapesTest, AShapeFadesInOverFadeInFramesAndOutOverItsLastFadeOutFrames) {
  OneShape(20, 20);
  Set(kLifeSpan, 20);
  Set(kFadeIn, 5);
  Set(kFadeOut, 4);
  // Frame k: the shape is k frames old with 19 - k steps of life left.
  const int expected[] = {0, 51, 102, 153, 204, 255, 255, 255, 255, 255,
                          255, 255, 255, 255, 255, 255, 191, 127, 63, 0};
  for (A_long frame = 0; frame < 20; ++frame) {
    SCOPED_TRACE(frame);
    host::RenderResult r = Render(frame);
    ASSERT_NE(r.output, nullptr);
    const Blob ink = AllInk(*r.output);
    EXPECT_NEAR(ink.max_alpha, expected[frame], 1);
    if (expected[frame] > 0) {
      EXPECT_EQ(ink.pixels, 400) << "the whole square at every alpha";
    }
  }
}

TEST_F(TesslyShapesTest, OutlinesJitterWithinTheirReachBelow33Sides) {
  struct Case {
    const char* name;
    int kind;
    bool jitters;
  };
  for (const Case& c : {Case{"square", 1, true}, Case{"32 sides", 22, true}, Case{"64 sides", 23, false}}) {
    SCOPED_TRACE(c.name);
    std::vector<host::RenderResult> still, jittered;
    for (int jitter : {0, 6}) {
      inst_ = NewInstance(*effect_);
      ASSERT_NE(inst_, nullptr);
      OneShape(40, 40);
      Set(kShape, c.kind);
      Set(kOutlineJitter, jitter);
      Set(kJitterRate, 3);
      for (A_long frame = 6; frame < 16; ++frame) (jitter == 0 ? still : jittered).push_back(Render(frame));
    }
    bool moved = false;
    for (size_t k = 0; k < still.size(); ++k) {
      ASSERT_NE(still[k].output, nullptr);
      ASSERT_NE(jittered[k].output, nullptr);
      const Blob a = AllInk(*still[k].output), b = AllInk(*jittered[k].output);
      // The box is 40 × 40 about (160, 120); no point moves more than 6 pixels each way.
      ExpectWithin(b, 140 - 6, 100 - 6, 180 + 6, 140 + 6);
      moved = moved || std::fabs(a.coverage - b.coverage) > 1 || a.left != b.left || a.right != b.right ||
              a.top != b.top || a.bottom != b.bottom;
    }
    EXPECT_EQ(moved, c.jitters);
  }
}

TEST_F(TesslyShapesTest, ABirthRateOf2Point4GivesTwoOrThreeShapesAStepThreeInTwoStepsOfFive) {
  // 3-pixel squares in cells of 5 pixels, born anywhere on the grid and apart from each other,
  // living three steps: frame k shows exactly the shapes born at step k - 1 (those born at
  // step k are still invisible).
  StillShapes(3, 3);
  Set(kGridWidth, 300);
  Set(kGridHeight, 210);
  Set(kColumns, 60);
  Set(kRows, 42);
  Set(kProducerWidth, 300);
  Set(kProducerHeight, 210);
  Set(kCanOverlap, false);
  Set(kCanOverwrite, false);
  Set(kLifeSpan, 3);
  Set(kFadeIn, 1);
  Set(kBirthRate, 2.4);
  constexpr int kFrames = 120;
  int threes = 0;
  for (A_long frame = 1; frame <= kFrames; ++frame) {
    SCOPED_TRACE(frame);
    host::RenderResult r = Render(frame);
    ASSERT_NE(r.output, nullptr);
    const size_t shapes = Blobs(*r.output).size();
    EXPECT_TRUE(shapes == 2 || shapes == 3) << shapes;
    threes += shapes == 3;
  }
  EXPECT_NEAR(static_cast<double>(threes) / kFrames, 0.4, 0.1) << threes;
}

TEST_F(TesslyShapesTest, ShapesThatMayNotOverlapAreBornApart) {
  // 25-pixel squares on cells of 10 pixels: born anywhere they overlap their neighbours,
  // unless overlapping is off.
  struct Case {
    const char* name;
    bool can_overlap;
  };
  for (const Case& c : {Case{"overlapping", true}, Case{"apart", false}}) {
    SCOPED_TRACE(c.name);
    inst_ = NewInstance(*effect_);
    ASSERT_NE(inst_, nullptr);
    StillShapes(25, 25);
    Set(kProducerWidth, 200);
    Set(kProducerHeight, 200);
    Set(kCanOverlap, c.can_overlap);
    host::RenderResult r = Render(30);
    ASSERT_NE(r.output, nullptr);
    const std::vector<Blob> blobs = Blobs(*r.output);
    ASSERT_FALSE(blobs.empty());
    const bool merged = std::any_of(blobs.begin(), blobs.end(),
                                    [](const Blob& b) { return b.right - b.left > 26 || b.bottom - b.top > 26; });
    EXPECT_EQ(merged, c.can_overlap);
    if (!c.can_overlap) {
      EXPECT_GT(blobs.size(), 5U) << "squares side by side";
    }
  }
}

}  // namespace
