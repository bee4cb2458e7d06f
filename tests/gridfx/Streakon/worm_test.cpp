// Streakon's lines: where they start and turn, which ways they go, how long they get, and
// which lines are not built at all.
#include "gridfx/Streakon/worm.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fake_host.h"
#include "gridfx/Streakon/aeg.h"
#include "gridfx/Streakon/streakon_params.h"
#include "gridfx/Streakon/w_chunk.h"
#include "gridfx/Streakon/wc_chunk.h"

namespace {

using streakon::worm;
using streakon::w_chunk;
namespace param = streakon::param;

// Each test edits the host's parameter values and frame first, then makes a fake_render from that
// host and builds lines on it. Later edits to the host need a new render to be read, which is why
// the loops make one for each seed.
class WormTest : public ::testing::Test {
 protected:
  // A line born at step 0 of a render at frame, built on the host's current values.
  worm* Build(streakon_test::fake_render& r, int32_t seed, int life = 1000) {
    // The step values are read before the producer is placed, and both happen before the line is
    // built, since the line starts from what they left in the frame. The line lives in the
    // render's arena, so the returned pointer must not outlive r.
    EXPECT_EQ(r.frame->read_step_values(0), PF_Err_NONE);
    r.frame->place_producer();
    worm* w = gridfx::arena_new<worm>(r.arena.get(), r.frame, seed, 0, 0, life);
    w->build();
    return w;
  }
  void SetFixedPercent(int index, int percent) { host_.def(index).u.fd.value = percent * 65536 / 100; }

  streakon_test::fake_host host_;
};

// Distance from v to the nearest grid line, on either side of it. With cells of 10 and no offset,
// 29.9995 leaves a remainder of 9.9995, and the second term turns that into 0.0005. fmod keeps the
// sign of its first argument, so the absolute value lets points left of the offset work too.
double OffGrid(double v, double offset, int cell) {
  const double m = std::fmod(v - offset, cell);
  return std::min(std::fabs(m), std::fabs(cell - std::fabs(m)));
}

TEST_F(WormTest, StraightPiecesRunOnGridLinesAndLinesDoTurn) {
  // An even thickness puts the corners' ends exactly on the next grid line.
  host_.def(param::thickness).u.fs_d.value = 4;
  host_.def(param::max_length).u.sd.value = 400;
  host_.set_frame(90);
  int corners = 0;
  for (int32_t seed = 1; seed <= 150; ++seed) {
    streakon_test::fake_render r(host_);
    const worm* w = Build(r, seed * 7919);
    ASSERT_TRUE(w->alive);
    ASSERT_FALSE(w->chunks().empty());
    EXPECT_LT(OffGrid(w->start_x, r.frame->grid_offset_x, r.frame->cell_width), 1e-3) << "starts on an intersection";
    EXPECT_LT(OffGrid(w->start_y, r.frame->grid_offset_y, r.frame->cell_height), 1e-3);
    for (const w_chunk* c : w->chunks()) {
      // A piece that is not straight is taken to be a wc_chunk, which the cast relies on. It ends
      // between grid lines by nature, so only its sweep is checked, in either turning sense.
      if (!c->straight) {
        ++corners;
        EXPECT_LE(std::fabs(static_cast<const streakon::wc_chunk*>(c)->sweep), 90.0 + 1e-3);
        continue;
      }
      SCOPED_TRACE(testing::Message() << "seed " << seed << " direction " << c->direction);
      if (c->direction == streakon::dir_up || c->direction == streakon::dir_down) {
        EXPECT_LT(OffGrid(c->end_x, r.frame->grid_offset_x, r.frame->cell_width), 2e-3);
        // Together with the check above, this puts the whole piece on one grid line: its end is on
        // the line and its start has the same x.
        EXPECT_FLOAT_EQ(c->end_x, c->start_x);
      } else {
        EXPECT_LT(OffGrid(c->end_y, r.frame->grid_offset_y, r.frame->cell_height), 2e-3);
        EXPECT_FLOAT_EQ(c->end_y, c->start_y);
      }
    }
  }
  // Without this count the sweep check could pass simply because no corner was ever built.
  EXPECT_GT(corners, 50) << "the default turn probability makes lines turn";
}

TEST_F(WormTest, DirectionsFollowThePopupsAndNeverTurnBack) {
  // Only "Up" vertically, horizontal "None": lines start upward, may turn left or right, never down.
  host_.def(param::random_lines).u.bd.value = 0;
  host_.def(param::vertical_lines).u.pd.value = 1;
  host_.def(param::horizontal_lines).u.pd.value = streakon::kDirectionNone;
  host_.def(param::max_length).u.sd.value = 400;
  host_.set_frame(90);
  bool sideways = false;
  for (int32_t seed = 1; seed <= 100; ++seed) {
    streakon_test::fake_render r(host_);
    const worm* w = Build(r, seed * 104729);
    ASSERT_TRUE(w->alive);
    for (const w_chunk* c : w->chunks()) {
      EXPECT_NE(c->direction, streakon::dir_down) << "seed " << seed;
      // Gathered over all seeds, because a single line may happen to run straight up to its end.
      sideways |= c->direction == streakon::dir_left || c->direction == streakon::dir_right;
    }
  }
  EXPECT_TRUE(sideways);

  // Neither axis enabled: no line at all.
  host_.def(param::vertical_lines).u.pd.value = streakon::kDirectionNone;
  streakon_test::fake_render r(host_);
  EXPECT_FALSE(Build(r, 12345)->alive);
}

TEST_F(WormTest, RandomDirectionDrawsOnlyWhenSomethingIsEnabled) {
  // Two generators with one seed stay in step only while both draw equally often. A hidden draw in
  // the call would put a one number ahead, and the comparison below would differ.
  gridfx::RandomGenerator a(77), b(77);
  EXPECT_EQ(streakon::random_direction(a, false, false, false, false), streakon::dir_none);
  EXPECT_EQ(a.NextInt(), b.NextInt()) << "no draw without a direction";
  for (int i = 0; i < 50; ++i) {
    // The second and fourth flags enable down and right.
    const int d = streakon::random_direction(a, false, true, false, true);
    EXPECT_TRUE(d == streakon::dir_down || d == streakon::dir_right);
  }
}

struct LengthCase {
  const char* name;
  int min_length, max_length, viscosity, speed;
  // Upper bound with its slack: a maximum of 20 is allowed one pixel more, and viscosity 100 gives
  // the starting pixel plus 8, with 0.001 for rounding.
  double longest;  // pixels
};

TEST_F(WormTest, LengthStaysWithinMaximumAndViscosity) {
  const LengthCase cases[] = {
      {"grown past the maximum", 5, 20, 0, 50, 21},
      {"maximum below minimum keeps the maximum", 50, 20, 0, 1, 21},
      {"viscosity 100 caps growth at 8 pixels", 1, 800, 100, 800, 1 + 8 + 1e-3},
  };
  host_.def(param::straight_only).u.bd.value = 1;
  host_.set_frame(300);
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.name);
    host_.def(param::min_length).u.sd.value = c.min_length;
    host_.def(param::max_length).u.sd.value = c.max_length;
    host_.def(param::viscosity).u.sd.value = c.viscosity;
    host_.def(param::speed).u.sd.value = c.speed;
    for (int32_t seed = 1; seed <= 20; ++seed) {
      streakon_test::fake_render r(host_);
      const worm* w = Build(r, seed * 31);
      ASSERT_TRUE(w->alive);
      EXPECT_LE(w->total_length(), c.longest);
      // The lower bound shows that the line really grew up to its limit: 19.5 pixels for the bound
      // of 21, and about 7.5 for the viscosity case.
      EXPECT_GE(w->total_length(), std::min(c.longest - 1.5, 20.0));
    }
  }
}

TEST_F(WormTest, LinesPastTheirLifeOrOutsideTheGridAreNotBuilt) {
  // Born at step 0, the line has age 61 here: a life of 60 is over, while a life of 61 still
  // includes this step.
  host_.set_frame(61);
  {
    streakon_test::fake_render r(host_);
    const worm* w = Build(r, 99, 60);
    EXPECT_FALSE(w->alive);
    EXPECT_TRUE(w->chunks().empty());
  }
  {
    streakon_test::fake_render r(host_);
    EXPECT_TRUE(Build(r, 99, 61)->alive) << "the last step of its life";
  }
  // The producer far outside the grid.
  host_.def(param::producer_position).u.td.x_value = -5000 * 65536;
  streakon_test::fake_render r(host_);
  EXPECT_FALSE(Build(r, 99)->alive);
  EXPECT_FALSE(r.frame->producer_in_grid);
}

TEST_F(WormTest, AFadeOfNoStepsIsNoFade) {
  struct Case {
    int fade_in, fade_out, frame, life, alpha;
  };
  // Age 0 of a life of 10, and age 10 of it.
  const Case cases[] = {{5, 5, 0, 10, 0}, {0, 5, 0, 20, 255}, {5, 5, 10, 10, 0}, {5, 0, 10, 10, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fade in " << c.fade_in << ", out " << c.fade_out << ", frame " << c.frame);
    host_.set_frame(c.frame);
    streakon_test::fake_render r(host_);
    streakon_test::plain_world line(r.frame->world_side, r.frame->world_side);
    // draw() needs a surface and the two piece pools on the frame, which the other tests leave out
    // because they only build.
    r.frame->surface = gridfx::arena_new<streakon::aeg>(r.arena.get(), &host_.in_data, &line.def, *r.frame);
    r.frame->straight_pool.attach(r.arena.get());
    r.frame->corner_pool.attach(r.arena.get());
    worm* w = Build(r, 77, c.life);
    ASSERT_TRUE(w->alive);
    // The sliders start at 1 step; a fade of 0 comes from their randomness.
    r.frame->fade_in = c.fade_in;
    // Both fades are set after Build, which reads the step values and would replace them. They
    // still count, as draw() works out the alpha from the frame.
    r.frame->fade_out = c.fade_out;
    w->draw();
    EXPECT_EQ(r.frame->surface->alpha(), c.alpha);
  }
}

}  // namespace
