// LinearSquare: one cell of the linear warp grid, a four-cornered patch mapped bilinearly
// onto its rectangle of the source. Corners by grid position (column i, row j): K (i, j+1),
// L (i+1, j+1), M (i, j), N (i+1, j). Construction classifies the patch (parallel sides, a
// concave corner, a twist where opposite sides cross) and splits it into two triangles;
// InverseMap takes a layer point back to the patch's (u, v).
#pragma once

#include "imagefx/Bendwick/linear_warp/grid_point.h"
#include "imagefx/common/geometry/geometry.h"

class LinearSquare {
 public:
  LinearSquare() = default;  // all zero, not valid
  LinearSquare(const GridPoint& k, const GridPoint& l, const GridPoint& m, const GridPoint& n);
  virtual ~LinearSquare() = default;

  // (u, v) of layer point (x, y); false when the patch is degenerate there (no finite answer).
  bool InverseMap(double x, double y, float* u, float* v) const;
  // (x, y) in one of the two triangles, boundary included.
  bool TrianglesContain(double x, double y) const;
  // The squared distance from (x, y) to the nearest of the lines K–L, L–N, N–M, M–K.
  double SideDistanceSquared(double x, double y) const;

  GridPoint K, L, M, N;
  Vec2d triangles[2][3];
  bool twisted = false;
  bool orientation[2] = {false, false};
  int concave = 0;  // 0 none, 1 K, 2 L, 3 M, 4 N
  bool valid = false;
  bool rowsParallel = false;     // M–N parallel to K–L
  bool columnsParallel = false;  // M–K parallel to N–L

 private:
  bool Solve(const Vec2d& p, double* s, double* t) const;
};
