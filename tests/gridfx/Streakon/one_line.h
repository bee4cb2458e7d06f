// Streakon test support: an instance that draws a single line (born at frame 0, going one
// way), and the ink of a frame (its pixels, 4-connected pieces and bounding box).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/instance.h"
#include "host/world.h"
#include "tests/gridfx/common/ink_pieces.h"

namespace streakon_test {

// Parameter ids.
constexpr int kRandomLines = 21, kVerticalLines = 22, kHorizontalLines = 23;
constexpr int kMinLength = 28, kMaxLength = 30, kBirthRate = 32, kSpeed = 36;
constexpr int kTurnProbability = 68;
constexpr int kNone = 4;

// The ink of a frame as one piece, and the number of its 4-connected pieces.
struct Ink : gridfx_test::Blob {
  int components = 0;
};

inline Ink Measure(const host::World& w) {
  const std::vector<gridfx_test::Blob> pieces = gridfx_test::Blobs(w);
  Ink ink;
  static_cast<gridfx_test::Blob&>(ink) = gridfx_test::AllInk(pieces);
  ink.components = static_cast<int>(pieces.size());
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
