// The conversion of Filamo's parameters into a render's values, and the arena size asked for.
#include "gridfx/Filamo/frame_data.h"

#include <gtest/gtest.h>

#include "filamo_helper.h"
#include "gridfx/Filamo/filamo_params.h"
#include "gridfx/Filamo/render.h"
#include "gridfx/common/render_entry.h"

namespace {

using filamo::frame_data;
using filamo_test::fake_call;
namespace param = filamo::param;

// Converts the call's parameters as they stand at that moment, so a test has to set them all
// before calling this.
frame_data Fill(fake_call& call) {
  frame_data f;
  f.fill(&call.in_data, &call.out_data, call.params.data(), &call.output.Def());
  return f;
}

// With the grid no longer matched to the layer, the square world's side follows from the grid's
// diagonal, and the offsets centre the grid in it. For 60 x 23 the diagonal is about 64.3, so the
// side is 96 and the offsets are (96 - 60) / 2 = 18 and (96 - 23) / 2 = 36, the half pixel
// dropped.
TEST(FilamoFrameDataTest, WorldAroundTheGrid) {
  struct Case {
    int width, height;
    int world_side, offset_x, offset_y;
  };
  // The diagonal raised to the next multiple of 32 above it; 64 itself gains 32.
  const Case cases[] = {{60, 23, 96, 18, 36}, {40, 48, 64, 12, 8}, {200, 200, 288, 44, 44}, {2, 2, 32, 15, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    fake_call call;
    call.at(param::match_layer).u.bd.value = 0;
    call.at(param::width).u.sd.value = c.width;
    call.at(param::height).u.sd.value = c.height;
    const frame_data f = Fill(call);
    EXPECT_EQ(f.grid_width, c.width);
    EXPECT_EQ(f.world_side, c.world_side);
    EXPECT_EQ(f.grid_offset_x, c.offset_x);
    EXPECT_EQ(f.grid_offset_y, c.offset_y);
    // The world is centred on x = 100, so a side of 96 starts at 52.
    EXPECT_EQ(f.world_left, 100 - c.world_side / 2);
  }
}

TEST(FilamoFrameDataTest, MatchLayerAndCells) {
  fake_call call(300, 120);
  call.at(param::width).u.sd.value = 50;
  call.at(param::rows).u.sd.value = 0;
  call.at(param::columns).u.sd.value = 7;
  const frame_data f = Fill(call);
  EXPECT_EQ(f.grid_width, 300) << "Width has no effect while the size matches the layer";
  EXPECT_EQ(f.grid_height, 120);
  EXPECT_EQ(f.cell_height, 120) << "0 rows: one cell spanning the grid";
  // Whole pixels: 300 / 7 gives 42, so seven cells cover 294 of the 300 pixels.
  EXPECT_EQ(f.cell_width, 300 / 7);
  EXPECT_EQ(f.grid_left, 0);
  EXPECT_EQ(f.grid_bottom, 120);
}

TEST(FilamoFrameDataTest, SeedHeldAsFloat) {
  struct Case {
    int slider;
    int32_t seed;
  };
  // A float holds whole numbers exactly up to 2^24, so 16777217 falls back to 16777216. 2147483647
  // rounds up to 2^31, one past what int32_t holds, and the seed must still come out as the
  // largest int32_t.
  const Case cases[] = {{12345, 12345}, {16777217, 16777216}, {2147483647, 2147483647}};
  for (const Case& c : cases) {
    fake_call call;
    call.at(param::random_seed).u.sd.value = c.slider;
    EXPECT_EQ(Fill(call).generator_seed(), c.seed) << c.slider;
  }
}

TEST(FilamoFrameDataTest, FastDrawWithoutDisplacementDrawsPlainLines) {
  struct Case {
    bool fast, displacement;
    int stressed_width, blend;
    bool single_colour;
  };
  // Fast draw alone drops the stressed width to 0 and sets the blend to 100, which is all normal
  // colour. With displacement on as well, both keep their values and only the single colour
  // remains.
  const Case cases[] = {{false, false, 100, 50, false}, {true, false, 0, 100, true}, {true, true, 100, 50, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fast << c.displacement);
    fake_call call;
    call.at(param::fast_draw).u.bd.value = c.fast;
    call.at(param::use_displacement).u.bd.value = c.displacement;
    const frame_data f = Fill(call);
    EXPECT_EQ(f.stressed_width, c.stressed_width);
    EXPECT_EQ(f.blend, c.blend);
    EXPECT_EQ(f.drawer.single_colour, c.single_colour);
    EXPECT_FLOAT_EQ(f.drawer.soften_factor, c.displacement ? 0.5f : 1.0f);
  }
}

TEST(FilamoFrameDataTest, PointsAtFullResolutionAndDisplacement) {
  fake_call call;
  // At half resolution across, the position's 50 becomes 50 × 2 = 100; down, the 60 stays 60.
  call.in_data.downsample_x = {1, 2};
  call.in_data.downsample_y = {1, 0};  // a zero denominator counts as 1, never divides by 0
  // Points and angles are 16.16 fixed point, so 65536 stands for 1.
  call.at(param::position).u.td.x_value = 50 * 65536;
  call.at(param::position).u.td.y_value = 60 * 65536;
  call.at(param::displacement_angle).u.ad.value = 90 * 65536;
  call.at(param::displacement_amount).u.sd.value = 7;
  call.in_data.quality = PF_Quality_LO;
  const frame_data f = Fill(call);
  EXPECT_FLOAT_EQ(f.position_x, 100);
  EXPECT_FLOAT_EQ(f.position_y, 60);
  // The sine of the angle goes to x and the cosine to y, so 90 degrees puts all 7 pixels into x,
  // again in fixed point.
  EXPECT_EQ(f.displacement_x, 7 * 65536);
  EXPECT_EQ(f.displacement_y, 0);
  EXPECT_FLOAT_EQ(f.quality_factor, 1.0f);
  EXPECT_FLOAT_EQ(f.ripple_wavelength, 50) << "(1 - 75 %) × (200 + 200) / 2";
}

TEST(FilamoFrameDataTest, ArenaForTheDefaults) {
  fake_call call;
  const double estimate = filamo::arena_estimate(&call.in_data, call.params.data());
  // 282 is the 200 x 200 diagonal, 282.8, cut to whole pixels and not raised to 288 as the world's
  // side is.
  EXPECT_DOUBLE_EQ(estimate, 16.0 * 4 * 3 * 282 + 282.0 * 282);
  EXPECT_EQ(gridfx::arena_size(&call.in_data, estimate), 2u * 1048576);
}

}  // namespace
