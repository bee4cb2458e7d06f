// Latticor's grid and magnifiers on their own: frozen characters, no change while flowing,
// wrapping, jitter timers, the character pools and the magnifier's box.
#include <gtest/gtest.h>

#include "textfx/Latticor/latticor_grid.h"
#include "textfx/Latticor/latticor_magnifier.h"

namespace {

using Latticor::FlowInputs;
using Latticor::FrameInputs;
using Latticor::Grid;

FrameInputs Random(int rows = 4, int columns = 6) {
  FrameInputs in;
  in.rows = rows;
  in.columns = columns;
  in.random_characters = true;
  in.pool.limits = Qor::kLimitsCharacters;
  in.pool.lower = 'A';
  in.pool.upper = 'Z';
  return in;
}

std::vector<uint32_t> Codes(const Grid& g) {
  std::vector<uint32_t> all;
  for (const auto& row : g.rows()) all.insert(all.end(), row.codes.begin(), row.codes.end());
  return all;
}

TEST(LatticorGrid, RatesBelowOneFreezeAndFlowStopsChangesUnlessAsked) {
  Grid frame0({}, false);
  frame0.Replay(5, 0, [](int32_t) { return Random(); }, [](int32_t) { return FlowInputs{}; });
  struct Case {
    const char* name;
    float rate, speed;
    bool change_during_flow;
    bool changes;
  };
  const Case cases[] = {
      {"rate below 1", 0.5f, 0, false, false},
      {"rate 2", 2, 0, false, true},
      {"flowing", 2, 3, false, false},
      {"flowing, changing", 2, 3, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Grid g({}, false);
    FrameInputs in = Random();
    in.change_during_flow = c.change_during_flow;
    g.Replay(5, 20, [&](int32_t) { return in; }, [&](int32_t) {
      FlowInputs f;
      f.rate = c.rate;
      f.speed = c.speed;
      return f;
    });
    EXPECT_EQ(Codes(g) != Codes(frame0), c.changes);
    for (uint32_t code : Codes(g)) EXPECT_TRUE(code >= 'A' && code <= 'Z') << code;
  }
}

TEST(LatticorGrid, TextRowsTakeSegmentsInTurn) {
  Grid g({{'a', 'b'}, {'c'}, {'d', 'e', 'f'}}, true);
  FrameInputs in;
  in.rows = 4;
  g.Replay(1, 0, [&](int32_t) { return in; }, [](int32_t) { return FlowInputs{}; });
  ASSERT_EQ(g.rows().size(), 4u);
  EXPECT_EQ(g.rows()[0].codes, (std::vector<uint32_t>{'a', 'b'}));
  EXPECT_EQ(g.rows()[2].codes, (std::vector<uint32_t>{'d', 'e', 'f'}));
  EXPECT_EQ(g.rows()[3].codes, (std::vector<uint32_t>{'a', 'b'}));
  EXPECT_GE(g.column_draws().size(), 3u);
  // Shrinking the grid, and an empty text, leave no row unaccounted for.
  Grid none({}, false);
  in.rows = 0;
  none.Replay(1, 3, [&](int32_t) { return in; }, [](int32_t) { return FlowInputs{}; });
  EXPECT_TRUE(none.rows().empty());
}

TEST(LatticorGrid, JitterTimersTakeANewDrawWhenTheyRunOut) {
  Qor::RandomGenerator rng(3);
  Latticor::JitterTimer t;
  Grid::StepJitter(t, 3.0f, 0.0f, rng);  // a new draw, then a third of the countdown
  const float first = t.draw;
  EXPECT_NEAR(t.countdown, 2.0f / 3.0f, 1e-6);
  Grid::StepJitter(t, 3.0f, 0.0f, rng);
  Grid::StepJitter(t, 3.0f, 0.0f, rng);
  EXPECT_EQ(t.draw, first);
  Grid::StepJitter(t, 3.0f, 0.0f, rng);
  EXPECT_NE(t.draw, first);
  // A frequency of 0 counts as the smallest one, so every step takes a new draw.
  Latticor::JitterTimer z;
  Grid::StepJitter(z, 0.0f, 0.0f, rng);
  EXPECT_LE(z.countdown, 0.00001f);
}

TEST(LatticorMagnifier, GrowsInsideItsBoxAndTapersToTheEdge) {
  Latticor::Magnifier m;
  m.x = 100, m.y = 50, m.strength = 2, m.width = 2, m.height = 1, m.taper = 0.5;
  struct Case {
    double x, y;
    bool inside;
    double size;
  };
  const Case cases[] = {{100, 50, true, 20}, {110, 50, true, 15}, {120, 50, true, 10}, {100, 60, true, 10}, {121, 50, false, 10}};
  for (const Case& c : cases) {
    double size = 10;
    EXPECT_EQ(Latticor::Magnify(m, 10, c.x, c.y, &size), c.inside);
    EXPECT_DOUBLE_EQ(size, c.size);
  }
  // An empty box encloses nothing, not even its own centre.
  m.width = 0;
  double size = 10;
  EXPECT_FALSE(Latticor::Magnify(m, 10, 100, 50, &size));
  EXPECT_EQ(size, 10);
}

}  // namespace
