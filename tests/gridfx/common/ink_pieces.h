// Grid generator test support: the ink of an 8-bit frame (pixels with some alpha) in
// 4-connected pieces, and all of it as one.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "host/world.h"

namespace gridfx_test {

// A 4-connected piece of ink (pixels with some alpha): its pixels, its alpha summed (in
// pixels of full alpha), its alpha-weighted centre, its box (right and bottom exclusive) and
// its largest alpha.
struct Blob {
  long pixels = 0;
  double coverage = 0, centre_x = 0, centre_y = 0;
  A_long left = 0, top = 0, right = 0, bottom = 0;
  int max_alpha = 0;
};

inline std::vector<Blob> Blobs(const host::World& w) {
  const A_long width = w.Width(), height = w.Height();
  auto alpha = [&w](A_long x, A_long y) { return static_cast<int>(w.At<PF_Pixel>(x, y).alpha); };
  std::vector<char> seen(static_cast<size_t>(width) * height, 0);
  std::vector<Blob> blobs;
  std::vector<std::pair<A_long, A_long>> stack;
  for (A_long y0 = 0; y0 < height; ++y0) {
    for (A_long x0 = 0; x0 < width; ++x0) {
      if (alpha(x0, y0) == 0 || seen[static_cast<size_t>(y0) * width + x0]) continue;
      Blob b;
      b.left = b.right = x0;
      b.top = b.bottom = y0;
      seen[static_cast<size_t>(y0) * width + x0] = 1;
      stack.push_back({x0, y0});
      while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        const double a = alpha(x, y) / 255.0;
        ++b.pixels;
        b.coverage += a;
        b.centre_x += a * (x + 0.5);
        b.centre_y += a * (y + 0.5);
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
        b.max_alpha = std::max(b.max_alpha, alpha(x, y));
        const A_long nx[] = {x - 1, x + 1, x, x}, ny[] = {y, y, y - 1, y + 1};
        for (int k = 0; k < 4; ++k) {
          if (nx[k] < 0 || ny[k] < 0 || nx[k] >= width || ny[k] >= height) continue;
          char& s = seen[static_cast<size_t>(ny[k]) * width + nx[k]];
          if (s || alpha(nx[k], ny[k]) == 0) continue;
          s = 1;
          stack.push_back({nx[k], ny[k]});
        }
      }
      ++b.right, ++b.bottom;
      b.centre_x /= b.coverage;
      b.centre_y /= b.coverage;
      blobs.push_back(b);
    }
  }
  return blobs;
}

// All the ink of these pieces, or of a picture, as one blob.
inline Blob AllInk(const std::vector<Blob>& blobs) {
  Blob all;
  all.left = all.top = 1 << 30;
  for (const Blob& b : blobs) {
    all.pixels += b.pixels;
    all.coverage += b.coverage;
    all.centre_x += b.centre_x * b.coverage;
    all.centre_y += b.centre_y * b.coverage;
    all.left = std::min(all.left, b.left), all.right = std::max(all.right, b.right);
    all.top = std::min(all.top, b.top), all.bottom = std::max(all.bottom, b.bottom);
    all.max_alpha = std::max(all.max_alpha, b.max_alpha);
  }
  if (all.coverage > 0) {
    all.centre_x /= all.coverage;
    all.centre_y /= all.coverage;
  }
  return all;
}

inline Blob AllInk(const host::World& w) { return AllInk(Blobs(w)); }

}  // namespace gridfx_test
