// TestWorld: an effect world whose pixels a drawing test holds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "hostapi/pf_world.h"

namespace glyph_test {

// A world of our own: rows padded past the width as a host pads them, extent = the world.
template <class Pixel>
struct TestWorld {
  TestWorld(A_long w, A_long h) : storage(static_cast<size_t>((w + 3) * std::max<A_long>(h, 1))) {
    def.world_flags = PF_WorldFlag_WRITEABLE | (sizeof(Pixel) == 8 ? PF_WorldFlag_DEEP : 0);
    def.data = storage.data();
    def.rowbytes = static_cast<A_long>((w + 3) * sizeof(Pixel));
    def.width = w;
    def.height = h;
    def.extent_hint = PF_Rect{0, 0, w, h};
  }
  Pixel& at(A_long x, A_long y) { return reinterpret_cast<Pixel*>(static_cast<char*>(def.data) + y * def.rowbytes)[x]; }
  // The box of pixels with alpha above 0: left, top, right, bottom (exclusive); empty: all 0.
  PF_Rect Inked() {
    PF_Rect r{def.width, def.height, 0, 0};
    for (A_long y = 0; y < def.height; ++y)
      for (A_long x = 0; x < def.width; ++x)
        if (at(x, y).alpha > 0) {
          r.left = std::min(r.left, x), r.top = std::min(r.top, y);
          r.right = std::max(r.right, x + 1), r.bottom = std::max(r.bottom, y + 1);
        }
    if (r.right == 0) r = PF_Rect{0, 0, 0, 0};
    return r;
  }
  std::vector<uint8_t> Bytes() const {
    const auto* p = reinterpret_cast<const uint8_t*>(storage.data());
    return std::vector<uint8_t>(p, p + storage.size() * sizeof(Pixel));
  }
  std::vector<Pixel> storage;
  PF_EffectWorld def{};
};

}  // namespace glyph_test
