// The kinds of Tessly's shapes, one class each, as the "Shape" popup lists them: the simple
// outlines (square, slanted, diamond), the outlines drawn in pieces, and the regular
// polygons; and the factory that builds the kind of a "Shape" value in a pool block.
#pragma once

#include "gridfx/Tessly/triangulated_shape.h"

namespace gridfx::tessly {

#define TESSLY_SHAPE_KIND(name, base)                      \
  class name : public base {                               \
   public:                                                 \
    name(frame_data& fd, int32_t seed, A_long birth_time); \
  }

TESSLY_SHAPE_KIND(square, poly_shape);
TESSLY_SHAPE_KIND(slanted_shape, poly_shape);
TESSLY_SHAPE_KIND(diamond_shape, poly_shape);
TESSLY_SHAPE_KIND(arrow_shape, triangulated_shape);
TESSLY_SHAPE_KIND(swave_shape, triangulated_shape);
TESSLY_SHAPE_KIND(wave_shape, triangulated_shape);
TESSLY_SHAPE_KIND(cross_shape, triangulated_shape);
TESSLY_SHAPE_KIND(x_shape, triangulated_shape);
TESSLY_SHAPE_KIND(star5_shape, triangulated_shape);
TESSLY_SHAPE_KIND(star6_shape, triangulated_shape);
TESSLY_SHAPE_KIND(star8_shape, triangulated_shape);
TESSLY_SHAPE_KIND(asteroid_shape, triangulated_shape);
TESSLY_SHAPE_KIND(crescent_shape, triangulated_shape);
TESSLY_SHAPE_KIND(martini_shape, triangulated_shape);
TESSLY_SHAPE_KIND(dsquare_shape, triangulated_shape);
TESSLY_SHAPE_KIND(lightning_bolt_shape, triangulated_shape);
TESSLY_SHAPE_KIND(a_shape, triangulated_shape);

#undef TESSLY_SHAPE_KIND

// The pointer is concave and has no pieces: its whole outline is triangulated.
class pointer_shape : public triangulated_shape {
 public:
  pointer_shape(frame_data& fd, int32_t seed, A_long birth_time);
  void make_pieces(const polygon& mapped, polygon_list& list) const override;
};

// A regular polygon of 3, 5, 8, 32, 64 or 128 sides on the circle inscribed in the shape's
// box, from the top centre on; its outline jitters only below 33 sides.
class polygonal : public poly_shape {
 public:
  polygonal(frame_data& fd, int32_t seed, A_long birth_time, int sides);
};

// The block size of the shape pool: the largest kind.
size_t shape_block_size();

// Builds the kind of "Shape" value kind (1 to 24) in block (shape_block_size() bytes);
// null for any other value.
shape* make_shape(int kind, void* block, frame_data& fd, int32_t seed, A_long birth_time);

// The outline of a kind as the factory builds it (tests): null for a value outside 1..18.
const outline_kind* outline_of_kind(int kind);

}  // namespace gridfx::tessly
