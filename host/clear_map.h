// Which parts of a world are transparent: a map of blocks of 8 × 8 pixels over a window of
// the world, each marked when any of its pixels has a non-zero alpha, answering "is every
// pixel of this rectangle transparent?" in constant time (a summed-area table). Lets a
// transform skip the parts of a mostly empty drawing world without sampling them.
#pragma once

#include <cstdint>
#include <vector>

#include "hostapi/pf_world.h"

namespace host {

// An inclusive rectangle of pixel indices (any range, also outside a world).
struct PixelRange {
  std::int64_t x_lo, x_hi, y_lo, y_hi;
};

class ClearMap {
 public:
  // Scans the pixels of world (8 or 16 bits) inside window, spread over the iterate pool.
  ClearMap(const PF_EffectWorld& world, PixelRange window);

  // True when every pixel of the world inside r has alpha 0. Pixels outside the world count
  // as transparent; a rectangle that reaches beyond the window into the world is not clear.
  bool Clear(PixelRange r) const;

 private:
  static constexpr int kShift = 3;  // blocks of 8 × 8 pixels
  std::int64_t width_ = 0, height_ = 0;
  PixelRange window_{0, -1, 0, -1};  // cut to the world, block-aligned at its low end
  std::int64_t columns_ = 0, rows_ = 0;
  // (rows_ + 1) × (columns_ + 1): marked blocks above and left of each corner.
  std::vector<std::int32_t> sums_;
};

}  // namespace host
