// One PNG of many frames: thumbnails in a grid over a dark background.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/cli/label_text.h"
#include "host/world.h"

namespace korvath {

// Each frame scaled to fit a tile of tile_width × tile_height, `columns` tiles a row, 8-bit,
// with its label under it, drawn in font (no labels without one).
std::unique_ptr<host::World> MakeContactSheet(const std::vector<const host::World*>& frames,
                                              const std::vector<std::string>& labels, const LabelFont* font,
                                              A_long tile_width, A_long tile_height, int columns);

}  // namespace korvath
