// Drawing of the shapes made of pieces.
#include "gridfx/Tessly/triangulated_shape.h"

#include <utility>

#include "gridfx/Tessly/aeg.h"

namespace gridfx::tessly {

triangulated_shape::triangulated_shape(frame_data& fd, int32_t seed, A_long birth_time, const outline_kind& kind)
    : poly_shape(fd, seed, birth_time, kind.n), kind_(&kind) {
  for (int k = 0; k < kind.n; ++k) add_point(kind.points[k].x, kind.points[k].y);
}

void triangulated_shape::make_pieces(const polygon& mapped, polygon_list& list) const {
  for (int p = 0; p < kind_->piece_count; ++p) {
    const outline_piece& piece = kind_->pieces[p];
    polygon poly;
    for (int i = 0; i < piece.count; ++i) {
      const int k = piece.index[i];
      if (k >= 0 && static_cast<size_t>(k) < mapped.size()) poly.points.push_back(mapped[static_cast<size_t>(k)]);
    }
    list.push_back(std::move(poly));
  }
}

PF_Err triangulated_shape::draw() {
  shape::draw();
  if (outline_.size() < 3 || !box_meets_grid()) return PF_Err_NONE;
  polygon_list list;
  make_pieces(grid_outline(false, 1, 1), list);
  // Each piece starts on an empty mask, so that the coverage of two pieces adds up on the
  // cells of the edge they share.
  for (polygon& piece : list) {
    draw_grid_polygon(std::move(piece), fill_color_, true, false);
    fd_->surface->clear_dirty_masks();
  }
  return PF_Err_NONE;
}

}  // namespace gridfx::tessly
