// The scan converter: every cell an edge crosses gets the area of it that the polygon
// covers, cells inside get the colour, nothing outside is touched, and refused polygons
// write nothing.
#include "gridfx/Tessly/rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "gridfx/Tessly/aeg.h"
#include "gridfx/Tessly/polygon.h"
#include "gridfx/common/arena.h"

namespace gridfx::tessly {
namespace {

constexpr int kSide = 64;
constexpr int kRow = kSide + 8;  // padded rows: a write past the width would show
constexpr PF_Pixel kRed = {255, 255, 0, 0};
// Differs from both the cleared pixels and the drawing colour, so either one written into the
// padding is noticed.
constexpr PF_Pixel kGuard = {7, 7, 7, 7};

// Draws polygons into a padded 64 × 64 world and compares the alpha of each cell with an area
// computed separately by clip_to_rect. The surface keeps the marks of touched cells and tiles
// beside the pixels.
class RasterizerTest : public ::testing::Test {
 protected:
  RasterizerTest() : arena_bytes_(1 << 16), arena_(arena_bytes_.data(), arena_bytes_.size()) {
    pixels_.assign(static_cast<size_t>(kRow) * kSide, PF_Pixel{0, 0, 0, 0});
    for (int y = 0; y < kSide; ++y)
      for (int x = kSide; x < kRow; ++x) At(x, y) = kGuard;
    world_.width = world_.height = kSide;
    world_.rowbytes = kRow * static_cast<A_long>(sizeof(PF_Pixel));
    world_.data = pixels_.data();
    surface_ = std::make_unique<aeg>(&arena_, &world_, int16_t{0}, int16_t{0}, nullptr);
    // The row length is in pixels here, but in bytes in world_.rowbytes. Both must describe the
    // same padded row.
    raster_.set_world(pixels_.data(), kSide, kSide, kRow);
    raster_.set_surface(surface_.get());
  }

  PF_Pixel& At(int x, int y) { return pixels_[static_cast<size_t>(y) * kRow + x]; }

  // Returns false when the rasterizer refuses the polygon. A true result does not mean that
  // something was written: a collinear polygon is accepted and covers nothing.
  bool Draw(const polygon& p, bool accumulate = false, bool blend = false, PF_Pixel c = kRed) {
    raster_.load(c, p, accumulate);
    return raster_.draw(blend);
  }

  bool GuardsIntact() {
    for (int y = 0; y < kSide; ++y)
      for (int x = kSide; x < kRow; ++x)
        if (std::memcmp(&At(x, y), &kGuard, sizeof kGuard) != 0) return false;
    return true;
  }

  // The area of cell (x, y) inside the polygon, from the polygon clip.
  static double Coverage(const polygon& p, int x, int y) {
    polygon cell = p;
    // The cell is passed as top, left, bottom, right, so y comes before x.
    if (!clip_to_rect(cell, y, x, y + 1, x + 1)) return 0;
    return std::fabs(signed_area(cell));
  }

  // The order of these members matters: the arena is built over the bytes declared before it, and
  // the surface, which takes its masks from the arena, is destroyed before both.
  std::vector<std::byte> arena_bytes_;
  arena_record arena_;
  std::vector<PF_Pixel> pixels_;
  PF_EffectWorld world_{};
  std::unique_ptr<aeg> surface_;
  rasterizer raster_;
};

TEST_F(RasterizerTest, EdgeCellsGetTheirCoveredAreaAndInteriorCellsTheColour) {
  // Quarters and halves are exact in binary, so the expected areas carry no rounding of their own.
  const polygon rect = {{10.25f, 5.5f}, {20.75f, 5.5f}, {20.75f, 15.5f}, {10.25f, 15.5f}};
  ASSERT_TRUE(Draw(rect));
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const double c = Coverage(rect, x, y);
      const PF_Pixel& p = At(x, y);
      SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y);
      if (c == 0) {
        EXPECT_EQ(p.alpha, 0);
        EXPECT_EQ(surface_->test(x, y), 0);
      } else {
        EXPECT_NEAR(p.alpha, std::floor(255 * c), 1.0);
        // Coverage goes into alpha alone; the colour of an edge cell is not scaled down by it.
        EXPECT_EQ(p.red, 255);
        EXPECT_EQ(surface_->test(x, y), 1);
      }
    }
  }
  EXPECT_EQ(At(15, 10).alpha, 255);
  // 255 × 0.375 is 95.6, cut to 95.
  EXPECT_EQ(At(10, 5).alpha, 95) << "corner: 0.75 × 0.5 of the cell";
}

struct TriangleCase {
  const char* name;
  polygon points;
  // How far a cell's alpha may be from the exact area, cut to a whole step.
  double tolerance = 1.0;  // alpha steps
};

const TriangleCase kTriangles[] = {
    {"general", {{3.3f, 2.7f}, {40.1f, 11.9f}, {17.6f, 50.2f}}},
    {"thin sliver", {{1.2f, 1.1f}, {60.7f, 3.4f}, {60.9f, 3.9f}}},
    {"steep", {{30.5f, 0.5f}, {31.2f, 62.5f}, {29.9f, 40.0f}}},
    {"within one row", {{5.1f, 20.2f}, {25.7f, 20.5f}, {14.0f, 20.9f}}},
    {"within one cell", {{8.1f, 8.1f}, {8.9f, 8.2f}, {8.4f, 8.8f}}},
    {"integer vertices", {{4, 4}, {30, 4}, {4, 30}}},
    // Vertices on the far sides move inside by 0.006: cells near them lose a little.
    {"reaching the far sides", {{20, 20}, {64, 30}, {40, 64}}, 3.0},
    {"reversed winding", {{17.6f, 50.2f}, {40.1f, 11.9f}, {3.3f, 2.7f}}},
    {"pentagon", {{32, 5.5f}, {55.2f, 22}, {46.3f, 50.9f}, {17.7f, 50.9f}, {8.8f, 22}}},
};

TEST_F(RasterizerTest, EveryCellMatchesTheExactCoverageOfConvexPolygons) {
  for (const TriangleCase& t : kTriangles) {
    SCOPED_TRACE(t.name);
    // This also wipes the padding, so the guards have to be written again before the next polygon.
    std::fill(pixels_.begin(), pixels_.end(), PF_Pixel{0, 0, 0, 0});
    for (int y = 0; y < kSide; ++y)
      for (int x = kSide; x < kRow; ++x) At(x, y) = kGuard;
    // The marks of the previous polygon would otherwise still be set when the next one is drawn.
    surface_->clear_dirty_masks();
    ASSERT_TRUE(Draw(t.points));
    // The sum catches a small error of the same sign in many cells, which the tolerance for a
    // single cell would let through.
    double total = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const double c = Coverage(t.points, x, y);
        total += At(x, y).alpha;
        ASSERT_NEAR(At(x, y).alpha, std::floor(255 * c), t.tolerance) << "pixel " << x << "," << y;
      }
    }
    // Truncation loses less than one step a boundary cell.
    EXPECT_NEAR(total / 255, std::fabs(signed_area(t.points)), 0.05 + std::fabs(signed_area(t.points)) * 0.02 + 2);
    EXPECT_TRUE(GuardsIntact()) << "nothing written past the world's width";
  }
}

TEST_F(RasterizerTest, RefusedAndEmptyPolygonsWriteNothing) {
  // Refused polygons answer false, while the collinear one is drawn with no area. NaN needs its
  // own case because every ordered comparison with it is false, so a test for being outside the
  // world would not catch it.
  const struct {
    const char* name;
    polygon points;
    bool drawn;
  } cases[] = {
      {"no points", {}, false},
      {"two points", {{1, 1}, {9, 9}}, false},
      {"a point left of the world", {{-0.5f, 3}, {10, 3}, {5, 9}}, false},
      {"a point below the world", {{1, 3}, {10, 3}, {5, 64.5f}}, false},
      {"not a number", {{NAN, 3}, {10, 3}, {5, 9}}, false},
      {"collinear", {{1, 1}, {10, 10}, {20, 20}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Draw(c.points), c.drawn);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) ASSERT_EQ(At(x, y).alpha, 0) << "pixel " << x << "," << y;
    // A tile flagged without any ink would still be transferred by a composite, so the flags must
    // stay clear as well.
    for (int col = 0; col < aeg::kTiles; ++col)
      for (int row = 0; row < aeg::kTiles; ++row) ASSERT_FALSE(surface_->dirty(col, row));
  }
}

TEST_F(RasterizerTest, TrianglesSharingAnEdgeAddUpToAFullSquare) {
  const polygon a = {{10.3f, 10.6f}, {30.7f, 10.6f}, {30.7f, 30.2f}};
  const polygon b = {{10.3f, 10.6f}, {30.7f, 30.2f}, {10.3f, 30.2f}};
  ASSERT_TRUE(Draw(a, true));
  // Drops the marks of the first triangle but keeps its pixels, so the second one adds to the
  // alpha already in the cells along the shared diagonal.
  surface_->clear_dirty_masks();
  ASSERT_TRUE(Draw(b, true));
  for (int y = 11; y < 30; ++y)
    for (int x = 11; x < 30; ++x) ASSERT_GE(At(x, y).alpha, 253) << "pixel " << x << "," << y;
  // The square ends at x = 30.7, so this cell lies to the right of both triangles.
  EXPECT_EQ(At(35, 20).alpha, 0);
}

TEST_F(RasterizerTest, BlendMixesTheColourAndKeepsAlpha) {
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) At(x, y) = PF_Pixel{200, 0, 0, 255};
  // The left column is half covered.
  ASSERT_TRUE(Draw({{4.5f, 4}, {12, 4}, {12, 12}, {4.5f, 12}}, false, true));
  // An edge cell keeps the 200 of the background, although the colour drawn has an alpha of 255.
  EXPECT_EQ(At(4, 6).alpha, 200);
  // Half of the cell is covered, so red rises from 0 to 128 and blue falls from 255 to 128.
  EXPECT_EQ(At(4, 6).red, 128);
  EXPECT_EQ(At(4, 6).blue, 128);
  EXPECT_EQ(At(8, 6).red, 255);
  EXPECT_EQ(At(8, 6).alpha, 255) << "interior cells take the colour itself";
  EXPECT_EQ(At(2, 6).red, 0);
}

}  // namespace
}  // namespace gridfx::tessly
