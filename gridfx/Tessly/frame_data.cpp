// Tessly's frame_data.
#include "gridfx/Tessly/frame_data.h"

#include "gridfx/Tessly/shape_kinds.h"

namespace gridfx::tessly {

// The pool takes its blocks, sized by shape_block_size(), from this arena.
frame_data::frame_data(arena_record* a) : arena(a), pool(shape_block_size(), a) {}

}  // namespace gridfx::tessly
