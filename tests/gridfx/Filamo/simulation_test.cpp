// Filamo's line set: straight lines that rippled lines cross keep their kink points on the
// line, and a line's points are sorted and merged where they lie closer than a pixel.
#include "gridfx/Filamo/simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "filamo_helper.h"
#include "gridfx/Filamo/aeg.h"
#include "gridfx/Filamo/filamo_params.h"
#include "gridfx/Filamo/frame_data.h"
#include "gridfx/Filamo/sp_line.h"

namespace {

namespace param = filamo::param;

TEST(FilamoSimulationTest, KinksStayOnTheStraightLinesTheyCross) {
  // Each pass ripples one family of lines and leaves the other straight; the straight ones are
  // checked.
  for (int affect : {filamo::affect_horizontal, filamo::affect_vertical}) {
    SCOPED_TRACE(affect);
    filamo_test::fake_call call;
    call.at(param::affect).u.pd.value = affect;
    call.at(param::distortion).u.sd.value = 60;
    call.at(param::size).u.sd.value = 40;  // steep ripples cross at steep angles
    call.set_frame(7);
    // Declared before the arena that hands out its bytes, so it is destroyed after it.
    std::vector<unsigned char> memory(8 << 20);
    gridfx::arena_record arena(memory.data(), memory.size());
    filamo::frame_data* f = gridfx::arena_new<filamo::frame_data>(&arena);
    f->fill(&call.in_data, &call.out_data, call.params.data(), &call.output.Def());
    // Both worlds take their side from the filled frame data, so the fill has to come first.
    host::World colour, coverage;
    colour.Allocate(f->world_side, f->world_side, false, true);
    coverage.Allocate(f->world_side, f->world_side, false, true);
    filamo::aeg* surface = gridfx::arena_new<filamo::aeg>(&arena, &colour.Def(), &coverage.Def(), false);
    ASSERT_TRUE(surface->attach_tiles(&arena));
    gridfx::RandomGenerator rng(f->generator_seed());
    // The run fills this with the straight lines, which can then be inspected after drawing.
    std::vector<filamo::sp_line*> listed;
    filamo::simulation(&arena, *f, *surface, rng, listed).run();

    ASSERT_EQ(listed.size(), 4u) << "one straight line a cell";
    int kinked = 0;
    for (const filamo::sp_line* line : listed) {
      ASSERT_GE(line->count(), 2);
      // Two points are just the line's ends; any beyond them are kinks left by crossings, so this
      // counts the lines that have some.
      kinked += line->count() > 2;
      // Drawn through the line matrix: every point still shares the line's position across.
      const double across = line->across(line->points()[0]);
      for (int i = 1; i < line->count(); ++i) {
        // The tolerance allows for rounding, as the position across is worked out again from each
        // stored point.
        EXPECT_NEAR(line->across(line->points()[i]), across, 1e-6) << "point " << i;
        // A signed difference: points out of order would give a negative gap and fail just as
        // points left too close would.
        EXPECT_GE(line->along(line->points()[i]) - line->along(line->points()[i - 1]), 1.0) << "merged and sorted";
      }
    }
    EXPECT_GT(kinked, 0) << "the rippled lines do cross them";
    // Comes last because the frame data and the surface live in the arena.
    arena.destroy_all();
  }
}

// No surface is needed here: the points are added by hand and nothing is drawn.
TEST(FilamoSimulationTest, PointsCloserThanAPixelMergeToTheirMeanAcross) {
  filamo_test::fake_call call;
  std::vector<unsigned char> memory(1 << 16);
  gridfx::arena_record arena(memory.data(), memory.size());
  filamo::frame_data* f = gridfx::arena_new<filamo::frame_data>(&arena);
  f->fill(&call.in_data, &call.out_data, call.params.data(), &call.output.Def());
  filamo::sp_line* line = filamo::sp_line::make(&arena, *f, true, true, 8);
  ASSERT_NE(line, nullptr);
  // (along, across), out of order.
  for (const auto& [along, across] : {std::pair{30.0, 4.0}, {10.0, 2.0}, {10.5, 6.0}, {20.0, 8.0}, {29.5, 0.0}}) {
    ASSERT_TRUE(line->add_point(along, across));
  }
  // Sorted along the line the points are 10, 10.5, 20, 29.5 and 30. The first two merge, as do the
  // last two, while 20 has no neighbour within a pixel and stays as it was.
  line->sort_and_merge();
  ASSERT_EQ(line->count(), 3);
  // A merged point keeps the larger position along and the mean across: 10 and 10.5 give 10.5 with
  // (2 + 6) / 2 = 4, and 29.5 and 30 give 30 with (0 + 4) / 2 = 2.
  const double along[] = {10.5, 20, 30}, across[] = {4, 8, 2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(line->along(line->points()[i]), along[i]);
    EXPECT_DOUBLE_EQ(line->across(line->points()[i]), across[i]);
  }
  arena.destroy_all();
}

}  // namespace
