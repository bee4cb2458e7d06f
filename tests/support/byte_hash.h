// FNV-1a hashes of bytes, of a world's pixels (row padding left out) and of rendered frames,
// for tests that pin the exact output of a render so that a faster form of it can be
// checked against it.
#pragma once

#include <cstddef>
#include <cstdint>

#include <initializer_list>

#include <gtest/gtest.h>

#include "host/instance.h"
#include "host/world.h"

namespace host_test {

inline uint64_t HashBytes(const void* data, std::size_t size, uint64_t hash = 0xcbf29ce484222325ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 0x100000001b3ull;
  return hash;
}

inline uint64_t HashWorld(const host::World& world) {
  uint64_t hash = 0xcbf29ce484222325ull;
  const std::size_t row = static_cast<std::size_t>(world.Width()) * world.PixelSize();
  for (A_long y = 0; y < world.Height(); ++y)
    hash = HashBytes(static_cast<const char*>(world.Def().data) + static_cast<std::ptrdiff_t>(y) * world.RowBytes(),
                     row, hash);
  return hash;
}

// The frames rendered in order, their hashes chained; a failed frame fails the test.
inline uint64_t HashFrames(host::Instance& instance, std::initializer_list<A_long> frames) {
  uint64_t hash = 0;
  for (A_long frame : frames) {
    host::RenderResult r = instance.RenderFrame(frame);
    EXPECT_EQ(r.err, PF_Err_NONE) << r.message;
    if (!r.output) return 0;
    hash = hash * 0x100000001b3ull ^ HashWorld(*r.output);
  }
  return hash;
}

}  // namespace host_test
