// Worlds for the framework's tests: rows padded beyond the width (as a host pads them),
// every pixel of a source marked with its own position.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include "imagefx/common/pixels/pixel_traits.h"

template <typename P>
class TestWorld {
 public:
  TestWorld(A_long width, A_long height) : storage_(static_cast<std::size_t>((width + 3) * height) * sizeof(P) + 16) {
    def_.world_flags = PF_WorldFlag_WRITEABLE | (PixelTraits<P>::kDeep ? PF_WorldFlag_DEEP : 0);
    def_.width = width;
    def_.height = height;
    def_.rowbytes = static_cast<A_long>((width + 3) * sizeof(P));
    def_.data = storage_.data();
    def_.extent_hint = {0, 0, width, height};
  }
  // Pixel (x, y) becomes {max, x, y, 7}.
  void MarkPositions() {
    for (A_long y = 0; y < def_.height; ++y)
      for (A_long x = 0; x < def_.width; ++x)
        At(x, y) = P{static_cast<typename PixelTraits<P>::Channel>(PixelTraits<P>::kMax),
                     static_cast<typename PixelTraits<P>::Channel>(x), static_cast<typename PixelTraits<P>::Channel>(y),
                     7};
  }
  P& At(A_long x, A_long y) { return WorldRow<P>(&def_, y)[x]; }
  PF_EffectWorld* Def() { return &def_; }

 private:
  std::vector<unsigned char> storage_;
  PF_EffectWorld def_{};
};

template <typename P>
bool SamePixel(const P& a, const P& b) {
  return a.alpha == b.alpha && a.red == b.red && a.green == b.green && a.blue == b.blue;
}
