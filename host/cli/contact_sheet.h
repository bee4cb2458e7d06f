// One PNG of many frames: thumbnails in a grid over a dark background.
#pragma once

#include <memory>
#include <vector>

#include "host/world.h"

namespace korvath {

// Each frame scaled to fit a tile of tile_width × tile_height, `columns` tiles a row, 8-bit.
std::unique_ptr<host::World> MakeContactSheet(const std::vector<const host::World*>& frames, A_long tile_width,
                                              A_long tile_height, int columns);

}  // namespace korvath
