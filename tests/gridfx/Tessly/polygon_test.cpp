// Triangulation of outlines and the clip to a rectangle.
#include "gridfx/Tessly/polygon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gridfx/Tessly/shape_kinds.h"

namespace gridfx::tessly {
namespace {

// Takes the absolute area of each polygon, so pieces wound in opposite directions add up instead
// of cancelling out.
double TotalArea(const polygon_list& list) {
  double a = 0;
  for (const polygon& p : list) a += std::fabs(signed_area(p));
  return a;
}

TEST(PolygonTest, TriangulationCoversTheOutline) {
  const struct {
    const char* name;
    polygon outline;
    int triangles;
  } cases[] = {
      {"square: a fan of two", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2},
      {"a collinear middle vertex is dropped first", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 2},
      {"a triangle is itself", {{0, 0}, {10, 0}, {0, 10}}, 1},
      {"concave pointer", {{5, 0}, {8, 10}, {5, 8}, {2, 10}}, 2},
      {"concave pointer, other winding", {{2, 10}, {5, 8}, {8, 10}, {5, 0}}, 2},
      {"an L", {{0, 0}, {4, 0}, {4, 6}, {10, 6}, {10, 10}, {0, 10}}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    polygon_list list;
    EXPECT_EQ(c.outline.triangulate(list), c.triangles);
    ASSERT_EQ(list.size(), static_cast<size_t>(c.triangles));
    for (const polygon& t : list) EXPECT_EQ(t.size(), 3u);
    // Equal areas rule out triangles that spill over a concave corner. The pointer covers 24;
    // split from its tip to its notch it gives 12 + 12, but split across its two lower corners it
    // would give 30 + 6.
    EXPECT_NEAR(TotalArea(list), std::fabs(signed_area(c.outline)), 1e-4);
  }
  polygon_list list;
  // Fewer than three vertices answer -1 and must add nothing to the list.
  EXPECT_EQ(polygon({{0, 0}, {1, 1}}).triangulate(list), -1);
  EXPECT_EQ(polygon().triangulate(list), -1);
  EXPECT_TRUE(list.empty());
}

TEST(PolygonTest, ThePiecesOfAKindTileItsOutline) {
  // The pieces of a kind tile its outline: their areas add up to the outline's. (The A's
  // outline runs across its own crossbar, so its shoelace area measures nothing.)
  for (int kind = 5; kind <= 17; ++kind) {
    SCOPED_TRACE(kind);
    const outline_kind* k = outline_of_kind(kind);
    ASSERT_NE(k, nullptr);
    polygon outline;
    outline.points.assign(k->points, k->points + k->n);
    double pieces = 0;
    for (int p = 0; p < k->piece_count; ++p) {
      polygon piece;
      // A piece stores indices into the kind's outline points, not points of its own.
      for (int i = 0; i < k->pieces[p].count; ++i) piece.points.push_back(k->points[k->pieces[p].index[i]]);
      pieces += std::fabs(signed_area(piece));
    }
    EXPECT_NEAR(pieces, std::fabs(signed_area(outline)), 0.01);
  }
}

TEST(PolygonTest, ClipKeepsWhatLiesInTheRectangle) {
  polygon square = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
  // The rectangle is given as top, left, bottom, right. Only the quarter of the square from 0 to 5
  // both ways is left, an area of 25.
  ASSERT_TRUE(clip_to_rect(square, 0, 0, 10, 10));
  EXPECT_NEAR(std::fabs(signed_area(square)), 25, 1e-4);
  for (const fpoint& p : square) {
    EXPECT_GE(p.x, 0);
    EXPECT_GE(p.y, 0);
  }
  polygon outside = {{20, 20}, {30, 20}, {30, 30}};
  EXPECT_FALSE(clip_to_rect(outside, 0, 0, 10, 10));
  EXPECT_TRUE(outside.empty());
  // The edge at x = 2 crosses both the top and the bottom of the rectangle. Its run in x is zero,
  // so the crossings must come out at x = 2 without dividing by that run.
  polygon vertical_edge = {{2, -10}, {2, 20}, {8, 20}};
  ASSERT_TRUE(clip_to_rect(vertical_edge, 0, 0, 10, 10));
  for (const fpoint& p : vertical_edge) EXPECT_GE(p.x, 2);
}

}  // namespace
}  // namespace gridfx::tessly
