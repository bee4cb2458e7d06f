// Tessly's shapes on their own, over a hand-filled frame_data: the sizes a shape is built
// with, the same attributes from the same seed for every kind, the three overlap tests, and
// stopping a shape where it was before its step.
#include "gridfx/Tessly/shape.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gridfx/Tessly/shape_kinds.h"

namespace gridfx::tessly {
namespace {

// A grid of 200 × 200 pixels from the origin in cells of 10, the producer area all of it, and
// steady step values; the host records hold only what a shape reads.
struct ShapeBench {
  // Builds the frame over the bench's own arena and then points it at the bench's own in_data, so
  // a bench must stay where it was made; a copy would still refer to the first one.
  ShapeBench() : arena(memory.data(), memory.size()), fd(&arena) {
    in_data.time_step = 100;
    in_data.time_scale = 3000;
    // One second into the composition, with steps of 1/30 s.
    in_data.current_time = 3000;
    in_data.downsample_x = in_data.downsample_y = PF_RationalScale{1, 1};
    fd.in_data = &in_data;
    fd.grid_rect = {0, 0, 200, 200};
    fd.producer_rect = fd.grid_rect;
    fd.cell_width = fd.cell_height = 10;
    fd.grid_width = fd.grid_height = 200;
    step_values& s = fd.step;
    s.life_span = 60;
    s.min_width = s.min_height = 5;
    s.max_width = s.max_height = 20;
    s.fade_in = s.fade_out = 5;
    s.random_gradient_color = true;
    s.outline_from_gradient = true;
    s.outline_gradient_offset = 5;
    s.birth.opacity = 100;
    s.birth.outline_width = 2;
    fd.grad.stops[0] = {{255, 255, 0, 0}, 0, true, 68};
    fd.grad.stops[1] = {{255, 0, 0, 255}, 100, true, 71};
    // Comes after the stops are filled in, because it sorts them and counts those in use.
    prepare_gradient(fd.grad);
  }

  // The arena takes its address and size from memory, and the frame takes the arena, so the
  // members must be declared in this order.
  std::vector<std::byte> memory = std::vector<std::byte>(1 << 16);
  arena_record arena;
  PF_InData in_data{};
  frame_data fd;
};

// A square that the test puts where it likes.
class placed_square : public square {
 public:
  explicit placed_square(frame_data& fd) : square(fd, 1, 0) {}
  void put(double x, double y, double width, double height) {
    x_ = x, y_ = y, width_ = width, height_ = height;
    // The rotated and spinning overlap tests compare diagonals, so the diagonal has to follow the
    // new size.
    update_diagonal();
  }
};

TEST(ShapeTest, ConstructionSizesAndPlacesTheShape) {
  struct Case {
    const char* name;
    bool pixel_units;
    double min_width, min_height;
    bool producer_on_grid;
    double width, height;
    int diagonal;
    bool dead;
  };
  // The diagonal is cut to a whole number, and an odd one goes up by one: 5 × 7 gives 8.6, so 8; 3
  // × 4 gives 5, so 6; 5 × 5 gives 7.07, so 7 and then 8. In grid cells, 2 × 3 becomes 20 × 30
  // pixels with a diagonal of 36.
  const Case cases[] = {
      {"pixels", true, 5, 7, true, 5, 7, 8, false},
      {"an odd diagonal is made even", true, 3, 4, true, 3, 4, 6, false},
      {"sizes in grid cells", false, 2, 3, true, 20, 30, 36, false},
      {"a producer area off the grid", true, 5, 5, false, 5, 5, 8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShapeBench bench;
    bench.fd.pixel_units = c.pixel_units;
    bench.fd.step.min_width = c.min_width;
    bench.fd.step.min_height = c.min_height;
    // An area beyond the 200 pixels of the grid leaves no cell to be born in, so the shape is dead
    // from its construction.
    if (!c.producer_on_grid) bench.fd.producer_rect = {300, 300, 320, 320};
    square s(bench.fd, 4242, 0);
    EXPECT_EQ(s.width(), c.width);
    EXPECT_EQ(s.height(), c.height);
    EXPECT_EQ(s.diagonal(), c.diagonal);
    EXPECT_EQ(s.life_span(), 60);
    EXPECT_EQ(s.is_dead(), c.dead);
    // Cells of 10 have their centres at 5, 15, 25 and so on, so the remainder is 5 whichever cell
    // the seed picks.
    if (!c.dead) {
      // At the centre of a cell of the grid.
      EXPECT_EQ(s.x() - 10 * static_cast<int>(s.x() / 10), 5);
      EXPECT_EQ(s.y() - 10 * static_cast<int>(s.y() / 10), 5);
    }
  }
}

TEST(ShapeTest, TheSameSeedAndTimeGiveTheSameAttributesForEveryKind) {
  ShapeBench bench;
  step_values& s = bench.fd.step;
  // Every attribute spread at random.
  s.life_span_randomness = s.width_randomness = s.height_randomness = 50;
  s.fade_in_randomness = s.fade_out_randomness = s.opacity_randomness = 50;
  s.speed_randomness = s.horz_growth_randomness = s.vert_growth_randomness = s.spin_randomness = 50;
  s.birth.speed = 3;
  s.birth.horz_growth = s.birth.vert_growth = 1;
  s.birth.spin_speed = 10;
  s.random_squares = true;
  s.outline_jitter = 4;
  s.jitter_rate = 2;
  // One block is large enough for any kind, so the same three buffers serve all 24 in turn.
  std::vector<std::byte> a(shape_block_size()), b(shape_block_size()), other(shape_block_size());
  for (int kind = 1; kind <= 24; ++kind) {
    SCOPED_TRACE(kind);
    shape* first = make_shape(kind, a.data(), bench.fd, 777, 300);
    shape* second = make_shape(kind, b.data(), bench.fd, 777, 300);
    shape* third = make_shape(kind, other.data(), bench.fd, 778, 300);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    for (shape* one : {first, second, third}) {
      // The birth setup runs once, before the first step; each step then changes the attributes
      // before the outline is rebuilt from them.
      ASSERT_EQ(one->birth_setup(), PF_Err_NONE);
      for (int step = 0; step < 3; ++step) {
        one->step_attributes();
        one->rebuild();
      }
    }
    // Compares with == and memcmp, without a tolerance: the same seed must repeat the same
    // arithmetic bit for bit.
    auto same = [](const shape& p, const shape& q) {
      return p.x() == q.x() && p.y() == q.y() && p.width() == q.width() && p.height() == q.height() &&
             p.diagonal() == q.diagonal() && p.life_span() == q.life_span() &&
             std::memcmp(&p.fill_color(), &q.fill_color(), sizeof(PF_Pixel)) == 0 &&
             std::memcmp(&p.outline_color(), &q.outline_color(), sizeof(PF_Pixel)) == 0;
    };
    EXPECT_TRUE(same(*first, *second));
    EXPECT_FALSE(same(*first, *third)) << "another seed, another shape";
    // The cast relies on every kind from 1 to 24 being a poly_shape.
    const auto& p = static_cast<const poly_shape&>(*first).outline();
    const auto& q = static_cast<const poly_shape&>(*second).outline();
    ASSERT_EQ(p.size(), q.size());
    EXPECT_EQ(std::memcmp(&p[0], &q[0], p.size() * sizeof(fpoint)), 0);
    // The shapes are built inside the byte buffers, so they are destroyed by hand and never
    // deleted, before the next kind reuses the memory.
    for (shape* one : {first, second, third}) one->~shape();
  }
}

TEST(ShapeTest, OverlapTestsOfEachMode) {
  enum Mode { kNewborn, kBoxes, kSpinning, kRotated };
  struct Case {
    const char* name;
    Mode mode;
    double bx, by, bw, bh;
    bool overlap;
  };
  // A is 10 × 10 at (50, 50): its box covers 45..54 both ways, its diagonal is 14.
  const Case cases[] = {
      {"newborn: centres a pixel apart meet", kNewborn, 52, 50, 10, 10, true},
      {"newborn: only the centres count", kNewborn, 53, 50, 10, 10, false},
      {"boxes meeting at their last column", kBoxes, 59, 50, 10, 10, true},
      {"boxes a column apart", kBoxes, 60, 50, 10, 10, false},
      {"a tall box reaching up", kBoxes, 50, 62, 4, 20, true},
      {"a short box below", kBoxes, 50, 62, 4, 4, false},
      {"spinning: within the mean diagonal", kSpinning, 60, 50, 10, 10, true},
      {"spinning: just the mean diagonal apart", kSpinning, 64, 50, 10, 10, true},
      {"spinning: diagonally apart", kSpinning, 59.9, 59.9, 10, 10, false},
      {"spinning: diagonally near", kSpinning, 59.8, 59.8, 10, 10, true},
      {"rotated like spinning", kRotated, 60, 50, 10, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShapeBench bench;
    // The frame selects the test: can_overlap leaves only the newborn check, and otherwise a spin
    // or a rotation replaces the boxes with the diagonals.
    bench.fd.can_overlap = c.mode == kNewborn;
    if (c.mode == kSpinning) bench.fd.step.birth.spin_speed = 1;
    if (c.mode == kRotated) bench.fd.step.birth.rotation = 15;
    placed_square a(bench.fd), b(bench.fd);
    a.put(50, 50, 10, 10);
    b.put(c.bx, c.by, c.bw, c.bh);
    EXPECT_EQ(a.overlaps(b), c.overlap);
    // The answer must not depend on which of the two shapes is asked.
    EXPECT_EQ(b.overlaps(a), c.overlap);
  }
}

TEST(ShapeTest, AStoppedShapeIsBackWhereItWasBeforeItsStep) {
  ShapeBench bench;
  step_values& s = bench.fd.step;
  s.birth.speed = 3;
  s.birth.horz_growth = 2;
  s.birth.vert_growth = 1;
  square sq(bench.fd, 99, 0);
  ASSERT_FALSE(sq.is_dead());
  sq.step_attributes();
  sq.rebuild();
  // Recorded after a first step, so that stopping has to return to this state and not to the one
  // at birth.
  const double x = sq.x(), y = sq.y(), w = sq.width(), h = sq.height();
  const int d = sq.diagonal();
  sq.step_attributes();
  sq.rebuild();
  EXPECT_EQ(sq.width(), w + 2);
  EXPECT_EQ(sq.height(), h + 1);
  EXPECT_NEAR(sq.x(), x, 1e-9);
  EXPECT_NEAR(sq.y(), y - 3, 1e-9) << "direction 0 moves up the grid";
  sq.stop();
  // Exact equality, unlike the tolerance for the moved position above: the earlier values must
  // come back unchanged, without the rounding that undoing the move by arithmetic could leave.
  EXPECT_EQ(sq.x(), x);
  EXPECT_EQ(sq.y(), y);
  EXPECT_EQ(sq.width(), w);
  EXPECT_EQ(sq.height(), h);
  EXPECT_EQ(sq.diagonal(), d);
}

}  // namespace
}  // namespace gridfx::tessly
