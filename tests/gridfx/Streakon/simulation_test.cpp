// Streakon's step loop over the fake host: a frame repeats for its seed and differs for
// another, births per step, the per-step checkout order, a refused checkout, and a layer of
// no pixels at all.
#include "gridfx/Streakon/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "fake_host.h"
#include "gridfx/Streakon/aeg.h"
#include "gridfx/Streakon/streakon_params.h"

namespace {

namespace param = streakon::param;

// One simulated frame: the accumulation world's pixels.
std::vector<PF_Pixel> Simulate(streakon_test::fake_host& host, int32_t seed, PF_Err* result = nullptr) {
  // Made first because the frame's world_side gives both worlds below their size. Each call has
  // its own arena, so nothing drawn or pooled is carried into the next run.
  streakon_test::fake_render r(host);
  streakon::frame_data& f = *r.frame;
  streakon_test::plain_world line(f.world_side, f.world_side), accumulation(f.world_side, f.world_side);
  f.line_world = &line.def;
  f.accumulation_world = &accumulation.def;
  f.surface = gridfx::arena_new<streakon::aeg>(r.arena.get(), &host.in_data, &line.def, f);
  // Both pools take their memory from the arena and have to be attached before the simulation
  // runs.
  f.straight_pool.attach(r.arena.get());
  f.corner_pool.attach(r.arena.get());
  gridfx::RandomGenerator rng(seed);
  const PF_Err err = streakon::run_simulation(f, rng);
  if (result != nullptr) *result = err;
  // Checked inside the helper so that each simulated frame, refused checkouts included, must hand
  // back what it checked out.
  EXPECT_EQ(host.open_checkouts, 0);
  return accumulation.pixels;
}

bool Same(const std::vector<PF_Pixel>& a, const std::vector<PF_Pixel>& b) {
  // The size test comes first so memcmp stays inside both buffers. Row padding is compared too; it
  // starts as zeros in both.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(PF_Pixel)) == 0;
}

size_t Drawn(const std::vector<PF_Pixel>& pixels) {
  return static_cast<size_t>(std::count_if(pixels.begin(), pixels.end(), [](PF_Pixel p) { return p.alpha != 0; }));
}

TEST(StreakonSimulation, SameSeedRepeatsBitForBitAndAnotherSeedDiffers) {
  streakon_test::fake_host host;
  host.set_frame(40);
  const auto first = Simulate(host, streakon::kStreakonSeed);
  EXPECT_GT(Drawn(first), 100u) << "lines were drawn";
  // The second run uses the same host but a new frame and generator, so equality also shows that
  // the first run left nothing behind that changes the picture.
  EXPECT_TRUE(Same(first, Simulate(host, streakon::kStreakonSeed)));
  EXPECT_FALSE(Same(first, Simulate(host, 12345)));
}

TEST(StreakonSimulation, BirthsPerStepFollowTheRate) {
  // With "Lock Birth Attributes" every live line checks its opacity out once at its birth.
  streakon_test::fake_host host;
  // Steps run from frame 0 up to the current one, so frame 9 means ten steps.
  host.set_frame(9);
  auto lines = [&host](double rate) {
    host.def(param::birth_rate).u.fs_d.value = rate;
    host.checkout_log.clear();
    Simulate(host, streakon::kStreakonSeed);
    // One opacity checkout per line makes this count the number of births.
    return std::count(host.checkout_log.begin(), host.checkout_log.end(), param::opacity);
  };
  EXPECT_EQ(lines(2.0), 20) << "exactly two a step over ten steps";
  // A rate of 2.5 has no exact count here. The strict bounds ask for more than two and fewer than
  // three lines a step on average.
  const auto some = lines(2.5);
  EXPECT_GT(some, 20);
  EXPECT_LT(some, 30);
  EXPECT_EQ(lines(0.0), 0);
}

TEST(StreakonSimulation, ProducerOutsideTheGridGivesNoLines) {
  streakon_test::fake_host host;
  host.set_frame(20);
  // 4000 pixels in 16.16, far below the 240-pixel layer and the grid on it.
  host.def(param::producer_position).u.td.y_value = 4000 * 65536;
  EXPECT_EQ(Drawn(Simulate(host, streakon::kStreakonSeed)), 0u);
}

TEST(StreakonSimulation, RefusedStepCheckoutStopsTheStepsARefusedLineCheckoutOnlyItsLine) {
  streakon_test::fake_host host;
  host.set_frame(10);
  // The undisturbed frame, against which the runs with a refused line are compared.
  const auto all = Simulate(host, streakon::kStreakonSeed);
  // Each step checks out 31 values, then each of its two lines its 7 locked attributes.
  struct Case {
    int refuse;
    PF_Err result;
    bool fewer_lines;
  };
  // A step takes 31 + 2 × 7 = 45 checkouts, numbered from 0. Number 0 is the first step's first
  // value and 50 the second step's sixth, so both end the run. Number 31 is the first line's first
  // attribute; 86 is the fourth attribute of the second step's second line (45 + 31 + 7 = 83, plus
  // 3).
  const Case cases[] = {{0, PF_Err_INTERNAL_STRUCT_DAMAGED, false},
                        {31 + 14 + 5, PF_Err_INTERNAL_STRUCT_DAMAGED, false},
                        {31, PF_Err_NONE, true},
                        {31 + 14 + 31 + 7 + 3, PF_Err_NONE, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refuse);
    // Counted from the next checkout, which is the first one of the simulation. The fake disarms
    // itself after refusing, so the cases don't affect one another.
    host.refuse_checkout_at = c.refuse;
    PF_Err err = PF_Err_NONE;
    const auto pixels = Simulate(host, streakon::kStreakonSeed, &err);
    EXPECT_EQ(err, c.result);
    if (c.fewer_lines) {
      EXPECT_GT(Drawn(pixels), 100u) << "the other lines are drawn";
      EXPECT_FALSE(Same(pixels, all)) << "the refused line has no pieces";
    }
  }
}

TEST(StreakonSimulation, StepValuesAreCheckedOutInTheirFixedOrder) {
  streakon_test::fake_host host;
  streakon_test::fake_render r(host);
  // Ids 22 and 23, the direction popups, are absent because random lines don't ask for them.
  const std::vector<int> with_random_lines = {13, 14, 15, 16, 21, 24, 28, 29, 30, 31, 32, 33, 34, 35, 37, 39,
                                              41, 43, 44, 45, 46, 47, 48, 49, 52, 63, 64, 65, 68, 69, 70};
  ASSERT_EQ(r.frame->read_step_values(0), PF_Err_NONE);
  EXPECT_EQ(host.checkout_log, with_random_lines);
  EXPECT_TRUE(r.frame->can_up && r.frame->can_down && r.frame->can_left && r.frame->can_right);

  // Without "Random Lines" the two direction popups follow it.
  host.def(param::random_lines).u.bd.value = 0;
  // Popup values count from 1: 3 is Bi-Directional, giving up and down, and 2 in the horizontal
  // popup is Left.
  host.def(param::vertical_lines).u.pd.value = 3;
  host.def(param::horizontal_lines).u.pd.value = 2;
  host.checkout_log.clear();
  ASSERT_EQ(r.frame->read_step_values(0), PF_Err_NONE);
  std::vector<int> expected = with_random_lines;
  // Five entries (13, 14, 15, 16, 21) come first, so the popups land right after the random lines
  // switch.
  expected.insert(expected.begin() + 5, {22, 23});
  EXPECT_EQ(host.checkout_log, expected);
  EXPECT_TRUE(r.frame->can_up && r.frame->can_down && r.frame->can_left && !r.frame->can_right);
  EXPECT_EQ(host.open_checkouts, 0);
}

TEST(StreakonSimulation, LayerOfNoPixelsMatchedByTheGrid) {
  streakon_test::fake_host host(0, 0);
  host.def(param::match_layer).u.bd.value = 1;
  host.def(param::line_wrapping).u.bd.value = 1;
  host.set_frame(30);
  {
    streakon_test::fake_render r(host);
    EXPECT_EQ(r.frame->grid_width, 0);
    EXPECT_EQ(r.frame->cell_width, 1) << "cells are never 0 pixels";
    EXPECT_EQ(r.frame->cell_height, 1);
    EXPECT_EQ(r.frame->world_side, 32);
  }
  // Starts as an error so that the check below passes only if the simulation really reported
  // success.
  PF_Err err = PF_Err_INTERNAL_STRUCT_DAMAGED;
  EXPECT_EQ(Drawn(Simulate(host, streakon::kStreakonSeed, &err)), 0u);
  EXPECT_EQ(err, PF_Err_NONE);

  // A 1-pixel layer: a grid smaller than its 20 columns still has 1-pixel cells.
  streakon_test::fake_host tiny(1, 1);
  // One pixel over 20 columns is 0 in whole pixels; the run has to cope with a grid narrower than
  // its column count.
  tiny.def(param::match_layer).u.bd.value = 1;
  tiny.set_frame(30);
  Simulate(tiny, streakon::kStreakonSeed, &err);
  EXPECT_EQ(err, PF_Err_NONE);
}

TEST(StreakonSimulation, GridLinesStayAtLeastOnePixelWhenDownsampled) {
  streakon_test::fake_host host;
  // Set before the fake_render is built, because the line width is worked out during its
  // construction.
  host.in_data.downsample_x = host.in_data.downsample_y = PF_RationalScale{1, 2};
  streakon_test::fake_render r(host);
  EXPECT_EQ(r.frame->grid_line_width, 1);
}

}  // namespace
