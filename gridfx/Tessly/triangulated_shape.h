// triangulated_shape: a shape whose outline is not convex. Its outline is split into convex
// pieces (or triangulated), and each piece is cut to the grid and drawn in the fill colour,
// the coverage of neighbouring pieces summed where they meet.
#pragma once

#include "gridfx/Tessly/poly_shape.h"

namespace gridfx::tessly {

// One piece of an outline: indices of outline points, counted from 0.
struct outline_piece {
  int count;
  int index[8];
};

// An outline kind: its points (shape units) and its pieces.
struct outline_kind {
  const fpoint* points;
  int n;
  const outline_piece* pieces;
  int piece_count;
};

class triangulated_shape : public poly_shape {
 public:
  triangulated_shape(frame_data& fd, int32_t seed, A_long birth_time, const outline_kind& kind);

  PF_Err draw() override;
  // Slot 3: the polygons of an outline already mapped to grid pixels, appended to list.
  virtual void make_pieces(const polygon& mapped, polygon_list& list) const;

 protected:
  const outline_kind* kind_;
};

}  // namespace gridfx::tessly
