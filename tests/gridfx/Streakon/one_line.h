// Streakon test support: an instance that draws a single line (born at frame 0, going one
// way), and the ink of a frame (its pixels, 4-connected pieces and bounding box).
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/instance.h"
#include "host/world.h"

namespace streakon_test {

// Parameter ids.
constexpr int kRandomLines = 21, kVerticalLines = 22, kHorizontalLines = 23;
constexpr int kMinLength = 28, kMaxLength = 30, kBirthRate = 32, kSpeed = 36;
constexpr int kTurnProbability = 68;
constexpr int kNone = 4;

struct Ink {
  long pixels = 0;
  int components = 0;  // 4-connected
  A_long left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

inline Ink Measure(const host::World& w) {
  const A_long width = w.Def().width, height = w.Def().height;
  std::vector<int> label(static_cast<size_t>(width) * height, 0);
  Ink ink;
  ink.left = width, ink.top = height;
  std::vector<std::pair<A_long, A_long>> stack;
  for (A_long y = 0; y < height; ++y) {
    for (A_long x = 0; x < width; ++x) {
      if (w.At<PF_Pixel>(x, y).alpha == 0) continue;
      ++ink.pixels;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x + 1);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y + 1);
      if (label[static_cast<size_t>(y) * width + x] != 0) continue;
      ++ink.components;
      stack.push_back({x, y});
      label[static_cast<size_t>(y) * width + x] = ink.components;
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        const A_long nx[] = {px - 1, px + 1, px, px}, ny[] = {py, py, py - 1, py + 1};
        for (int k = 0; k < 4; ++k) {
          if (nx[k] < 0 || ny[k] < 0 || nx[k] >= width || ny[k] >= height) continue;
          int& l = label[static_cast<size_t>(ny[k]) * width + nx[k]];
          if (l != 0 || w.At<PF_Pixel>(nx[k], ny[k]).alpha == 0) continue;
          l = ink.components;
          stack.push_back({nx[k], ny[k]});
        }
      }
    }
  }
  return ink;
}

// One line, born at frame 0 (the birth rate is 1 there and 0 from frame 1 on), going the way
// of the two direction popups; it turns at every grid line when turning, else never. At frame
// f it is f / 30 s × 240 + 5 pixels long.
inline void OneLine(host::Instance& inst, int vertical, int horizontal, bool turning = false) {
  std::string error;
  ASSERT_TRUE(inst.SetKeys(kBirthRate, {{0.0, 1.0}, {1.0 / 30, 0.0}}, &error)) << error;
  const std::pair<int, nlohmann::json> values[] = {
      {kRandomLines, false}, {kVerticalLines, vertical}, {kHorizontalLines, horizontal},
      {kTurnProbability, turning ? 1.0 : 0.0}, {kMaxLength, 800}, {kMinLength, 5}, {kSpeed, 240}};
  for (const auto& [index, value] : values) ASSERT_TRUE(inst.SetValue(index, value, &error)) << error;
}

}  // namespace streakon_test
