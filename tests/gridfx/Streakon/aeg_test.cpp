// Streakon's drawing surface: coverage per quality, the 255 ceiling, dropping and wrapping at
// the grid's edges, and the dirty tiles that are cleared and composited.
#include "gridfx/Streakon/aeg.h"

#include <gtest/gtest.h>

#include "fake_host.h"

namespace {

using streakon::aeg;
using streakon::piece_rect;

constexpr PF_Pixel kWhite = {255, 255, 255, 255};

// A 64-pixel world with a 32-pixel grid in its middle (pixels 16..47).
class AegTest : public ::testing::Test {
 protected:
  aeg* Surface(PF_Quality quality, bool wrapping) {
    host_.in_data.quality = quality;
    render_ = std::make_unique<streakon_test::fake_render>(host_);
    streakon::frame_data& f = *render_->frame;
    f.grid_offset_x = f.grid_offset_y = 16;
    f.grid_width = f.grid_height = 32;
    f.wrapping = wrapping;
    return gridfx::arena_new<aeg>(render_->arena.get(), &host_.in_data, &world_.def, f);
  }
  streakon_test::fake_host host_;
  streakon_test::plain_world world_{64, 64};
  std::unique_ptr<streakon_test::fake_render> render_;
};

TEST_F(AegTest, CoveragePerQualityNeverPassesTheLineAlpha) {
  struct Case {
    PF_Quality quality;
    int alpha;
    int expected;
  };
  // 16 truncated samples of 255 / 16 give 240; one sample gives the alpha itself.
  const Case cases[] = {{PF_Quality_HI, 255, 240}, {PF_Quality_LO, 255, 255}, {PF_Quality_LO, 100, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "quality " << c.quality << " alpha " << c.alpha);
    world_ = streakon_test::plain_world(64, 64);
    aeg* s = Surface(c.quality, false);
    ASSERT_EQ(s->supersample(), c.quality == PF_Quality_LO ? 1 : 4);
    s->begin_line(c.alpha);
    s->fill_rect(piece_rect{20, 20, 30, 24}, kWhite);
    EXPECT_EQ(world_.at(25, 22).alpha, c.expected);
    EXPECT_EQ(world_.at(25, 22).red, 255);
    EXPECT_EQ(world_.at(30, 22).alpha, 0) << "right edge exclusive";
    // The same place again: coverage adds up to 255 at most.
    s->fill_rect(piece_rect{20, 20, 30, 24}, kWhite);
    s->fill_rect(piece_rect{20, 20, 30, 24}, kWhite);
    EXPECT_EQ(world_.at(25, 22).alpha, std::min(255, 3 * c.expected));
  }
}

TEST_F(AegTest, OutsideTheGridIsDroppedOrWrappedIntoIt) {
  aeg* s = Surface(PF_Quality_LO, false);
  s->begin_line(255);
  s->fill_rect(piece_rect{40, 30, 60, 31}, kWhite);  // runs 13 pixels past the right edge (47)
  EXPECT_EQ(world_.at(47, 30).alpha, 255);
  EXPECT_EQ(world_.at(48, 30).alpha, 0);
  EXPECT_EQ(world_.at(16, 30).alpha, 0);

  world_ = streakon_test::plain_world(64, 64);
  s = Surface(PF_Quality_LO, true);
  s->begin_line(255);
  s->fill_rect(piece_rect{40, 30, 60, 31}, kWhite);
  // Pixels 48..59 come back in at 16..27.
  for (int x = 16; x <= 27; ++x) EXPECT_EQ(world_.at(x, 30).alpha, 255) << x;
  EXPECT_EQ(world_.at(28, 30).alpha, 0);
  for (int x = 48; x < 64; ++x) EXPECT_EQ(world_.at(x, 30).alpha, 0) << x;
  // A whole period to either side lands on the same pixel.
  s->plot_pixel(16 - 32, 20, kWhite);
  s->plot_pixel(47 + 32, 21, kWhite);
  EXPECT_EQ(world_.at(16, 20).alpha, 255);
  EXPECT_EQ(world_.at(47, 21).alpha, 255);
}

TEST_F(AegTest, ArcsCoverTheirQuarterOnly) {
  aeg* s = Surface(PF_Quality_HI, false);
  s->begin_line(255);
  // Centre (32, 32), radius 10, 4 thick, from 0 to 90 degrees: the upper right quarter.
  s->fill_arc(streakon::piece_arc{32, 32, 10, 4, 0, 90}, kWhite);
  EXPECT_GT(world_.at(39, 24).alpha, 0);   // about 45 degrees, radius 10
  EXPECT_EQ(world_.at(24, 24).alpha, 0);   // upper left
  EXPECT_EQ(world_.at(39, 39).alpha, 0);   // lower right
  EXPECT_EQ(world_.at(32, 32).alpha, 0);   // the centre, inside the ring
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_LE(world_.at(x, y).alpha, 240);
}

TEST_F(AegTest, OnlyTouchedTilesAreClearedAndComposited) {
  aeg* s = Surface(PF_Quality_LO, false);
  s->begin_line(255);
  s->fill_rect(piece_rect{20, 20, 22, 22}, kWhite);  // tiles of 2 pixels: (10, 10) and (10..10, 10..10)
  EXPECT_TRUE(s->dirty(10, 10));
  EXPECT_FALSE(s->dirty(0, 0));
  streakon_test::plain_world into(64, 64);
  host_.transfers = 0;
  ASSERT_EQ(s->composite(&into.def, PF_Xfer_IN_FRONT), PF_Err_NONE);
  EXPECT_EQ(host_.transfers, 1);
  EXPECT_EQ(into.at(21, 21).alpha, 255);
  s->begin_line(128);
  EXPECT_FALSE(s->dirty(10, 10));
  EXPECT_EQ(world_.at(21, 21).alpha, 0) << "cleared for the next line";
}

}  // namespace
